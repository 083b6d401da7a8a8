#pragma once

#include "Models/EnumCoding.h"
#include "Models/JunkCategory.h"
#include "Services/Cleanup/ExclusionStore.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The junk scan and clean over the Dunlin engine: its dry run becomes live progress and, through
// the clean list it leaves behind, categories of junk; chosen items then go to the Trash.
namespace DunlinCleanup {

// One row of the live list of sections found so far.
struct FoundSection {
    QString id;
    qint64 bytes = 0;
    qint64 items = 0;
    bool operator==(const FoundSection&) const = default;
};

struct Progress {
    double fraction = 0;
    QString status;
    QList<FoundSection> found;  // in the order each section's header was first read
    bool operator==(const Progress&) const = default;
};

// The sixteen section titles in the order the engine emits them; only these are headers.
const QStringList& emitOrder();

// The engine's size notation: a number directly followed by TB, GB, MB, KB or B (decimal
// units). Nothing for any other text, and for a value that is not finite or does not fit 64 bits.
std::optional<qint64> parseSize(const QString& text);

// The clean list's text as categories of junk that may be offered: repeated paths, paths inside
// one already offered, protected, personal, excluded, sizeless and missing ones are left out.
QList<JunkCategory> parse(const QString& preview, const ExclusionStore::Snapshot& exclusions);

}  // namespace DunlinCleanup
