/*
 * Checks how disk figures are derived and presented: total, available and reserved space, the
 * split of used space into categories, and the list of mounted volumes. Most tests feed in made-up
 * capacities or readings and compare exact results; a few read the real disk and can only check
 * ranges, agreement with df or the order of the list. Tests that measure folders write files into
 * a temporary home and take the expected sizes from allocatedSize, so they hold whatever the block
 * size of the file system.
 */
#include "Async/ManualExecutor.h"
#include "Services/DiskService.h"
#include "Platform/Subprocess.h"
#include "Services/AllocatedSize.h"
#include "Support/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Builds a reading with half of the volume available. Available and free space are equal, so
// nothing counts as reserved, and a total of 300 appears as 150 available in the volume list.
DiskService::Reading reading(const char* path, qint64 total, const char* type = "ext4", const char* label = "")
{
    return {{QString::fromUtf8(path), QStringLiteral("/dev/x"), QString::fromUtf8(type), 8, 1},
            Volumes::Capacity{total, total / 2, total / 2},
            {QString::fromUtf8(label), false, true}};
}

}  // namespace

TEST(DiskService, CapacitiesFallBackToTheFreeSpace)
{
    // Capacity holds total, available and free space, in that order; the expected triple holds
    // total, available and reserved. Reserved is free less available: 500 - 400 = 100 in the first
    // case. An available figure of 0 is replaced by the free space, which leaves nothing reserved,
    // and a failed read gives zeros.
    const struct {
        std::optional<Volumes::Capacity> read;
        DiskService::Capacities expected;
    } cases[] = {
        {Volumes::Capacity{1000, 400, 500}, {1000, 400, 100}},
        {Volumes::Capacity{1000, 0, 500}, {1000, 500, 0}},
        {Volumes::Capacity{0, 10, 20}, {0, 20, 0}},
        {Volumes::Capacity{1000, 400, 300}, {1000, 400, 0}},  // less free than available reserves nothing
        {std::nullopt, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiskService::capacitiesFrom(c.read), c.expected);
    // The figures of the real disk are unknown here, so only their relation can be checked.
    const DiskService::Capacities real = DiskService::volumeCapacities();
    EXPECT_GT(real.total, 0);
    EXPECT_LE(real.available, real.total);
}

// df is the oracle: the used figure leaves out the blocks kept for root, and the percentage is
// used over used and available. Other programs write to the disk between the two readings.
TEST(DiskService, UsedSpaceAgreesWithDf)
{
    Subprocess::Request df;
    df.program = QStringLiteral("/usr/bin/df");
    df.arguments = {QStringLiteral("-B1"), QStringLiteral("--output=size,used,avail"), QStringLiteral("/")};
    df.collectStdout = true;
    const Subprocess::Result result = Subprocess::run(df);
    ASSERT_EQ(result.exitStatus, 0);
    // The first line df prints is its header, so the figures are on the line with index 1. The
    // columns are padded with runs of spaces, which simplified reduces to single ones before the
    // split.
    const QStringList figures = QString::fromUtf8(result.standardOutput).split(QLatin1Char('\n')).value(1).simplified().split(QLatin1Char(' '));
    ASSERT_EQ(figures.size(), 3) << result.standardOutput.toStdString();
    const qint64 dfUsed = figures[1].toLongLong();
    const qint64 dfAvailable = figures[2].toLongLong();

    const DiskService::Capacities ours = DiskService::volumeCapacities();
    EXPECT_EQ(ours.total, figures[0].toLongLong());
    // The size of the file system has to match exactly, but used and available space may drift by
    // one percent of the total.
    const qint64 slack = ours.total / 100;
    EXPECT_NEAR(double(DiskService::usedBytes(ours)), double(dfUsed), double(slack));
    EXPECT_NEAR(double(ours.available), double(dfAvailable), double(slack));
    // What remains without the reserved blocks is the sum on which df bases its percentage.
    EXPECT_NEAR(double(ours.total - ours.reserved), double(dfUsed + dfAvailable), double(slack));
}

TEST(DiskService, UsedSpaceLeavesOutTheReservedBlocks)
{
    // Used is total less available less reserved: 1000 - 400 - 100 = 500. When more is available
    // than the total, the result stops at 0 and does not go negative.
    EXPECT_EQ(DiskService::usedBytes({1000, 400, 100}), 500);
    EXPECT_EQ(DiskService::usedBytes({1000, 400, 0}), 600);
    EXPECT_EQ(DiskService::usedBytes({100, 200, 0}), 0);
    TempHome home;
    const StorageSummary summary = DiskService::storageSummary({100, 40, 20});
    EXPECT_EQ(summary.usedBytes, 40);
    EXPECT_EQ(summary.reservedBytes, 20);
}

TEST(DiskService, SummaryMeasuresTheCategoryFolders)
{
    TempHome home;
    // The system-wide application folders hold what this machine installed there; the disk is
    // made large enough to hold it.
    const qint64 installed = DiskService::storageSummary(DiskService::Capacities{}).appsBytes;
    // The totals are chosen so that used comes out exactly: total less the 400'000'000 available
    // below is installed + 600'000'000.
    const qint64 total = installed + 1'000'000'000;
    const qint64 used = installed + 600'000'000;
    const QStringList files{home.write(QStringLiteral("Applications/tool.AppImage"), QByteArray(8000, 'a')),
                            home.write(QStringLiteral(".local/share/flatpak/app/org.example.Editor/x86_64/stable/"
                                                      "active/files/bin/editor"),
                                       QByteArray(6000, 'e')),
                            home.write(QStringLiteral("Videos/m.mp4"), QByteArray(9000, 'm')),
                            home.write(QStringLiteral("Pictures/p.jpg"), QByteArray(9000, 'p')),
                            home.write(QStringLiteral("Music/.hidden.mp3"), QByteArray(9000, 'h')),
                            home.write(QStringLiteral("Downloads/d.zip"), QByteArray(7000, 'd')),
                            home.write(QStringLiteral("Documents/t.txt"), QByteArray(100, 't'))};
    // Flatpak applications in the home folder count as apps, next to those in Applications.
    const qint64 apps = installed + allocatedSize(files[0]) + allocatedSize(files[1]);
    const qint64 media = allocatedSize(files[2]) + allocatedSize(files[3]);
    // Downloads are counted with the documents. The hidden music file, files[4], is in none of the
    // sums, so the summary has to skip it.
    const qint64 documents = allocatedSize(files[5]) + allocatedSize(files[6]);

    StorageSummary summary = DiskService::storageSummary({total, 400'000'000});
    EXPECT_EQ(summary.totalBytes, total);
    EXPECT_EQ(summary.usedBytes, used);
    EXPECT_EQ(summary.cleanableBytes, 0);
    EXPECT_EQ(summary.appsBytes, apps);
    EXPECT_EQ(summary.mediaBytes, media);
    EXPECT_EQ(summary.documentsBytes, documents);
    // System is no measurement of its own but what remains of the used space after the three
    // measured categories.
    EXPECT_EQ(summary.systemBytes, used - apps - media - documents);

    // Here the folders hold far more than the 10 bytes said to be used. The remainder would be
    // negative, so system is held at 0, while the measured categories stay as they are.
    summary = DiskService::storageSummary({100, 90});
    EXPECT_EQ(summary.usedBytes, 10);
    EXPECT_EQ(summary.systemBytes, 0);
    EXPECT_EQ(summary.mediaBytes, media);

    summary = DiskService::storageSummary({100, 200});
    EXPECT_EQ(summary.usedBytes, 0);
}

TEST(DiskService, SummaryFindsTheUserFoldersWhereUserDirsPutsThem)
{
    TempHome home;
    // Only videos, music and documents are set here, so Pictures and Downloads have to be found
    // under their default names. The escaped bytes are the UTF-8 form of é, which must match the
    // folder written below.
    home.write(QStringLiteral(".config/user-dirs.dirs"),
               "XDG_VIDEOS_DIR=\"$HOME/Vid\xC3\xA9os\"\nXDG_MUSIC_DIR=\"$HOME/\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papiers\"\n");
    const QString videos = home.write(QStringLiteral("Vid\u00e9os/a.mp4"), QByteArray(9000, 'a'));
    const QString pictures = home.write(QStringLiteral("Pictures/p.jpg"), QByteArray(5000, 'p'));
    const QString papers = home.write(QStringLiteral("Papiers/t.txt"), QByteArray(7000, 't'));
    const QString downloads = home.write(QStringLiteral("Downloads/d.zip"), QByteArray(3000, 'd'));
    home.write(QStringLiteral("Videos/elsewhere.mp4"), QByteArray(9000, 'e'));  // not the videos folder here
    home.write(QStringLiteral("loose.bin"), QByteArray(9000, 'l'));              // music is "not used"

    const StorageSummary summary = DiskService::storageSummary({1'000'000'000, 500'000'000});
    EXPECT_EQ(summary.mediaBytes, allocatedSize(videos) + allocatedSize(pictures));
    EXPECT_EQ(summary.documentsBytes, allocatedSize(papers) + allocatedSize(downloads));
}

TEST(DiskService, SummaryMeasuresOnAWorkerWithTheCapacitiesOfNow)
{
    TempHome home;
    home.write(QStringLiteral("Documents/t.txt"), QByteArray(100, 't'));
    const auto executor = std::make_shared<ManualExecutor>();
    // This overload only queues the work: the result is not ready until the executor has run its
    // single background job.
    const Async<StorageSummary> pending = DiskService::storageSummary(executor);
    EXPECT_FALSE(pending.isReady());
    EXPECT_EQ(executor->runBackground(), 1);
    ASSERT_TRUE(pending.isReady());
    const StorageSummary summary = *pending.value();
    // Free space can change between the two readings, so only the total is compared with this
    // second one. The used figure is checked against the summary's own categories.
    const DiskService::Capacities now = DiskService::volumeCapacities();
    EXPECT_EQ(summary.totalBytes, now.total);
    EXPECT_EQ(summary.documentsBytes, allocatedSize(home.path(QStringLiteral("Documents/t.txt"))));
    EXPECT_EQ(summary.usedBytes, summary.systemBytes + summary.appsBytes + summary.mediaBytes + summary.documentsBytes);
}

TEST(DiskService, VolumesAreNamedFilteredAndOrdered)
{
    Volumes::Device usb{QStringLiteral("STICK"), true, false};
    DiskService::Reading stick = reading("/run/media/ann/STICK", 500, "exfat");
    stick.device = usb;
    DiskService::Reading unread = reading("/mnt/gone", 900);
    unread.capacity.reset();
    // The root comes first although it is the smallest; the others follow by falling size, and the
    // two of 500 keep the order of the readings. A volume without a capacity or with a total of 0
    // is dropped. The name is the label, else the last part of the path, or "Computer" for the
    // root, and an empty file system type shows as a dash.
    const QList<DiskService::Reading> readings{
        reading("/data", 300), stick, reading("/", 100, ""), unread, reading("/empty", 0),
        reading("/backup", 500, "btrfs", "Backup"),
    };
    const QList<MountedVolume> volumes = DiskService::mountedVolumes(readings);
    const QList<MountedVolume> expected{
        {QStringLiteral("/"), QStringLiteral("Computer"), QStringLiteral("—"), 100, 50, false, true},
        {QStringLiteral("/run/media/ann/STICK"), QStringLiteral("STICK"), QStringLiteral("exfat"), 500, 250, true, false},
        {QStringLiteral("/backup"), QStringLiteral("Backup"), QStringLiteral("btrfs"), 500, 250, false, true},
        {QStringLiteral("/data"), QStringLiteral("data"), QStringLiteral("ext4"), 300, 150, false, true},
    };
    // The loop indexes both lists with one counter, so unequal sizes must end the test here.
    ASSERT_EQ(volumes.size(), expected.size());
    for (qsizetype i = 0; i < volumes.size(); ++i)
        EXPECT_EQ(volumes[i], expected[i]) << volumes[i].mountPath.toStdString();

    // A root volume with a label of its own goes by it.
    DiskService::Reading root = reading("/", 100, "");
    root.device.label = QStringLiteral("Fedora");
    EXPECT_EQ(DiskService::mountedVolumes({root}).first().name, QStringLiteral("Fedora"));
}

TEST(DiskService, TheRealVolumeListStartsWithTheRoot)
{
    const QList<MountedVolume> volumes = DiskService::mountedVolumes();
    // Calling first on an empty list is not allowed, so the test has to stop here if nothing was
    // found.
    ASSERT_FALSE(volumes.isEmpty());
    EXPECT_EQ(volumes.first().mountPath, QStringLiteral("/"));
    for (const MountedVolume& volume : volumes) {
        EXPECT_GT(volume.totalBytes, 0);
        EXPECT_FALSE(volume.mountPath.startsWith(QLatin1String("/proc"))) << volume.mountPath.toStdString();
    }
}
