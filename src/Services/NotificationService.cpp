/*
 * Turns the caller's settings into notification requests and hands them to the shared notification
 * center. Whether anything is due is decided on the calling thread; asking for authorization and
 * adding go through runInBackground, because they may take time. The scheduled pair is replaced as
 * a unit, while the low-disk alert has its own path. The one piece of shared state is the
 * replaceable runner, guarded by a mutex.
 */
#include "Services/NotificationService.h"

#include "Formatters/Formatters.h"
#include "Models/L10n.h"

#include <QThreadPool>
#include <limits>
#include <mutex>

namespace {

constexpr qint64 kReminderAge = 1'209'600;  // two weeks, in seconds
constexpr qint64 kGigabyte = 1'000'000'000;

std::mutex runnerMutex;
std::function<void(std::function<void()>)> backgroundRunner;

void runInBackground(std::function<void()> work)
{
    // The runner is copied under the lock and called outside it: a runner that works inline could
    // otherwise deadlock when the work sets a new runner.
    std::function<void(std::function<void()>)> runner;
    {
        std::lock_guard lock(runnerMutex);
        runner = backgroundRunner;
    }
    if (runner)
        runner(std::move(work));
    else
        QThreadPool::globalInstance()->start(std::move(work));
}

QStringList scheduledPair()
{
    return {NotificationService::scanReminderID, NotificationService::weeklyDigestID};
}

}  // namespace

namespace NotificationService {

CalendarTrigger nextSundayTrigger(const QDateTime& now)
{
    const QDateTime local = now.toLocalTime();
    QDateTime moment = local;
    // Eight days are tried, not seven: on a Sunday at 10:00 or later today's candidate is no
    // longer ahead, so the match is the one at days = 7.
    for (int days = 0; days <= 7; ++days) {
        const QDate date = local.date().addDays(days);
        if (date.dayOfWeek() != Qt::Sunday)
            continue;
        // A wall-clock time skipped by a clock change resolves to the next existing time.
        const QDateTime candidate(date, QTime(10, 0), Qt::LocalTime);
        if (candidate.isValid() && candidate > local) {
            moment = candidate;
            break;
        }
    }
    return {moment.date().year(), moment.date().month(), moment.date().day(), moment.time().hour(),
            moment.time().minute()};
}

std::optional<NotificationRequest> reminderRequest(bool enabled, std::optional<QDateTime> lastScanDate, bool sound,
                                                   const QDateTime& now)
{
    if (!enabled)
        return std::nullopt;
    // No recorded scan counts as due. At exactly 1,209,600 seconds nothing is returned yet; one
    // second more gives the reminder.
    if (lastScanDate && lastScanDate->secsTo(now) <= kReminderAge)
        return std::nullopt;
    return NotificationRequest{
        scanReminderID, L10n::tr("Time for a scan"),
        L10n::tr("It's been a while since your last cleanup — a quick scan finds junk you can free."), sound,
        nextSundayTrigger(now)};
}

std::optional<NotificationRequest> digestRequest(bool enabled, qint64 freed, bool sound, const QDateTime& now)
{
    if (!enabled)
        return std::nullopt;
    const QString body =
        freed >= 1 ? L10n::format("You freed %@ this week — open Brimlet for the full picture.", Formatters::bytes(freed, 1))
                   : L10n::tr("A quick look at how your disk is doing this week.");
    return NotificationRequest{weeklyDigestID, L10n::tr("Weekly digest"), body, sound, nextSundayTrigger(now)};
}

qint64 lowDiskLimit(qint64 thresholdGB)
{
    // Dividing first keeps the test itself from overflowing: the quotient is 9,223,372,036, so
    // 9,223,372,037 already yields the maximum.
    if (thresholdGB > std::numeric_limits<qint64>::max() / kGigabyte)
        return std::numeric_limits<qint64>::max();
    return thresholdGB * kGigabyte;
}

void synchronize(bool scanReminders, bool weeklyDigest, std::optional<QDateTime> lastScanDate, qint64 recentFreed,
                 bool sound)
{
    const QDateTime now = QDateTime::currentDateTime();
    QList<NotificationRequest> requests;
    if (auto reminder = reminderRequest(scanReminders, lastScanDate, sound, now))
        requests.append(*reminder);
    if (auto digest = digestRequest(weeklyDigest, recentFreed, sound, now))
        requests.append(*digest);

    auto center = UserNotificationCenter::shared();
    if (requests.isEmpty()) {
        center->removePending(scheduledPair());
        return;
    }
    runInBackground([center, requests] {
        if (!center->requestAuthorization())
            return;
        // Both are withdrawn even when just one is added again, so a reminder no longer due does
        // not linger. This follows the authorization check, so a refusal leaves pending requests
        // alone.
        center->removePending(scheduledPair());
        for (const NotificationRequest& request : requests)
            center->add(request);  // a failed addition is skipped
    });
}

void postLowStorageAlert(qint64 freeBytes, bool enabled, qint64 thresholdGB, bool sound)
{
    auto center = UserNotificationCenter::shared();
    if (!enabled || thresholdGB < 1) {
        center->removePending({lowDiskID});
        return;
    }
    // The limit itself is quiet: with a threshold of 10, 10,000,000,000 free bytes post nothing
    // and 9,999,999,999 do. A count below 1 is not taken as a full disk.
    if (freeBytes < 1 || freeBytes >= lowDiskLimit(thresholdGB))
        return;
    const NotificationRequest request{
        lowDiskID, L10n::tr("Low disk space"),
        L10n::format("Only %@ free — run a scan to free up space.", Formatters::bytes(freeBytes, 1)), sound,
        std::nullopt};
    runInBackground([center, request] {
        if (center->requestAuthorization())
            center->add(request);
    });
}

void setBackgroundRunner(std::function<void(std::function<void()>)> runner)
{
    // An empty function brings back the global thread pool.
    std::lock_guard lock(runnerMutex);
    backgroundRunner = std::move(runner);
}

}  // namespace NotificationService
