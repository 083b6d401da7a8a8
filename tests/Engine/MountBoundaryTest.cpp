// File systems mounted inside the home folder: neither a mount point nor anything below it is
// offered, and a cache folder that holds one is offered around it.
#include "EngineScan.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <vector>

namespace {

class MountBoundary : public testing::Test {
protected:
    ~MountBoundary() override
    {
        for (auto it = m_mounted.rbegin(); it != m_mounted.rend(); ++it)
            ::umount2(it->constData(), MNT_DETACH);
    }

    // False (and the test skipped) where this process may not mount.
    bool mountTmpfs(const QString& at)
    {
        return mountAt(at, [&](const QByteArray& target) { return ::mount("brimlet-test", target, "tmpfs", 0, "size=4m"); });
    }
    bool bind(const QString& from, const QString& at)
    {
        const QByteArray source = QFile::encodeName(home.path(from));
        return mountAt(at, [&](const QByteArray& target) { return ::mount(source, target, nullptr, MS_BIND, nullptr); });
    }

    TempHome home;

private:
    template <typename Mount>
    bool mountAt(const QString& at, Mount mount)
    {
        const QByteArray target = QFile::encodeName(home.mkdir(at));
        if (mount(target) != 0)
            return false;
        m_mounted.push_back(target);
        return true;
    }

    std::vector<QByteArray> m_mounted;  // unmounted before the home goes
};

}  // namespace

TEST_F(MountBoundary, NeverOffersOrMeasuresAcrossAMountPoint)
{
    seedFiles(home, {"Documents/letter.txt", "Documents/photos/1.jpg", ".cache/someapp/blob", ".cache/thumbnails/normal/a.png"});
    if (!mountTmpfs(QStringLiteral(".cache/mounted")) || !mountTmpfs(QStringLiteral(".cache/doc")) ||
        !mountTmpfs(QStringLiteral(".cache/with space")) || !bind(QStringLiteral("Documents"), QStringLiteral(".cache/someapp/documents")) ||
        !mountTmpfs(QStringLiteral(".cache/thumbnails/large")))
        GTEST_SKIP() << "cannot mount a test file system here";
    seedFiles(home, {".cache/mounted/blob", ".cache/doc/1a2b/report.pdf", ".cache/with space/blob", ".cache/thumbnails/large/b.png"});

    const EngineScan scan = EngineScan::run(home);

    EXPECT_EQ(itemPaths(scan.streamed), (QStringList{QStringLiteral(".cache/someapp/blob"), QStringLiteral(".cache/thumbnails/normal")}));
    EXPECT_EQ(scan.streamed.at(QStringLiteral(".cache/thumbnails/normal")).files, 1);
    EXPECT_EQ(scan.listed, scan.streamed);
}

// A cache folder on a file system of its own (a tmpfs ~/.cache) frees nothing on the home's disk.
TEST_F(MountBoundary, ACacheFolderMountedWholeIsNotTheHomesSpace)
{
    if (!mountTmpfs(QStringLiteral(".cache")))
        GTEST_SKIP() << "cannot mount a test file system here";
    seedFiles(home, {".cache/pip/http/blob", ".npm/_cacache/index-v5/00/1f"});

    EXPECT_EQ(itemPaths(EngineScan::run(home).streamed), QStringList{QStringLiteral(".npm/_cacache")});
}

// The mount table names real paths; a home reached through a link is matched by its real one.
TEST_F(MountBoundary, AHomeReachedThroughALinkStillKnowsItsMounts)
{
    seedFiles(home, {".cache/someapp/blob"});
    if (!mountTmpfs(QStringLiteral(".cache/mounted")))
        GTEST_SKIP() << "cannot mount a test file system here";
    seedFiles(home, {".cache/mounted/blob"});
    const QString linked = home.root() + QStringLiteral("/linked-home");
    ASSERT_TRUE(QFile::link(home.home(), linked));
    qputenv("HOME", QFile::encodeName(linked));

    EXPECT_EQ(itemPaths(EngineScan::run(home).streamed), QStringList{linked + QStringLiteral("/.cache/someapp")});
}
