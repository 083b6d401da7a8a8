/*
 * Turns volume readings into the storage summary of the startup disk and the list of mounted
 * volumes. For the summary, capacities give the used space, the measured folder groups are
 * subtracted from it, and the remainder counts as system. Both results have a part that reads the
 * platform and a part that works on values handed to it, so the rules can be applied to given
 * readings. Differences that could fall below zero are clamped to zero.
 */
#include "Services/DiskService.h"

#include "Models/L10n.h"
#include "Platform/Paths.h"
#include "Platform/UserDirs.h"
#include "Services/FS.h"

#include <QDir>
#include <QStringList>
#include <algorithm>

namespace {

// Applies to one folder at a time, not to a group. What a larger folder holds beyond it is not
// counted there and ends up in the system share.
constexpr qsizetype kMaxFiles = 60000;

struct UserFolder {
    const char* key;       // the NAME of XDG_NAME_DIR in user-dirs.dirs
    const char* fallback;  // its usual place under the home folder when the file does not set it
};

// The user's folders of these kinds, wherever user-dirs.dirs puts them (and in whatever language).
// A kind set to the home folder itself is not in use and counts nothing.
QStringList userFolders(std::initializer_list<UserFolder> kinds)
{
    const QString home = Paths::home();
    QStringList folders;
    for (const UserFolder& kind : kinds) {
        const QString folder =
            UserDirs::folder(QString::fromLatin1(kind.key)).value_or(home + QLatin1Char('/') + QString::fromLatin1(kind.fallback));
        // Compared as directories, so a trailing slash makes no difference. Without this test a
        // kind set to the home folder would count everything in it as, say, videos.
        if (QDir(folder) != QDir(home))
            folders << folder;
    }
    return folders;
}

qint64 sizeOfAll(const QStringList& folders)
{
    qint64 total = 0;
    for (const QString& folder : folders)
        total += FS::measure(folder, false, kMaxFiles).size;
    return total;
}

// The device's own label wins; otherwise the last part of the mount path is used, so
// "/media/u/BACKUP" is shown as "BACKUP".
QString nameOf(const DiskService::Reading& reading)
{
    if (!reading.device.label.isEmpty())
        return reading.device.label;
    const QString& path = reading.mount.mountPath;
    if (path == QLatin1String("/"))
        return L10n::tr(QStringLiteral("Computer"));  // the root volume without a label of its own
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

}  // namespace

namespace DiskService {

Capacities capacitiesFrom(const std::optional<Volumes::Capacity>& capacity)
{
    if (!capacity)
        return {};
    // With total 100, free 20 and available 15 this gives 15 available and 5 reserved. With
    // available 0 the free 20 count as available and nothing as reserved. Used space comes to 80
    // either way.
    if (capacity->total >= 1 && capacity->available >= 1)
        return {capacity->total, capacity->available, std::max<qint64>(capacity->free - capacity->available, 0)};
    return {capacity->total, capacity->free, 0};
}

qint64 usedBytes(const Capacities& capacities)
{
    return std::max<qint64>(capacities.total - capacities.available - capacities.reserved, 0);
}

Capacities volumeCapacities()
{
    return capacitiesFrom(Volumes::capacity(QStringLiteral("/")));
}

Async<StorageSummary> storageSummary(const std::shared_ptr<Executor>& executor)
{
    // The capture is evaluated on the calling thread before the task starts, so the capacities
    // date from the call while the folders are measured later.
    return runAsync(executor, {}, [capacities = volumeCapacities()](std::stop_token) {
        return storageSummary(capacities);
    });
}

StorageSummary storageSummary(const Capacities& capacities)
{
    const qint64 used = usedBytes(capacities);
    const qint64 apps = sizeOfAll(Paths::applicationFolders());
    const qint64 media = sizeOfAll(userFolders({{"VIDEOS", "Videos"}, {"PICTURES", "Pictures"}, {"MUSIC", "Music"}}));
    const qint64 documents = sizeOfAll(userFolders({{"DOWNLOAD", "Downloads"}, {"DOCUMENTS", "Documents"}}));
    // With 80 used and 10, 20 and 5 measured, system gets 45. The measured sum can exceed the used
    // space, for instance when a media folder lies on another disk, and system is then 0. The
    // cleanable share is not worked out here and stays 0.
    return StorageSummary{
        .totalBytes = capacities.total,
        .usedBytes = used,
        .cleanableBytes = 0,
        .systemBytes = std::max<qint64>(used - apps - media - documents, 0),
        .appsBytes = apps,
        .mediaBytes = media,
        .documentsBytes = documents,
        .reservedBytes = capacities.reserved,
    };
}

// Looks at the mounts alone and asks for the device of the first one at "/", so no capacity is
// read.
QString rootVolumeLabel()
{
    for (const Volumes::Mount& mount : Volumes::mounts())
        if (mount.mountPath == QLatin1String("/"))
            return Volumes::deviceOf(mount).label;
    return {};
}

QList<MountedVolume> mountedVolumes()
{
    QList<Reading> readings;
    for (const Volumes::Mount& mount : Volumes::mounts())
        readings.append({mount, Volumes::capacity(mount.mountPath), Volumes::deviceOf(mount)});
    return mountedVolumes(readings);
}

QList<MountedVolume> mountedVolumes(const QList<Reading>& readings)
{
    QList<MountedVolume> volumes;
    for (const Reading& reading : readings) {
        // A mount whose capacity could not be read, or has no size, is left out, so the volumes
        // listed have a total above zero.
        if (!reading.capacity || reading.capacity->total <= 0)
            continue;
        // Unlike in capacitiesFrom, an available of 0 stays 0 here: with 20 free, the volume shows
        // 0 available and 20 reserved.
        volumes.append(MountedVolume{
            .mountPath = reading.mount.mountPath,
            .name = nameOf(reading),
            .filesystem = reading.mount.type.isEmpty() ? QStringLiteral("—") : reading.mount.type,
            .totalBytes = reading.capacity->total,
            .availableBytes = std::max<qint64>(reading.capacity->available, 0),
            .isRemovable = reading.device.isRemovable,
            .isInternal = reading.device.isInternal,
            .reservedBytes = std::max<qint64>(reading.capacity->free - reading.capacity->available, 0),
        });
    }
    // The root test comes before the sizes, so a larger data disk cannot displace "/". Two entries
    // at "/" compare as equal, which keeps the ordering consistent for the sort, and volumes of
    // equal size stay in mount order.
    std::stable_sort(volumes.begin(), volumes.end(), [](const MountedVolume& a, const MountedVolume& b) {
        const bool aRoot = a.mountPath == QLatin1String("/");
        const bool bRoot = b.mountPath == QLatin1String("/");
        if (aRoot != bRoot)
            return aRoot;
        return !aRoot && a.totalBytes > b.totalBytes;
    });
    return volumes;
}

}  // namespace DiskService
