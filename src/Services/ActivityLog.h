#pragma once

#include "Models/ActivityEvent.h"

#include <QUuid>

// The program's own history of what it did to the user's files, newest first, kept in the cache
// file "activity" and limited to the 100 newest entries.
namespace ActivityLog {

inline const QString cacheKey = QStringLiteral("activity");
inline constexpr int maxEntries = 100;

// Adds one entry at the front. Safe from any thread: records never interleave, so none is lost.
// Never fails visibly; an unreadable history starts afresh, an unwritable one keeps the old file.
void record(const QString& title, const QString& subtitle, TkIcon icon, std::optional<qint64> bytesFreed);

// "<whole seconds since 1970>-<first six characters of the UUID, upper case>".
QString makeId(const QDateTime& now, const QUuid& uuid);

}  // namespace ActivityLog
