/*
 * Walks small trees built for each test and compares the reported entries with the expected ones:
 * hidden files, links, packages, early stops, and the limits of size and depth. Most tests go
 * through a helper that turns a walk into a set of paths relative to the root. The last two mount
 * file systems, and end without checking anything where mount namespaces are not available.
 */
#include "Platform/FileWalker.h"
#include "Support/DeepChain.h"
#include "Support/MountNamespace.h"
#include "Support/TempHome.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>

namespace {

// Collects the path of each entry with the root cut off. Trailing slashes are removed from the
// root first, so "t//" and "t" give the same result, though a lone "/" is kept. A path that does
// not start with the root stays whole and so shows up in the comparison. Being a set, the result
// ignores order and hides repeats. Without a step function the walk goes on to the end.
std::set<std::string> walked(const QString& root, const FileWalker::Options& options,
                             const std::function<FileWalker::Step(const FileWalker::Entry&)>& step = {})
{
    std::set<std::string> paths;
    std::string prefix = root.toStdString();
    while (prefix.size() > 1 && prefix.back() == '/')
        prefix.pop_back();
    FileWalker::walk(root, options, [&](const FileWalker::Entry& entry) {
        std::string path(entry.path);
        paths.insert(path.substr(path.find(prefix) == 0 ? prefix.size() : 0));
        return step ? step(entry) : FileWalker::Step::proceed;
    });
    return paths;
}

}  // namespace

TEST(FileWalker, ReportsEveryEntryWithItsPathAndFollowsNoLink)
{
    TempHome home;
    home.write(QStringLiteral("t/a"));
    home.write(QStringLiteral("t/d/b"));
    home.write(QStringLiteral("t/.h/c"));
    QFile::link(home.path(QStringLiteral("t/d")), home.path(QStringLiteral("t/l")));
    const QString root = home.path(QStringLiteral("t"));
    // By default a hidden folder is left out together with its contents. The link is reported as
    // an entry, but "/l/b" is absent because it is not entered.
    EXPECT_EQ(walked(root, {}), (std::set<std::string>{"/a", "/d", "/d/b", "/l"}));
    EXPECT_EQ(walked(root + QStringLiteral("//"), {}), (std::set<std::string>{"/a", "/d", "/d/b", "/l"}));
    EXPECT_EQ(walked(root, {.skipHidden = false}), (std::set<std::string>{"/a", "/d", "/d/b", "/l", "/.h", "/.h/c"}));
}

TEST(FileWalker, StepsSkipAFolderOrStopTheWalk)
{
    TempHome home;
    home.write(QStringLiteral("t/d/e/f/deep"));
    const QString root = home.path(QStringLiteral("t"));
    const auto skip = walked(root, {}, [](const FileWalker::Entry& entry) {
        return entry.name == "e" ? FileWalker::Step::skipContents : FileWalker::Step::proceed;
    });
    // The skipped folder itself is still reported; only what lies below it is missing.
    EXPECT_EQ(skip, (std::set<std::string>{"/d", "/d/e"}));
    int visits = 0;
    FileWalker::walk(root, {}, [&](const FileWalker::Entry& entry) {
        ++visits;
        // The tree is a single chain, so the visit number equals the depth: d is 1, e is 2 and f
        // is 3. Stopping at f means that the file inside it is never seen.
        EXPECT_EQ(entry.depth, visits);
        return entry.depth == 3 ? FileWalker::Step::stop : FileWalker::Step::proceed;
    });
    EXPECT_EQ(visits, 3);
}

TEST(FileWalker, PackagesAreFoldersWithABundleExtension)
{
    const struct {
        const char* name;
        // The extension is matched without regard to case, must be the last one, and needs a name
        // in front of it, so ".app" is just a hidden name.
        bool expected;
    } cases[] = {{"Mail.app", true}, {"Tools.FRAMEWORK", true}, {"x.photoslibrary", true}, {"app", false},
                 {".app", false},    {"notes.txt", false},      {"Mail.app.zip", false}};
    for (const auto& c : cases)
        EXPECT_EQ(FileWalker::isPackageName(c.name), c.expected) << c.name;

    TempHome home;
    home.write(QStringLiteral("t/Mail.app/Contents/bin"));
    const QString root = home.path(QStringLiteral("t"));
    EXPECT_EQ(walked(root, {.skipPackageContents = true}), (std::set<std::string>{"/Mail.app"}));
}

TEST(FileWalker, TheRootFolderJoinsWithoutADoubleSlash)
{
    std::string first;
    // A walk that the callback stops still returns true. The last slash of the first path must be
    // at position 0, which a result such as "//bin" would fail.
    EXPECT_TRUE(FileWalker::walk(QStringLiteral("/"), {}, [&](const FileWalker::Entry& entry) {
        first = entry.path;
        return FileWalker::Step::stop;
    }));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.rfind('/'), 0u);
}

TEST(FileWalker, AllocatedSizeStopsAtTheLimit)
{
    const struct {
        blkcnt_t blocks;
        qint64 expected;
    } cases[] = {
        {0, 0},
        {-1, 0},
        {8, 4096},
        {std::numeric_limits<qint64>::max() / 512, std::numeric_limits<qint64>::max() / 512 * 512},
        {std::numeric_limits<qint64>::max() / 512 + 1, std::numeric_limits<qint64>::max()},
        {std::numeric_limits<blkcnt_t>::max(), std::numeric_limits<qint64>::max()},
    };
    for (const auto& c : cases) {
        struct stat info {};
        info.st_blocks = c.blocks;
        EXPECT_EQ(FileWalker::allocatedSize(info), c.expected) << c.blocks;
    }
}

// Each level once held a call frame and a buffer of its own, so a deep enough tree overflowed
// the stack; now the depth costs neither. On a tmpfs, where such a tree is quick to make and drop.
TEST(FileWalker, ADeepChainIsWalkedToItsBottom)
{
    if (!MountNamespace::runsHere())
        return;
    TempHome home;
    // Declared after home, so it is destroyed before home is.
    MountNamespace::Mounts mounts;
    ASSERT_TRUE(mounts.tmpfs(home.mkdir(QStringLiteral("t")), "64m"));
    const DeepChain chain(home.path(QStringLiteral("t")), 10'000, {1'000, 5'000, 10'000}, 4096);
    ASSERT_EQ(chain.depth(), 10'000);
    int files = 0;
    int deepest = 0;
    std::size_t longest = 0;
    EXPECT_TRUE(FileWalker::walk(home.path(QStringLiteral("t")), {}, [&](const FileWalker::Entry& entry) {
        files += S_ISREG(entry.info.st_mode) ? 1 : 0;
        deepest = std::max(deepest, entry.depth);
        longest = std::max(longest, entry.path.size());
        return FileWalker::Step::proceed;
    }));
    EXPECT_EQ(files, 3);
    // The deepest file lies inside folder 10,000 and is therefore at depth 10,001.
    EXPECT_EQ(deepest, 10'001);
    // Each level adds a slash and at least one character, so 10,000 levels exceed 20,000 bytes.
    // That is far beyond the 4096-byte path limit of Linux, so such a folder cannot be opened by
    // its full path.
    EXPECT_GT(longest, std::size_t(20'000));
}

// A bind mount of the root inside it, and a tmpfs: both are reported, neither is entered.
TEST(FileWalker, StaysOnItsFileSystemAndEntersEachFolderOnce)
{
    if (!MountNamespace::runsHere())
        return;
    TempHome home;
    const QString root = home.mkdir(QStringLiteral("t"));
    home.write(QStringLiteral("t/a.bin"), "a");
    home.write(QStringLiteral("t/sub/b.bin"), "b");
    home.mkdir(QStringLiteral("t/sub/loop"));
    home.mkdir(QStringLiteral("t/memory"));
    MountNamespace::Mounts mounts;
    // The bind mount has the same device number as the root, so comparing devices alone would let
    // the walk go round in circles; the folder itself has to be recognised as already entered.
    ASSERT_TRUE(mounts.bind(root, home.path(QStringLiteral("t/sub/loop"))));
    ASSERT_TRUE(mounts.tmpfs(home.path(QStringLiteral("t/memory"))));
    // Written after the mount, so the file lies on the tmpfs. Its absence from the result shows
    // that the walk did not cross into it.
    home.write(QStringLiteral("t/memory/c.bin"), "c");
    EXPECT_EQ(walked(root, {}), (std::set<std::string>{"/a.bin", "/sub", "/sub/b.bin", "/sub/loop", "/memory"}));
}
