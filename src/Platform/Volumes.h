#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

// Mounted file systems and their capacities, from the mount table, statvfs and /sys/block.
namespace Volumes {

struct Capacity {
    qint64 total = 0;
    qint64 available = 0;  // free space an ordinary user may use
    qint64 free = 0;       // free space including the blocks kept for root
};

std::optional<Capacity> capacity(const QString& path);

struct Mount {
    QString mountPath;
    QString source;      // the device or remote the file system comes from
    QString type;        // the file-system type (ext4, vfat, nfs4…)
    quint32 major = 0;   // the device numbers of the mount
    quint32 minor = 0;
    bool operator==(const Mount&) const = default;
};

// The user's own volumes from /proc/self/mountinfo text: pseudo and system file systems (but the
// startup volume "/", whatever its type), mount points under /proc, /sys, /dev, /run (but
// /run/media) and /snap, and hidden mount points are left out; a mount point mounted over keeps
// only its top mount.
QList<Mount> parseMountInfo(const QByteArray& text);
QList<Mount> mounts();

// What /sys and /dev/disk say about the device of a mount (unknown facts keep their defaults).
struct Device {
    QString label;
    bool isRemovable = false;
    bool isInternal = true;
};
Device deviceOf(const Mount& mount);

}  // namespace Volumes
