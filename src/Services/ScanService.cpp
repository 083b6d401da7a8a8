/*
 * Works through the home Trash in one pass: the age becomes a cutoff in seconds, the top-level
 * names are listed, and an item dated before the cutoff is checked against the safety rules,
 * measured and removed. The files and info folders are opened once, and reading dates, removing
 * and checking work on names relative to them, while the safety rules and the measuring take the
 * full path. An info file is deleted only after its item is seen to be gone, so an item that stays
 * keeps its record. Counts and bytes add up over the run and end in one activity entry.
 */
#include "Services/ScanService.h"

#include "Formatters/Formatters.h"
#include "Models/L10n.h"
#include "Platform/OpenFolder.h"
#include "Platform/Paths.h"
#include "Platform/RemoveTree.h"
#include "Platform/TrashInfo.h"
#include "Services/ActivityLog.h"
#include "Services/AppLog.h"
#include "Services/Safety.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr qint64 kSecondsPerDay = 86'400;

// Seconds since 1970 before which an item counts as old; nothing for an age we refuse.
std::optional<qint64> cutoffFor(qint64 days, const QDateTime& now)
{
    if (days < 1) {
        AppLog::warn(QStringLiteral("scan"), QStringLiteral("Trash purge skipped: an age of %1 days is below one day").arg(days));
        return std::nullopt;
    }
    qint64 seconds = 0;
    qint64 cutoff = 0;
    // Both steps are checked because overflow in signed arithmetic is undefined and a wrong cutoff
    // could make recent items look old. With 30 days and now at 1,700,000,000 s, the age is
    // 2,592,000 s and the cutoff 1,697,408,000.
    if (__builtin_mul_overflow(days, kSecondsPerDay, &seconds) ||
        __builtin_sub_overflow(now.toSecsSinceEpoch(), seconds, &cutoff)) {
        AppLog::warn(QStringLiteral("scan"), QStringLiteral("Trash purge skipped: an age of %1 days is out of range").arg(days));
        return std::nullopt;
    }
    return cutoff;
}

// The visible top-level names of the Trash, in listing order.
std::optional<std::vector<QByteArray>> listTop(const OpenFolder& files)
{
    auto names = files.names();
    if (names)
        std::erase_if(*names, [](const QByteArray& name) { return name.startsWith('.'); });
    return names;
}

// An item without info text or a date in it is not old, and so is one trashed exactly at the
// cutoff.
bool isOld(int info, const QByteArray& name, qint64 cutoff)
{
    const auto text = TrashInfo::read(info, name);
    const auto date = text ? TrashInfo::deletionDate(*text) : std::nullopt;
    return date && date->toSecsSinceEpoch() < cutoff;
}

// The bytes an item freed; 0 when a rule kept it or its deletion failed.
qint64 purge(int files, const QByteArray& name, const QString& path)
{
    if (Safety::isProtected(path) || Safety::isPersonalData(path))
        return 0;
    // Measured first, as nothing is left to measure after the removal.
    const qint64 bytes = Safety::sizeOf(path);
    return RemoveTree::remove(files, name) ? bytes : 0;
}

bool isGone(int files, const QByteArray& name)
{
    struct stat st {};
    // Only ENOENT proves the item gone; after any other error it counts as still there and keeps
    // its info file. Links are not followed, so a dangling link is still an item.
    return fstatat(files, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
}

QString subtitle(qint64 count, qint64 freed)
{
    const char* pattern = count == 1 ? "%1$lld item · %2$@" : "%1$lld items · %2$@";
    return L10n::format(pattern, count, Formatters::bytes(freed, 1));
}

}  // namespace

namespace ScanService {

void purgeOldTrash(qint64 olderThanDays)
{
    // The moment is taken before the wait for the lock, so a run that had to wait still counts
    // from when it was asked for.
    purgeOldTrash(olderThanDays, QDateTime::currentDateTime());
}

void purgeOldTrash(qint64 olderThanDays, const QDateTime& now)
{
    // The start-up task and the settings switch may both start a run; one at a time keeps each
    // item counted by one of them only.
    static std::mutex runMutex;
    std::lock_guard lock(runMutex);

    const auto cutoff = cutoffFor(olderThanDays, now);
    if (!cutoff)
        return;
    const QByteArray trash = QFile::encodeName(Paths::trashFolder());
    const OpenFolder files(trash + "/files");
    const OpenFolder info(trash + "/info");
    // Without the info folder no date can be read, so the files are not even listed.
    const auto names = info.isOpen() ? listTop(files) : std::nullopt;
    if (!names)
        return;

    qint64 count = 0;
    qint64 freed = 0;
    for (const QByteArray& name : *names) {
        if (!isOld(info.fd(), name, *cutoff))
            continue;
        const qint64 bytes = purge(files.fd(), name, QFile::decodeName(trash + "/files/" + name));
        const bool gone = isGone(files.fd(), name);
        if (gone)
            unlinkat(info.fd(), (name + ".trashinfo").constData(), 0);
        // An empty file frees 0 bytes but still counts once it is gone; an item kept by a rule
        // gives 0 and is still there, so it does not.
        if (bytes > 0 || gone) {
            ++count;
            freed += bytes;
        }
    }
    if (count > 0)
        ActivityLog::record(L10n::tr("Emptied old Trash items"), subtitle(count, freed), TkIcon::trash, freed);
}

}  // namespace ScanService
