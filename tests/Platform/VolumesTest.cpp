/*
 * Checks which lines of a Linux mount table count as volumes, and where the size figures come
 * from. The first two tests hand fixed text to the parser, so they do not depend on the machine.
 * The last one asks the running system and compares the result with a direct statvfs call.
 */
#include "Platform/Volumes.h"
#include "Support/QtPrinters.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sys/statvfs.h>

TEST(Volumes, MountTableKeepsTheUsersOwnVolumes)
{
    // The optional shared:N field may be missing, as in the docker line, so type and source can
    // only be found from the lone dash. \040 is an octal escape for a blank, which turns
    // My\040Stick into "My Stick".
    const QByteArray table =
        "22 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw\n"
        "23 22 0:21 / /proc rw,nosuid shared:12 - proc proc rw\n"
        "24 22 0:22 / /sys rw,nosuid shared:2 - sysfs sysfs rw\n"
        "25 24 0:23 / /sys/fs/cgroup rw shared:4 - cgroup2 cgroup2 rw\n"
        "26 22 0:5 / /dev rw,nosuid shared:8 - devtmpfs udev rw\n"
        "27 22 0:25 / /run rw,nosuid shared:5 - tmpfs tmpfs rw\n"
        "28 22 259:1 / /boot/efi rw,relatime shared:30 - vfat /dev/nvme0n1p1 rw\n"
        "29 27 8:17 / /run/media/ann/My\\040Stick rw,nosuid shared:40 - exfat /dev/sdb1 rw\n"
        "30 27 0:50 / /run/user/1000/doc rw shared:41 - fuse.portal portal rw\n"
        "31 22 7:3 / /snap/core/1 ro shared:42 - squashfs /dev/loop3 ro\n"
        "32 22 0:60 / /var/lib/docker/overlay2/abc/merged rw - overlay overlay rw\n"
        "33 22 0:61 / /mnt/nas rw,relatime shared:50 - nfs4 nas:/export rw\n"
        "34 22 0:62 / /tmp rw shared:51 - tmpfs tmpfs rw\n"
        "35 22 8:33 / /data rw shared:52 - ext4 /dev/sdc1 rw\n"
        "36 22 8:49 / /data rw shared:53 - btrfs /dev/sdd1 rw\n"
        "38 22 0:63 / /home/ann/.cache/doc rw - fuse.other other rw\n"
        "damaged line\n"
        "37 22 8:1 / /short -\n";
    // System types such as proc, tmpfs, squashfs and overlay are dropped, and so are both fuse
    // mounts, while the nfs4 share stays despite its device major of 0. /data appears twice: the
    // later mount covers the earlier one, so only /dev/sdd1 is kept. The two damaged lines are
    // skipped without affecting the others.
    const QList<Volumes::Mount> expected{
        {QStringLiteral("/"), QStringLiteral("/dev/nvme0n1p2"), QStringLiteral("ext4"), 259, 2},
        {QStringLiteral("/boot/efi"), QStringLiteral("/dev/nvme0n1p1"), QStringLiteral("vfat"), 259, 1},
        {QStringLiteral("/run/media/ann/My Stick"), QStringLiteral("/dev/sdb1"), QStringLiteral("exfat"), 8, 17},
        {QStringLiteral("/mnt/nas"), QStringLiteral("nas:/export"), QStringLiteral("nfs4"), 0, 61},
        {QStringLiteral("/data"), QStringLiteral("/dev/sdd1"), QStringLiteral("btrfs"), 8, 49},
    };
    const QList<Volumes::Mount> mounts = Volumes::parseMountInfo(table);
    ASSERT_EQ(mounts.size(), expected.size());
    for (qsizetype i = 0; i < mounts.size(); ++i)
        EXPECT_EQ(mounts[i], expected[i]) << mounts[i].mountPath.toStdString();
}

// Live sessions and image-based systems run from an overlay (or a tmpfs, or a squashfs image): the
// startup volume is kept whatever its type.
TEST(Volumes, TheRootIsKeptWhateverItsType)
{
    for (const char* type : {"overlay", "tmpfs", "squashfs"}) {
        // The second line has the same type at /tmp and must go, which shows that the exception
        // belongs to the root path and not to the type.
        const QByteArray table = QByteArray("1 0 0:30 / / rw,relatime - ") + type + " " + type + " rw,lowerdir=/x\n"
                                 "2 1 0:31 / /tmp rw - " + type + " " + type + " rw\n"
                                 "3 1 8:1 / /data rw - ext4 /dev/sda1 rw\n";
        const QList<Volumes::Mount> mounts = Volumes::parseMountInfo(table);
        // An assert, as the lines below index both entries.
        ASSERT_EQ(mounts.size(), 2) << type;
        EXPECT_EQ(mounts[0], (Volumes::Mount{QStringLiteral("/"), QString::fromLatin1(type), QString::fromLatin1(type), 0, 30}));
        EXPECT_EQ(mounts[1].mountPath, QStringLiteral("/data"));
    }
}

TEST(Volumes, CapacityComesFromStatvfs)
{
    const auto capacity = Volumes::capacity(QDir::tempPath());
    ASSERT_TRUE(capacity);
    struct statvfs info {};
    ASSERT_EQ(statvfs(QDir::tempPath().toLocal8Bit().constData(), &info), 0);
    // f_blocks counts units of f_frsize; both are widened first so the product is computed in 64
    // bits. Only the total is compared exactly, since free space can change between the two calls.
    EXPECT_EQ(capacity->total, qint64(info.f_blocks) * qint64(info.f_frsize));
    // Available leaves out blocks reserved for root, so it can be smaller than free but not
    // larger.
    EXPECT_LE(capacity->available, capacity->free);
    EXPECT_FALSE(Volumes::capacity(QStringLiteral("/no/such/folder")));
    EXPECT_FALSE(Volumes::mounts().isEmpty());
}
