/*
 * Checks the folder walk behind the disk explorer. walkSubtree, and scanSubtree through an
 * executor, give a map from each folder entered to its children, sorted from large to small, with
 * a folder's size being the sum of the files below it. The tests build trees with links, mounts,
 * unreadable folders, very deep paths and names that are not UTF-8, then compare the map with
 * sizes read separately. Cases needing mounts or another user run in namespaces and end early
 * where those cannot be made. One test starts this program again to run InnerUnreadable.
 */
#include "Async/ManualExecutor.h"
#include "Platform/RawName.h"
#include "Platform/Subprocess.h"
#include "Services/AllocatedSize.h"
#include "Services/DunlinService.h"
#include "Services/RawPath.h"
#include "Support/DeepChain.h"
#include "Support/MountNamespace.h"
#include "Support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSet>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using DunlinService::LensNode;
using DunlinService::Subtree;

namespace {

QStringList names(const QList<LensNode>& nodes)
{
    QStringList out;
    for (const LensNode& node : nodes)
        out << node.name;
    return out;
}

// Gives a pointer into the list's own storage, or null when no child has that name, so it is good
// only for as long as the nodes are kept alive elsewhere.
const LensNode* find(const QList<LensNode>& nodes, const QString& name)
{
    const auto it = std::find_if(nodes.begin(), nodes.end(), [&](const LensNode& n) { return n.name == name; });
    return it == nodes.end() ? nullptr : &*it;
}

// The names of a folder in the order the file system lists them.
QStringList listingOrder(const QString& folder)
{
    QStringList out;
    // A folder that cannot be opened gives an empty list, because the loop then sees a null entry
    // at once.
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    while (const dirent* entry = dir ? readdir(dir) : nullptr) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            out << name;
    }
    if (dir)
        closedir(dir);
    return out;
}

qint64 modifiedMs(const QString& path)
{
    struct stat info {};
    // lstat reads a link's own time rather than its target's. The nanoseconds are cut to
    // milliseconds, not rounded: 5 s and 999,999,999 ns give 5999.
    lstat(QFile::encodeName(path).constData(), &info);
    return qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1'000'000;
}

// Runs one test of this program again under unshare(1) with the given options, the tree's root in
// the environment. False when this machine cannot make the namespace.
struct Inner {
    // While this is false the other two fields say nothing about a test; a status of 0 counts only
    // once this is true.
    bool ran = false;
    int status = 0;
    QByteArray output;
};

// Tries the options on /bin/true first, so that a machine which forbids the namespace is told
// apart from an inner test that fails. Only then is the shell line run, with its outputs and exit
// status collected.
Inner runInner(const QStringList& unshareOptions, const QString& shell, const QString& test, const QString& root)
{
    Subprocess::Request probe;
    probe.program = QStringLiteral("/usr/bin/unshare");
    probe.arguments = unshareOptions + QStringList{QStringLiteral("/bin/true")};
    try {
        if (Subprocess::run(probe).exitStatus != 0)
            return {};
    } catch (const std::system_error&) {
        // A missing unshare counts the same as one that was refused.
        return {};
    }
    Subprocess::Request request;
    request.program = QStringLiteral("/usr/bin/unshare");
    // The word after the shell line becomes $0, so in that line $1 is the root, $2 this program
    // and $3 the test filter.
    request.arguments = unshareOptions
        + QStringList{QStringLiteral("/bin/sh"), QStringLiteral("-c"), shell, QStringLiteral("sh"), root,
                      QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=") + test};
    QStringList environment = QProcessEnvironment::systemEnvironment().toStringList();
    // Added to a copy of the current environment, since the inner program still needs the rest of
    // it.
    environment << QStringLiteral("BRIMLET_INNER_ROOT=") + root;
    request.environment = environment;
    request.collectStdout = true;
    request.collectStderr = true;
    request.timeout = std::chrono::seconds(60);
    const Subprocess::Result result = Subprocess::run(request);
    return {true, result.exitStatus, result.standardOutput + result.standardError};
}

// Empty in an ordinary run, which is how InnerUnreadable knows that it was not started by
// runInner.
QString innerRoot() { return qEnvironmentVariable("BRIMLET_INNER_ROOT"); }

// Used both in this process and in the inner one. A failed ASSERT leaves just this function, not
// the test that called it.
void expectLockedListedEmpty(const QString& root)
{
    const Subtree tree = DunlinService::walkSubtree(root);
    // The folder must have its own key with no children. That sets it apart from a mounted folder,
    // which is listed by its parent but has no key.
    ASSERT_TRUE(tree.contains(root + QStringLiteral("/locked")));
    EXPECT_TRUE(tree[root + QStringLiteral("/locked")].isEmpty());
    const LensNode* locked = find(tree[root], QStringLiteral("locked"));
    ASSERT_TRUE(locked);
    EXPECT_TRUE(locked->isDirectory);
    EXPECT_EQ(locked->bytes, 0);
    // The readable file takes up space and the locked folder counts as 0, so the file sorts first.
    EXPECT_EQ(tree[root][0].name, QStringLiteral("open"));
}

}  // namespace

TEST(DunlinServiceSubtree, SizesSortsAndKeepsEveryFolderEntered)
{
    TempHome home;
    const QString root = home.mkdir(QStringLiteral("walk"));
    home.write(QStringLiteral("walk/small"), "1");
    home.write(QStringLiteral("walk/big"), QByteArray(20000, 'x'));
    home.write(QStringLiteral("walk/.hidden"), QByteArray(9000, 'h'));
    home.write(QStringLiteral("walk/sub/inner"), QByteArray(5000, 'i'));
    home.write(QStringLiteral("walk/sub/deeper/leaf"), "1");
    home.mkdir(QStringLiteral("walk/empty"));
    home.write(QStringLiteral("walk/Tool.app/Contents/binary"), QByteArray(12000, 'b'));
    const QString sparse = home.write(QStringLiteral("walk/sparse"));
    // Stretches the file to 50,000,000 bytes without writing data, so its length and the space it
    // takes differ widely. The checks below hold the walk to the space taken.
    ASSERT_EQ(truncate(QFile::encodeName(sparse).constData(), 50'000'000), 0);
    const QString elsewhere = home.mkdir(QStringLiteral("elsewhere"));
    home.write(QStringLiteral("elsewhere/huge"), QByteArray(100000, 'e'));
    // One link leads out of the tree to a large file and one back to a file inside it. Following
    // either would add size that does not belong here or is counted already.
    ASSERT_TRUE(QFile::link(elsewhere, root + QStringLiteral("/link-to-folder")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/big"), root + QStringLiteral("/link-to-file")));
    const auto size = [&](const char* relative) { return allocatedSize(root + QLatin1Char('/') + QLatin1String(relative)); };

    const auto executor = std::make_shared<ManualExecutor>();
    std::optional<Subtree> result;
    DunlinService::scanSubtree(executor, root).then([&](const Subtree& subtree) { result = subtree; });
    executor->runAll();
    ASSERT_TRUE(result);
    const Subtree& tree = *result;

    const QString sub = root + QStringLiteral("/sub");
    const QString app = root + QStringLiteral("/Tool.app");
    // Exactly the folders entered are keys: no file, no link, and Tool.app is walked like any
    // other folder.
    EXPECT_EQ(QSet<QString>(tree.keyBegin(), tree.keyEnd()),
              (QSet<QString>{root, sub, sub + QStringLiteral("/deeper"), root + QStringLiteral("/empty"), app,
                             app + QStringLiteral("/Contents")}));
    const QList<LensNode>& top = tree[root];
    // Seven children are expected: small, big, .hidden, sub, empty, Tool.app and sparse. The two
    // links are left out altogether.
    EXPECT_EQ(top.size(), 7) << names(top).join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(find(top, QStringLiteral("link-to-folder")));
    EXPECT_FALSE(find(top, QStringLiteral("link-to-file")));
    for (qsizetype i = 1; i < top.size(); ++i)
        EXPECT_GE(top[i - 1].bytes, top[i].bytes);

    const LensNode* subNode = find(top, QStringLiteral("sub"));
    ASSERT_TRUE(subNode);
    EXPECT_TRUE(subNode->isDirectory);
    EXPECT_EQ(subNode->path, sub);
    // A folder's size is made of the files at any depth below it. The blocks of the folders
    // themselves are not added, so an empty folder is 0.
    EXPECT_EQ(subNode->bytes, size("sub/inner") + size("sub/deeper/leaf"));
    EXPECT_EQ(find(top, QStringLiteral("Tool.app"))->bytes, size("Tool.app/Contents/binary"));
    EXPECT_EQ(find(top, QStringLiteral(".hidden"))->bytes, size(".hidden"));
    EXPECT_EQ(find(top, QStringLiteral("sparse"))->bytes, size("sparse"));
    EXPECT_LT(find(top, QStringLiteral("sparse"))->bytes, 50'000'000);
    const LensNode* empty = find(top, QStringLiteral("empty"));
    EXPECT_EQ(empty->bytes, 0);
    EXPECT_TRUE(tree[root + QStringLiteral("/empty")].isEmpty());

    const LensNode* big = find(top, QStringLiteral("big"));
    EXPECT_FALSE(big->isDirectory);
    EXPECT_EQ(big->path, root + QStringLiteral("/big"));
    ASSERT_TRUE(big->modified);
    EXPECT_EQ(big->modified->toMSecsSinceEpoch(), modifiedMs(root + QStringLiteral("/big")));
    // 5,000 bytes take up more blocks than the single byte under deeper, so the file comes before
    // the folder.
    EXPECT_EQ(names(tree[sub]), (QStringList{QStringLiteral("inner"), QStringLiteral("deeper")}));
}

// Deeper than any path the system opens whole: every level is still listed and counted. On a
// tmpfs, where such a tree is quick to make and drop.
TEST(DunlinServiceSubtree, ADeepChainIsWalkedToItsBottom)
{
    if (!MountNamespace::runsHere())
        return;
    TempHome home;
    const QString root = home.mkdir(QStringLiteral("deep"));
    MountNamespace::Mounts mounts;
    ASSERT_TRUE(mounts.tmpfs(root, "64m"));
    // Files sit at three of the 2,600 levels, so the top folder's size must be three times one
    // file's. The chain is declared after the mount and therefore destroyed before it.
    const DeepChain chain(root, 2'600, {1'000, 2'200, 2'600});
    ASSERT_EQ(chain.depth(), 2'600);
    const Subtree tree = DunlinService::walkSubtree(root);
    // The root plus 2,600 folders below it.
    EXPECT_EQ(tree.size(), 2'601);
    ASSERT_EQ(tree[root].size(), 1);
    EXPECT_EQ(tree[root][0].bytes, 3 * chain.fileAllocated());
    // Each level adds two characters, so the last key is over 5,200 long, beyond the 4,096 that
    // Linux accepts in one path. The walk cannot get there by opening whole paths.
    QString bottom = root;
    for (int level = 0; level < 2'600; ++level)
        bottom += QStringLiteral("/d");
    ASSERT_TRUE(tree.contains(bottom));
    EXPECT_EQ(names(tree[bottom]), QStringList{QStringLiteral("file")});
}

TEST(DunlinServiceSubtree, EqualSizesKeepTheListingOrder)
{
    TempHome home;
    const QString root = home.mkdir(QStringLiteral("ties"));
    // The forty one-byte files take up equal space, so sorting by size has no reason to reorder
    // them.
    for (int i = 0; i < 40; ++i)
        home.write(QStringLiteral("ties/f%1").arg(i), "1");
    home.write(QStringLiteral("ties/larger"), QByteArray(9000, 'x'));
    // The listing is read after the last write, because adding a file can change the order in
    // which the file system returns names. The larger file is then moved to the front, where
    // sorting has to put it.
    QStringList expected = listingOrder(root);
    expected.removeOne(QStringLiteral("larger"));
    expected.prepend(QStringLiteral("larger"));
    EXPECT_EQ(names(DunlinService::walkSubtree(root)[root]), expected);
}

TEST(DunlinServiceSubtree, KeysTheStartAsGivenAndBuildsChildPathsWithOneSlash)
{
    TempHome home;
    const QString root = home.mkdir(QStringLiteral("slash"));
    home.write(QStringLiteral("slash/sub/file"), "1");
    // The key keeps the trailing slash because callers look up the path they passed in. Child
    // paths must not end up with a double slash from it.
    const Subtree tree = DunlinService::walkSubtree(root + QLatin1Char('/'));
    ASSERT_TRUE(tree.contains(root + QLatin1Char('/')));
    EXPECT_FALSE(tree.contains(root));
    ASSERT_EQ(tree[root + QLatin1Char('/')].size(), 1);
    EXPECT_EQ(tree[root + QLatin1Char('/')][0].path, root + QStringLiteral("/sub"));
    EXPECT_EQ(tree[root + QStringLiteral("/sub")][0].path, root + QStringLiteral("/sub/file"));
}

// A name is shown as QString::fromUtf8 reads it; its path keeps its bytes (RawName), so each path
// is its folder's path, "/" and the name's bytes, and names that are not UTF-8 never merge.
TEST(DunlinServiceSubtree, NamesAndPathsOfEveryKindOfName)
{
    TempHome home;
    const QString root = home.mkdir(QStringLiteral("names"));
    const QByteArray base = QFile::encodeName(root);
    // The three names starting with "cut" differ in their last byte, but all show the same
    // replacement character once read as UTF-8. The split before "e" keeps that letter from being
    // taken as part of the hex escape.
    const std::vector<QByteArray> raw = {"plain", "Gr\xc3\xbc\xc3\x9f" "e", "\xe6\x97\xa5\xe6\x9c\xac", "bad\xff",
                                         "cut\xc3", "cut\xfe", "cut\xff"};
    std::vector<std::unique_ptr<RawPath>> made;  // removes what a QString cannot name
    // True only when creating, writing and closing all worked; with a size of 0 the write returns
    // 0, which still matches.
    const auto touch = [](const QByteArray& path, qsizetype bytes) {
        const int fd = open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        const bool written = fd >= 0 && write(fd, QByteArray(bytes, 'x').constData(), size_t(bytes)) == bytes;
        return fd >= 0 && close(fd) == 0 && written;
    };
    // Each folder holds a file of its own name and a size of its own.
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const QByteArray& name = raw[i];
        made.push_back(std::make_unique<RawPath>(base + "/" + name));
        ASSERT_TRUE(touch(made.back()->c_str(), 0));
        made.push_back(std::make_unique<RawPath>(base + "/" + name + "-dir"));
        ASSERT_EQ(mkdir(made.back()->c_str(), 0700), 0);
        // Sizes run from 8,192 for the first name to 57,344 for the seventh, so two folders merged
        // under one key would show up as a wrong or repeated size.
        ASSERT_TRUE(touch(*made.back() + "/" + name.constData(), qsizetype(i + 1) * 8192));
    }
    const Subtree tree = DunlinService::walkSubtree(root);
    // Each of the seven names gives a file and a folder, so 14 children, while the root and the
    // seven folders make 8 keys.
    ASSERT_EQ(tree[root].size(), qsizetype(2 * raw.size()));
    EXPECT_EQ(tree.size(), qsizetype(1 + raw.size()));
    for (const auto& [folder, children] : tree.asKeyValueRange()) {
        for (const LensNode& node : children) {
            ASSERT_TRUE(node.path.startsWith(folder + QLatin1Char('/'))) << node.path.toStdString();
            const QString last = node.path.mid(folder.size() + 1);
            EXPECT_FALSE(last.contains(QLatin1Char('/')));
            // The last part of the path has to lead back to the bytes on disk, and reading those
            // as UTF-8 has to give the name shown.
            EXPECT_EQ(QString::fromUtf8(RawName::toBytes(last)), node.name);
            EXPECT_EQ(node.name.utf16()[node.name.size()], u'\0');
        }
    }
    QSet<qint64> sizes;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const QByteArray& name = raw[i];
        // The key is built with RawName, since fromUtf8 would give the same text for the three
        // "cut" folders.
        const QString key = root + QLatin1Char('/') + RawName::toText(name.toStdString()) + QStringLiteral("-dir");
        ASSERT_TRUE(tree.contains(key)) << name.toStdString();
        const QList<LensNode>& inside = tree[key];
        ASSERT_EQ(inside.size(), 1) << name.toStdString();
        EXPECT_EQ(inside[0].name, QString::fromUtf8(name)) << name.toStdString();
        EXPECT_EQ(RawName::toBytes(inside[0].path), base + "/" + name + "-dir/" + name);
        sizes << inside[0].bytes;
        // Looked up by path, because the shown name is not unique among these children.
        const auto dir = std::find_if(tree[root].begin(), tree[root].end(), [&](const LensNode& n) { return n.path == key; });
        ASSERT_NE(dir, tree[root].end());
        EXPECT_TRUE(dir->isDirectory);
        EXPECT_EQ(dir->bytes, inside[0].bytes) << "the folder's size is its own file's";
        EXPECT_EQ(dir->name, QString::fromUtf8(name + "-dir"));
    }
    EXPECT_EQ(sizes.size(), qsizetype(raw.size())) << "each folder lists its own file";
}

// A missing path and a plain file are no error: the start still gets its key, with nothing under
// it, so callers can look it up without checking first.
TEST(DunlinServiceSubtree, WhatIsNoFolderGivesOneEmptyEntry)
{
    TempHome home;
    const QString file = home.write(QStringLiteral("plain"), "1");
    for (const QString& path : {home.path(QStringLiteral("missing")), file}) {
        const Subtree tree = DunlinService::walkSubtree(path);
        EXPECT_EQ(tree.size(), 1);
        EXPECT_TRUE(tree.contains(path));
        EXPECT_TRUE(tree[path].isEmpty());
    }
}

TEST(DunlinServiceSubtree, AStartThatIsALinkToAFolderIsWalked)
{
    TempHome home;
    home.write(QStringLiteral("real/file"), "1");
    const QString link = home.path(QStringLiteral("alias"));
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("real")), link));
    // The start itself is followed when it is a link, unlike links met during the walk. Paths are
    // built on the link's name, not on the folder it leads to.
    const Subtree tree = DunlinService::walkSubtree(link);
    ASSERT_EQ(tree[link].size(), 1);
    EXPECT_EQ(tree[link][0].path, link + QStringLiteral("/file"));
}

TEST(DunlinServiceSubtree, AVolumeMountedInsideIsListedEmptyAndNotEntered)
{
    struct stat dev {}, pts {};
    // Equal device numbers mean that /dev/pts is no separate volume here, and there would be
    // nothing to test.
    if (stat("/dev", &dev) != 0 || stat("/dev/pts", &pts) != 0 || dev.st_dev == pts.st_dev)
        GTEST_SKIP() << "no volume mounted at /dev/pts here";
    const Subtree tree = DunlinService::walkSubtree(QStringLiteral("/dev"));
    const LensNode* node = find(tree[QStringLiteral("/dev")], QStringLiteral("pts"));
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->isDirectory);
    EXPECT_EQ(node->bytes, 0);
    // Unlike an unreadable folder, a mounted one gets no key, since the walk never tries to enter
    // it.
    EXPECT_FALSE(tree.contains(QStringLiteral("/dev/pts")));
}

// A bind mount of the walked folder inside itself: the walk must list the loop, not follow it.
TEST(DunlinServiceSubtree, ABindMountLoopingBackIsListedEmptyAndNotEntered)
{
    if (!MountNamespace::runsHere())
        return;
    TempHome home;
    const QString root = home.mkdir(QStringLiteral("looped"));
    home.write(QStringLiteral("looped/a/file"), QByteArray(5000, 'x'));
    MountNamespace::Mounts mounts;
    // A bind mount has the same device number as its source, so comparing devices alone would not
    // reveal this loop. The folder to mount on is made first, as an argument of the call.
    ASSERT_TRUE(mounts.bind(root, home.mkdir(QStringLiteral("looped/a/loop"))));
    const Subtree tree = DunlinService::walkSubtree(root);
    const QString a = root + QStringLiteral("/a");
    const LensNode* loop = find(tree[a], QStringLiteral("loop"));
    ASSERT_TRUE(loop);
    EXPECT_TRUE(loop->isDirectory);
    EXPECT_EQ(loop->bytes, 0);
    EXPECT_FALSE(tree.contains(a + QStringLiteral("/loop")));
    // The file is counted once, although it can be reached again through the loop.
    EXPECT_EQ(tree[root][0].bytes, allocatedSize(a + QStringLiteral("/file")));
}

// Root reads every folder, so the unreadable one is walked as a user the files do not belong to.
TEST(DunlinServiceSubtree, AnUnreadableFolderIsListedEmptyWithAnEmptyEntry)
{
    TempHome home;
    const QString root = home.mkdir(QStringLiteral("guarded"));
    home.write(QStringLiteral("guarded/locked/secret"), QByteArray(9000, 's'));
    home.write(QStringLiteral("guarded/open"), "1");
    // Lets a user other than the owner pass through the temporary home, so that the locked folder
    // is what stops the walk.
    QFile::setPermissions(home.root(), QFile::permissions(home.root()) | QFileDevice::ExeOther | QFileDevice::ReadOther);
    ASSERT_EQ(chmod(QFile::encodeName(root + QStringLiteral("/locked")).constData(), 0), 0);
    Inner inner;
    if (geteuid() == 0) {
        // exec puts the test program in the shell's place, so the status that comes back is the
        // program's own.
        inner = runInner({QStringLiteral("--user")}, QStringLiteral("exec \"$2\" \"$3\""),
                         QStringLiteral("DunlinServiceSubtree.InnerUnreadable"), root);
        if (!inner.ran)
            GTEST_SKIP() << "root reads every folder and no user namespace is available";
        EXPECT_EQ(inner.status, 0) << inner.output.toStdString();
        // A status of 0 is not enough, since googletest also exits with 0 when the filter matches
        // nothing or the inner test is skipped. The text proves that one test ran and passed.
        EXPECT_TRUE(inner.output.contains("[  PASSED  ] 1 test")) << inner.output.toStdString();
    } else {
        expectLockedListedEmpty(root);
    }
    // Gives the owner access again, so the folder's contents can be deleted with the rest of the
    // home.
    chmod(QFile::encodeName(root + QStringLiteral("/locked")).constData(), 0700);
}

TEST(DunlinServiceSubtree, InnerUnreadable)
{
    const QString root = innerRoot();
    // In an ordinary run no root has been handed over, so there is no prepared tree to check.
    if (root.isEmpty())
        GTEST_SKIP() << "runs inside AnUnreadableFolderIsListedEmptyWithAnEmptyEntry";
    expectLockedListedEmpty(root);
}

TEST(DunlinServiceSubtree, LensNodeJsonOmitsAnEmptyDateAndNeedsTheRest)
{
    const LensNode dated{QStringLiteral("a"), QStringLiteral("/x/a"), true, 42,
                         QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC)};
    const LensNode plain{QStringLiteral("b"), QStringLiteral("/x/b"), false, 7, std::nullopt};
    EXPECT_EQ(nlohmann::json(dated).get<LensNode>(), dated);
    // No date means no key at all, rather than a null, and decoding such an object gives the empty
    // date back.
    EXPECT_FALSE(nlohmann::json(plain).contains("modified"));
    EXPECT_EQ(nlohmann::json(plain).get<LensNode>(), plain);
    // These four keys are required, and without any one of them nothing is decoded. The date is
    // the one field that may be missing.
    for (const char* key : {"name", "path", "isDirectory", "bytes"}) {
        nlohmann::json missing = plain;
        missing.erase(key);
        EXPECT_FALSE(Json::decode<LensNode>(missing)) << key;
    }
}
