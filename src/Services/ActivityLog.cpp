/*
 * Keeps the stored history by loading the whole list, putting the new entry in front, cutting the
 * tail and saving the list back, all under one lock.
 */
#include "Services/ActivityLog.h"

#include "Services/Persistence.h"

#include <mutex>
#include <vector>

namespace ActivityLog {

void record(const QString& title, const QString& subtitle, TkIcon icon, std::optional<qint64> bytesFreed)
{
    // The main thread and background work both record; the whole read-modify-write is one step.
    static std::mutex historyMutex;
    std::lock_guard lock(historyMutex);

    auto history = Persistence::load<std::vector<ActivityEvent>>(cacheKey, Persistence::noMaxAge)
                       .value_or(std::vector<ActivityEvent>{});
    // One reading of the clock serves both the id and the entry's time, so the two agree.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    history.insert(history.begin(), ActivityEvent{makeId(now, QUuid::createUuid()), title, subtitle, icon, now, bytesFreed});
    if (history.size() > std::size_t(maxEntries))
        history.resize(maxEntries);
    Persistence::save(history, cacheKey);
}

QString makeId(const QDateTime& now, const QUuid& uuid)
{
    const qint64 seconds = now.toMSecsSinceEpoch() / 1000;  // cut towards zero
    // Entries made within the same second share the number, so only the UUID characters tell them
    // apart.
    return QString::number(seconds) + QLatin1Char('-') + uuid.toString(QUuid::WithoutBraces).left(6).toUpper();
}

}  // namespace ActivityLog
