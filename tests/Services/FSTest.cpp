/*
 * Checks how FS measures a folder tree and how it turns paths into text for display. The measuring
 * tests build a small tree in a temporary home and compare the count and size from FS::measure
 * with allocatedSize of one file, so no block size is written down here. The path tests are tables
 * of input and expected text, and their main concern is where the home folder ends and a sibling
 * with a longer name begins.
 */
#include "Services/FS.h"
#include "Services/AllocatedSize.h"
#include "Support/TempHome.h"
#include "Support/Unprivileged.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Five visible regular files of one byte each, plus entries that must not count.
struct Tree {
    explicit Tree(const TempHome& home)
        : root(home.mkdir(QStringLiteral("tree")))
    {
        // The last two lie inside folders with package endings; the upper-case FRAMEWORK makes the
        // package check prove that it ignores case.
        for (const char* file : {"a", "b", "sub/c", "pkg.app/Contents/x", "Tools.FRAMEWORK/y"})
            home.write(QStringLiteral("tree/") + QLatin1String(file), "1");
        home.write(QStringLiteral("tree/.hidden"), "1");
        home.write(QStringLiteral("tree/.cache/d"), "1");
        home.write(QStringLiteral("tree/sub/.e"), "1");
        // Following the links would count a and sub/c twice, so the expected five also shows that
        // links are passed over.
        QFile::link(root + QStringLiteral("/a"), root + QStringLiteral("/link-to-file"));
        QFile::link(root + QStringLiteral("/sub"), root + QStringLiteral("/link-to-folder"));
        one = allocatedSize(root + QStringLiteral("/a"));
    }
    QString root;
    // Allocated bytes of one file holding a single byte. All five files are alike, so n counted
    // files must add up to n times this.
    qint64 one = 0;
};

}  // namespace

TEST(FS, MeasureCountsVisibleRegularFilesUpToTheLimit)
{
    TempHome home;
    const Tree tree(home);
    // With a zero here the size checks below would compare 0 with 0 and prove nothing.
    ASSERT_GT(tree.one, 0);
    // Skipping packages drops pkg.app/Contents/x and Tools.FRAMEWORK/y, hence 5 - 2 = 3. The
    // limits 5 and 4 sit on both sides of the exact file count, and a limit of 0 measures nothing.
    const struct {
        bool skipPackages;
        qsizetype maxFiles;
        qsizetype expectedCount;
    } cases[] = {
        {false, 1000, 5}, {true, 1000, 3}, {false, 5, 5}, {false, 4, 4}, {false, 1, 1}, {false, 0, 0},
    };
    for (const auto& c : cases) {
        const FS::Measurement m = FS::measure(tree.root, c.skipPackages, c.maxFiles);
        EXPECT_EQ(m.count, c.expectedCount) << c.skipPackages << " " << c.maxFiles;
        EXPECT_EQ(m.size, c.expectedCount * tree.one) << c.skipPackages << " " << c.maxFiles;
    }
}

TEST(FS, MeasureOfWhatIsNoReadableFolderIsZero)
{
    TempHome home;
    const Tree tree(home);
    // A missing path, a plain file, a link to a folder and an empty path give zero alike; a link
    // is not followed even when it is the starting point.
    for (const QString& path : {home.path(QStringLiteral("missing")), tree.root + QStringLiteral("/a"),
                                tree.root + QStringLiteral("/link-to-folder"), QString()})
        EXPECT_EQ(FS::measure(path, false, 100), (FS::Measurement{0, 0})) << path.toStdString();
}

TEST(FS, MeasureSkipsAFolderItCannotRead)
{
    TempHome home;
    const Tree tree(home);
    const QString locked = home.mkdir(QStringLiteral("tree/locked"));
    home.write(QStringLiteral("tree/locked/f"), "1");
    chmod(QFile::encodeName(locked).constData(), 0);
    // Root reads folders whatever their mode, so the check has to run as an ordinary user. The
    // count stays at 5 rather than 6: the locked folder is left out and the rest is still
    // measured.
    runAsUnprivilegedUser(home, [&] {
        EXPECT_EQ(FS::measure(tree.root, false, 100).count, 5);
        EXPECT_EQ(FS::measure(locked, false, 100), (FS::Measurement{0, 0}));
    });
    // Without its permissions back, an ordinary user could not empty this folder when the
    // temporary home is cleared away.
    chmod(QFile::encodeName(locked).constData(), 0700);
}

TEST(FS, MeasureTakesTheAllocatedSize)
{
    TempHome home;
    const QString sparse = home.write(QStringLiteral("s/sparse"));
    // Growing a file with truncate writes no data, so its length becomes 50,000,000 bytes while
    // few or no blocks are allocated.
    ASSERT_EQ(truncate(QFile::encodeName(sparse).constData(), 50'000'000), 0);
    home.write(QStringLiteral("s/empty"));
    const FS::Measurement m = FS::measure(home.path(QStringLiteral("s")), false, 10);
    EXPECT_EQ(m.count, 2);
    // The empty file counts as a file but adds nothing to the size.
    EXPECT_EQ(m.size, allocatedSize(sparse));
    EXPECT_LT(m.size, 50'000'000);
}

TEST(FS, DisplayPathWritesTheHomeFolderAsTilde)
{
    TempHome home;
    // The last two paths begin with the text of the home folder but name siblings of it, so a bare
    // prefix comparison would wrongly shorten them.
    const struct {
        QString path;
        QString expected;
    } cases[] = {
        {home.home(), QStringLiteral("~")},
        {home.path(QStringLiteral("Documents/a.txt")), QStringLiteral("~/Documents/a.txt")},
        {QStringLiteral("/Applications"), QStringLiteral("/Applications")},
        {home.home() + QStringLiteral("2/x"), home.home() + QStringLiteral("2/x")},
        {home.home() + QStringLiteral("x"), home.home() + QStringLiteral("x")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FS::displayPath(c.path), c.expected);
}

// The form for long lists, given the home folder, writes the same; the root as home covers all.
TEST(FS, DisplayPathAgainstAGivenHome)
{
    // A trailing slash survives as "~/". With "/" as home, the home itself ends in the separator,
    // yet "/etc/x" must keep its slash and become "~/etc/x".
    const struct {
        QString path;
        QString home;
        QString expected;
    } cases[] = {
        {"/home/ann", "/home/ann", "~"},
        {"/home/ann/", "/home/ann", "~/"},
        {"/home/ann/a/b", "/home/ann", "~/a/b"},
        {"/home/ann2/a", "/home/ann", "/home/ann2/a"},
        {"/home/an", "/home/ann", "/home/an"},
        {"/", "/", "~"},
        {"/etc/x", "/", "~/etc/x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FS::displayPath(c.path, c.home), c.expected) << c.path.toStdString();
}

TEST(FS, RelativeFolderJoinsTheFoldersUnderHome)
{
    TempHome home;
    // A file directly in the home has no folder to name, so the text is empty. Doubled slashes
    // leave no empty part between the joined names, and outside the home the plain absolute folder
    // is given, down to "/" for a file in the root.
    const struct {
        QString path;
        QString expected;
    } cases[] = {
        {home.path(QStringLiteral("a.txt")), QString()},
        {home.path(QStringLiteral("Documents/Work/a.txt")), QStringLiteral("Documents / Work")},
        {home.path(QStringLiteral("Documents//Work/a.txt")), QStringLiteral("Documents / Work")},
        {QStringLiteral("/srv/data/a.txt"), QStringLiteral("/srv/data")},
        {QStringLiteral("/a.txt"), QStringLiteral("/")},
        {home.home() + QStringLiteral("2/x/a.txt"), home.home() + QStringLiteral("2/x")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FS::relativeFolder(c.path), c.expected) << c.path.toStdString();
}
