/*
 * Turns the kernel's mount table into a short list of volumes and looks up the space and device
 * facts of one volume at a time. mounts() reads the table and hands its text to parseMountInfo(),
 * which parses it line by line, drops what is not a user volume and keeps the later of two mounts
 * on one path. A Mount from that list then goes to deviceOf(), which follows its source and device
 * numbers into /dev/disk and /sys, while capacity() needs just a path. No state is kept between
 * calls, so a caller sees changes by asking again.
 */
#include "Platform/Volumes.h"

#include "Platform/StandardPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <sys/statvfs.h>

namespace {

// Types are compared as whole strings, so FUSE file systems are listed with their subtype. A plain
// "fuse" entry would not match "fuse.portal".
const QSet<QString>& pseudoTypes()
{
    static const QSet<QString> set{
        QStringLiteral("proc"),       QStringLiteral("sysfs"),       QStringLiteral("tmpfs"),
        QStringLiteral("devtmpfs"),   QStringLiteral("devpts"),      QStringLiteral("cgroup"),
        QStringLiteral("cgroup2"),    QStringLiteral("overlay"),     QStringLiteral("squashfs"),
        QStringLiteral("securityfs"), QStringLiteral("pstore"),      QStringLiteral("debugfs"),
        QStringLiteral("tracefs"),    QStringLiteral("configfs"),    QStringLiteral("fusectl"),
        QStringLiteral("mqueue"),     QStringLiteral("hugetlbfs"),   QStringLiteral("bpf"),
        QStringLiteral("autofs"),     QStringLiteral("binfmt_misc"), QStringLiteral("efivarfs"),
        QStringLiteral("nsfs"),       QStringLiteral("ramfs"),       QStringLiteral("rpc_pipefs"),
        QStringLiteral("selinuxfs"),  QStringLiteral("nfsd"),        QStringLiteral("devfs"),
        QStringLiteral("fuse.gvfsd-fuse"), QStringLiteral("fuse.portal"), QStringLiteral("fuse.snapfuse"),
        QStringLiteral("fuse.lxcfs"),
    };
    return set;
}

const QSet<QString>& networkTypes()
{
    static const QSet<QString> set{QStringLiteral("nfs"),  QStringLiteral("nfs4"),  QStringLiteral("cifs"),
                                   QStringLiteral("smb3"), QStringLiteral("smbfs"), QStringLiteral("fuse.sshfs"),
                                   QStringLiteral("9p"),   QStringLiteral("afs"),   QStringLiteral("ceph")};
    return set;
}

// System mount points, and hidden ones (a component starting with ".").
bool isSystemPath(const QString& path)
{
    // This test comes before the /run/media exception, so "/run/media/u/.cache" still counts as
    // hidden.
    if (path.contains(QLatin1String("/.")))
        return true;
    // Must precede the loop: /run/media lies under /run and would be dropped with it.
    if (StandardPath::isAtOrUnder(path, QStringLiteral("/run/media")))
        return false;
    for (const char* root : {"/proc", "/sys", "/dev", "/run", "/snap"})
        if (StandardPath::isAtOrUnder(path, QString::fromLatin1(root)))
            return true;
    return false;
}

// The kernel writes blanks, tabs, newlines and backslashes in mount fields as \ooo.
QString unescaped(const QByteArray& field)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // A backslash needs three more bytes to be an escape. "\040" is octal 40, or 32, a blank;
        // "\777" would be 511, more than a byte holds, so it stays as written.
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code < 256) {
                bytes += char(code);
                i += 3;
                continue;
            }
        }
        bytes += field.at(i);
    }
    // Decoding waits until the bytes are complete, because a multi-byte character has no meaning
    // byte by byte.
    return QFile::decodeName(bytes);
}

// "36 35 98:0 /mnt1 /mnt/parent rw,noatime master:1 - ext3 /dev/root rw,errors=continue"
std::optional<Volumes::Mount> parseLine(const QByteArray& line)
{
    const QList<QByteArray> fields = line.split(' ');
    // The number of optional fields before "-" varies, so type and source are found relative to
    // it. In the example above "-" is field 7, the type field 8 and the source field 9. With no
    // optional fields it is field 6, the lowest index accepted.
    const qsizetype separator = fields.indexOf("-");
    if (fields.size() < 5 || separator < 6 || separator + 2 >= fields.size())
        return std::nullopt;
    const QList<QByteArray> device = fields.at(2).split(':');
    if (device.size() != 2)
        return std::nullopt;
    Volumes::Mount mount;
    mount.major = device.at(0).toUInt();
    mount.minor = device.at(1).toUInt();
    mount.mountPath = unescaped(fields.at(4));
    mount.type = unescaped(fields.at(separator + 1));
    mount.source = unescaped(fields.at(separator + 2));
    return mount;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

// /dev/disk/by-label names a link after each label, with "\x20"-style escapes.
QString labelOf(const QString& source)
{
    // Both sides are resolved to their real device node, so a source that is itself a link still
    // matches. A source that is no existing path, such as a remote share, resolves to an empty
    // string and has no label.
    const QString device = QFileInfo(source).canonicalFilePath();
    if (device.isEmpty())
        return {};
    const QDir labels(QStringLiteral("/dev/disk/by-label"));
    // QDir::System is needed because the links lead to device nodes, which QDir::Files alone
    // leaves out.
    for (const QFileInfo& link : labels.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        if (link.canonicalFilePath() != device)
            continue;
        QByteArray name = QFile::encodeName(link.fileName());
        // "My\x20Disk" becomes "My Disk". The search resumes one byte further on, so a backslash
        // that was just decoded cannot start a second escape: "\x5cx41" ends as the text "\x41".
        for (qsizetype at = name.indexOf("\\x"); at >= 0; at = name.indexOf("\\x", at + 1)) {
            bool ok = false;
            const int code = name.mid(at + 2, 2).toInt(&ok, 16);
            if (ok)
                name.replace(at, 4, QByteArray(1, char(code)));
        }
        return QString::fromUtf8(name);
    }
    return {};
}

}  // namespace

namespace Volumes {

std::optional<Capacity> capacity(const QString& path)
{
    struct statvfs info {};
    if (statvfs(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    // statvfs counts these blocks in units of f_frsize, not f_bsize: 1000 blocks of 4096 bytes
    // give 4,096,000.
    const auto bytes = [&](fsblkcnt_t blocks) { return qint64(blocks) * qint64(info.f_frsize); };
    return Capacity{bytes(info.f_blocks), bytes(info.f_bavail), bytes(info.f_bfree)};
}

QList<Mount> parseMountInfo(const QByteArray& text)
{
    QList<Mount> result;
    for (const QByteArray& line : text.split('\n')) {
        const auto mount = parseLine(line);
        if (!mount || isSystemPath(mount->mountPath))
            continue;
        // The startup volume whatever its type: live and image-based systems run from an overlay.
        if (mount->mountPath != QLatin1String("/") && pseudoTypes().contains(mount->type))
            continue;
        // The table lists mounts in order, so a later line for the same path is the one on top and
        // replaces the earlier one.
        result.removeIf([&](const Mount& earlier) { return earlier.mountPath == mount->mountPath; });
        result.append(*mount);
    }
    return result;
}

QList<Mount> mounts()
{
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    return file.open(QIODevice::ReadOnly) ? parseMountInfo(file.readAll()) : QList<Mount>();
}

Device deviceOf(const Mount& mount)
{
    Device device;
    // Looked up before the early returns below, so a mount keeps its label even when /sys has no
    // entry for it.
    device.label = labelOf(mount.source);
    if (networkTypes().contains(mount.type)) {
        device.isInternal = false;
        return device;
    }
    // This link leads to the device's directory in /sys/devices. Mounts with a device number that
    // belongs to no block device have no such link and keep the defaults.
    const QString node = QStringLiteral("/sys/dev/block/%1:%2").arg(mount.major).arg(mount.minor);
    QString sysfs = QFileInfo(node).canonicalFilePath();
    if (sysfs.isEmpty())
        return device;
    // A partition's directory sits inside that of its disk, and the "removable" file belongs to
    // the disk. For sda1 the path therefore moves up to sda.
    if (QFileInfo::exists(sysfs + QStringLiteral("/partition")))
        sysfs = QFileInfo(sysfs).path();
    device.isRemovable = readFile(sysfs + QStringLiteral("/removable")) == "1";
    // The resolved path runs through the buses the disk hangs on, so a USB disk has a component
    // such as "usb1" in it.
    device.isInternal = !sysfs.contains(QLatin1String("/usb"));
    return device;
}

}  // namespace Volumes
