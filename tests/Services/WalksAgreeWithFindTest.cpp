// The drill-down walk and FS.measure against find -xdev, on a tree with what real homes hold:
// a very deep chain, names that are not UTF-8, links to folders, a bind mount looping back and a
// file system of its own inside.
#include "Platform/Subprocess.h"
#include "Services/DunlinService.h"
#include "Services/FS.h"
#include "Services/RawPath.h"
#include "Support/DeepChain.h"
#include "Support/MountNamespace.h"
#include "Support/TempHome.h"

#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// find's own figure: the allocated bytes of the regular files below `root` on its file system;
// with `visibleOnly`, hidden entries and what is inside them are left out, as FS.measure does.
qint64 findTotal(const QString& root, bool visibleOnly)
{
    Subprocess::Request request;
    request.program = QStringLiteral("/usr/bin/find");
    request.arguments = {root, QStringLiteral("-xdev")};
    if (visibleOnly)
        request.arguments << QStringLiteral("(") << QStringLiteral("-name") << QStringLiteral(".*") << QStringLiteral("!")
                          << QStringLiteral("-path") << root << QStringLiteral(")") << QStringLiteral("-prune")
                          << QStringLiteral("-o");
    request.arguments << QStringLiteral("-type") << QStringLiteral("f") << QStringLiteral("-printf") << QStringLiteral("%b\\n");
    request.collectStdout = true;
    request.collectStderr = true;  // the loop it reports and leaves
    request.timeout = std::chrono::seconds(120);
    qint64 blocks = 0;
    for (const QByteArray& line : Subprocess::run(request).standardOutput.split('\n'))
        blocks += line.isEmpty() ? 0 : line.toLongLong();
    return blocks * 512;
}

void writeRaw(const QByteArray& path, qsizetype bytes)
{
    const int fd = open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << path.toStdString();
    EXPECT_EQ(write(fd, QByteArray(bytes, 'x').constData(), size_t(bytes)), bytes);
    close(fd);
}

}  // namespace

TEST(WalksAgreeWithFind, OnATreeOfEveryHardCase)
{
    if (!MountNamespace::runsHere())
        return;
    TempHome home;
    const QString root = home.mkdir(QStringLiteral("tree"));
    MountNamespace::Mounts mounts;
    ASSERT_TRUE(mounts.tmpfs(root, "256m"));
    home.write(QStringLiteral("tree/plain/a.bin"), QByteArray(12'345, 'a'));
    home.write(QStringLiteral("tree/.hidden/b.bin"), QByteArray(20'000, 'b'));
    const DeepChain chain(home.mkdir(QStringLiteral("tree/deep")), 10'000, {1, 5'000, 10'000}, 8192);
    ASSERT_EQ(chain.depth(), 10'000);
    const QByteArray names = QFile::encodeName(home.mkdir(QStringLiteral("tree/names")));
    std::vector<std::unique_ptr<RawPath>> raw;
    qsizetype size = 4096;
    for (const char* name : {"cut\xff", "cut\xfe", "cut\xc3"}) {
        raw.push_back(std::make_unique<RawPath>(names + "/" + name));
        ASSERT_EQ(mkdir(raw.back()->c_str(), 0700), 0);
        writeRaw(*raw.back() + "/file", size *= 2);
    }
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("tree/plain")), home.path(QStringLiteral("tree/linked-folder"))));
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("tree/plain/a.bin")), home.path(QStringLiteral("tree/linked-file"))));
    ASSERT_TRUE(mounts.bind(root, home.mkdir(QStringLiteral("tree/plain/loop"))));
    ASSERT_TRUE(mounts.tmpfs(home.mkdir(QStringLiteral("tree/memory"))));
    home.write(QStringLiteral("tree/memory/elsewhere.bin"), QByteArray(50'000, 'm'));

    const qint64 all = findTotal(root, false);
    const qint64 visible = findTotal(root, true);
    ASSERT_GT(all, visible);
    ASSERT_GT(visible, 3 * chain.fileAllocated());

    const DunlinService::Subtree tree = DunlinService::walkSubtree(root);
    qint64 walked = 0;
    for (const DunlinService::LensNode& node : tree[root])
        walked += node.bytes;
    EXPECT_EQ(walked, all);
    EXPECT_EQ(FS::measure(root, false, std::numeric_limits<qsizetype>::max()).size, visible);
}
