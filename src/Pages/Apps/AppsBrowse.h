#pragma once

#include "Models/AppEntry.h"
#include "Models/AppUpdateInfo.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

// The rules of the applications page that need no view: which applications it shows and in what
// order, how the grid's columns and keyboard focus move, and what each row's badge says.
namespace AppsBrowse {

using Updates = QHash<QString, AppUpdateInfo>;

// The entries whose name or developer holds the query (trimmed, any case), sorted stably by size
// (largest first) or by last use (latest first, never used last).
QList<AppEntry> visible(const QList<AppEntry>& entries, const QString& query, bool bySize);

// The columns of a grid of tiles 108 to 148 points wide, 10 points apart; at least 1.
int gridColumns(double width);

// The focus index after a step of `dx` tiles and `dy` rows, held inside the list; no wrapping.
// An empty list leaves it where it is.
int movedFocus(int focused, int dx, int dy, int columns, int count);

// Whether the store offers a newer version than the installed one.
bool hasUpdate(const AppEntry& entry, const Updates& updates);

enum class Badge { none, update, running };
// A row shows at most one badge, and a newer version wins over running.
Badge badge(const AppEntry& entry, const Updates& updates, const QSet<QString>& running);

// The bundle identifiers of the entries `isRunning` says run; entries without one are left out.
QSet<QString> runningBundleIDs(const QList<AppEntry>& entries, const std::function<bool(const AppEntry&)>& isRunning);

// "Used <date>" or "Never used" (fixed texts).
QString usedLabel(const AppEntry& entry);

// The debug ribbon's line: held, shown and update counts and the age of the store's copy.
QString debugSummary(qsizetype held, qsizetype shown, qsizetype updates, const std::optional<QDateTime>& loadedAt,
                     const QDateTime& now);

}  // namespace AppsBrowse
