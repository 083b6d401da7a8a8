#pragma once

#include "Models/ActivityEvent.h"
#include "Models/MountedVolume.h"
#include "Models/StorageSummary.h"
#include "Models/TkIcon.h"
#include "Services/DunlinService.h"

#include <QList>
#include <QString>

// The figures of the activity page, computed afresh from the store's summary, the history and
// the volumes each time they are drawn. Colours are named by their theme token.
namespace ActivityFigures {

// ---- Health strip ----

// Used over used and available (the total less the reserved blocks, at least 1) in percent, as df
// computes it; above 100 when more is used than that.
double usedPercent(const StorageSummary& summary);
// The ring's length, 0 to 1.
double ringFraction(double usedPercent);
// Total minus used and reserved, never below 0.
qint64 freeBytes(const StorageSummary& summary);
QString levelTone(DunlinService::MacHealth::Level level);
// A percentage as a whole number, halves away from zero: 72.5 reads 73.
qint64 wholePercent(double percent);

// One part of the bar of what the used space holds.
struct Segment {
    QString key;
    QString label;  // in the UI language
    qint64 bytes = 0;
    QString tone;
};
// Apps, media, documents and system, in the bar's order; the bar's rest is what they leave.
QList<Segment> segments(const StorageSummary& summary);

// ---- Counters ----

struct Totals {
    qint64 reclaimed = 0;  // net: a restore takes its bytes off again
    qint64 cleans = 0;
    qint64 uninstalls = 0;
    qint64 optimizations = 0;
};
// An entry's kind is its icon alone; entries of other kinds still count in the total.
Totals totals(const QList<ActivityEvent>& history);

// One counter card.
struct Stat {
    TkIcon icon{};
    QString title;  // also the card's identity
    QString value;
    QString caption;
    QString tone;
};
QList<Stat> stats(const Totals& totals);

// ---- Feed ----

QString rowTone(TkIcon icon);
// "2 MB reclaimed" once the net total is at least a byte, else empty.
QString reclaimedBadge(qint64 reclaimed);

// ---- Volumes ----

// Total minus available and reserved, as df counts it.
qint64 volumeUsed(const MountedVolume& volume);
// Used over used and available, 0 to 100; 0 for a volume without capacity.
double volumePercent(const MountedVolume& volume);
QString volumeTone(double percent);
// "startup" for the volume at "/", else "external" for a removable one, else empty.
QString volumeBadge(const MountedVolume& volume);

}  // namespace ActivityFigures
