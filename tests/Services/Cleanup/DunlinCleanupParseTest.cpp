/*
 * Feeds clean lists to DunlinCleanup::parse and checks which items it offers, in which category
 * and order, and with what size and count. CleanList writes the home folder into the lines, calls
 * the parser and flattens its categories into rows of Offered that compare as a whole. Paths are
 * judged against the disk, so a test first creates the files it expects to be offered. The tests
 * go from the syntax of a line to the rules between paths: folders that cover their contents,
 * exclusions, links and the home folder.
 */
#include "Platform/Defaults.h"
#include "Services/Cleanup/DunlinCleanup.h"
#include "Support/TempHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// One offered item as a flat row. The defaulted comparison covers all four fields, so a test can
// compare a vector of rows and thereby the order too.
struct Offered {
    QString category;
    QString path;  // relative to the home folder
    qint64 size;
    qint64 count;
    bool operator==(const Offered&) const = default;
};

// Stands in the same namespace as Offered so that GoogleTest finds it and prints a readable row
// when a comparison fails.
void PrintTo(const Offered& o, std::ostream* os)
{
    *os << '{' << o.category.toStdString() << ", " << o.path.toStdString() << ", " << o.size << ", " << o.count << '}';
}

// Lines with "~" standing for the temporary home; the listed files are made with some content.
class CleanList {
public:
    // Keeps a reference, so the home must outlive this object.
    explicit CleanList(const TempHome& home) : m_home(home) {}

    // Each "~" in the lines is replaced, not just a leading one, so a test can't use that
    // character in a file name. Exclusions are passed on unchanged and need absolute paths.
    std::vector<Offered> parse(const QStringList& lines, const QStringList& exclusions = {}) const
    {
        QString text = lines.join(QLatin1Char('\n'));
        text.replace(QLatin1Char('~'), m_home.home());
        std::vector<Offered> offered;
        for (const auto& category : DunlinCleanup::parse(text, ExclusionStore::Snapshot(exclusions))) {
            for (const auto& item : category.items) {
                // These three expectations hold for any item the parser offers, so they are
                // checked here for each test instead of being part of the rows.
                EXPECT_EQ(item.category, category.id);
                EXPECT_TRUE(item.sizeKnown);
                EXPECT_EQ(item.name, QFileInfo(item.path.toLocalFile()).fileName());
                offered.push_back({category.id, QDir(m_home.home()).relativeFilePath(item.path.toLocalFile()), item.sizeBytes,
                                   item.fileCount});
            }
        }
        return offered;
    }

    // Each file holds a single byte, which shows that the sizes in the expected rows come from the
    // list and not from the disk.
    void files(const QStringList& relatives) const
    {
        for (const auto& relative : relatives)
            m_home.write(relative, "x");
    }

private:
    const TempHome& m_home;
};

}  // namespace

class DunlinCleanupParse : public testing::Test {
protected:
    TempHome home;
    // Declared after home, because it is built from it and refers to it until the fixture is
    // destroyed.
    CleanList list{home};
};

TEST_F(DunlinCleanupParse, EmptyOrUnrecognisableTextGivesNothing)
{
    list.files({".cache/a"});
    EXPECT_TRUE(list.parse({}).empty());
    // The third line names an existing file, but its leading space keeps it from being read as an
    // entry. A header alone gives no category either.
    EXPECT_TRUE(list.parse({"", "Scanning\u2026", " ~/.cache/a  # 5KB", "=== System ==="}).empty());
}

TEST_F(DunlinCleanupParse, SectionsAndEntries)
{
    list.files({".cache/first", ".cache/twice", ".cache/odd  # name", ".cache/50%off #2?", ".cache/empty-title", ".cache/big", ".cache/small",
                ".cache/dots/c"});
    // An entry before the first header goes to "Uncategorized", and "=== ===" opens a section with
    // an empty name. The second listing of twice is dropped. In "odd  # name  # 4KB" the last
    // separator counts, so the earlier one stays part of the file name. The path with ".." and "."
    // is normalised before it is looked up.
    const auto offered = list.parse({
        "~/.cache/first  # 2KB",
        "=== System ===",
        "~/.cache/twice  # 3KB",
        "~/.cache/small  # 1.2345KB, 0 items",
        "~/.cache/big  # 1.5GB, 12 items",
        "~/.cache/x/../dots/./c  # 7B,  , 4 dirs",
        "=== App caches ===",
        "~/.cache/twice  # 9KB",
        "~/.cache/odd  # name  # 4KB",
        "~/.cache/50%off #2?  # 5KB",
        "=== ===",
        "~/.cache/empty-title  # 1KB",
    });
    // Larger items come first within a category, and the categories do not follow the order of the
    // text. Units are decimal: 1.2345KB is 1234.5 bytes and comes out as 1234. A count of 0 or a
    // missing one becomes 1, and the blank field before "4 dirs" is passed over.
    const std::vector<Offered> expected{
        {"App caches", ".cache/50%off #2?", 5000, 1},
        {"App caches", ".cache/odd  # name", 4000, 1},
        {"System", ".cache/big", 1'500'000'000, 12},
        {"System", ".cache/twice", 3000, 1},
        {"System", ".cache/small", 1234, 1},
        {"System", ".cache/dots/c", 7, 4},
        {"", ".cache/empty-title", 1000, 1},
        {"Uncategorized", ".cache/first", 2000, 1},
    };
    EXPECT_EQ(offered, expected);
}

TEST_F(DunlinCleanupParse, SizeAndCountFields)
{
    struct Case {
        const char* metadata;
        std::optional<qint64> size;  // nothing: not offered
        // Not looked at when size is empty; those rows hold 0.
        qint64 count;
    };
    // Fields are split at commas and trimmed, and empty ones are dropped before the first is taken
    // as the size, which is why ",,2KB" works. The unit must follow the number directly and in
    // capitals.
    const Case cases[] = {
        {"1.5GB, 12 items", 1'500'000'000, 12},
        {" \t2KB\t,3 items", 2000, 3},
        {"2KB, x items, 5 items", 2000, 1},   // the first count field decides
        {"2KB, 5 dirs, 7 items", 2000, 5},
        {"2KB, -3 items", 2000, 1},
        {"2KB, note", 2000, 1},
        {",,2KB", 2000, 1},
        {"12 items, 2KB", std::nullopt, 0},    // the size must be the first field
        {"1.5 GB", std::nullopt, 0},
        {"1.5gb", std::nullopt, 0},
        {"0B", std::nullopt, 0},
        {"-5KB", std::nullopt, 0},
        {"", std::nullopt, 0},
        {"1e30TB", std::nullopt, 0},           // does not fit: no size
    };
    list.files({".cache/item"});
    for (const auto& c : cases) {
        const auto offered = list.parse({QStringLiteral("~/.cache/item  # ") + QString::fromUtf8(c.metadata)});
        if (!c.size) {
            EXPECT_TRUE(offered.empty()) << c.metadata;
            continue;
        }
        ASSERT_EQ(offered.size(), 1u) << c.metadata;
        EXPECT_EQ(offered[0].size, *c.size) << c.metadata;
        EXPECT_EQ(offered[0].count, c.count) << c.metadata;
    }
}

TEST_F(DunlinCleanupParse, LinesWithoutSeparatorAreSkipped)
{
    list.files({".cache/a", ".cache/b"});
    // The separator is two spaces before the "#". The first two lines, with one space and with a
    // tab, would name an existing file but are skipped.
    const auto offered = list.parse({"~/.cache/a # 5KB", "~/.cache/a\t# 5KB", "~/.cache/b  # 5KB"});
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].path, QStringLiteral(".cache/b"));
}

TEST_F(DunlinCleanupParse, AFolderCoversItsContentsOnlyWhenOffered)
{
    list.files({".cache/app/blob", ".cache/app/keep.db", ".cache/app/.git/HEAD", ".cache/config/blob",
                "Downloads/setup.bin"});
    struct Case {
        const char* what;
        QStringList lines;
        QStringList exclusions;
        std::vector<Offered> expected;
    };
    // Exclusions need the full path, since "~" is replaced in the lines alone.
    const QString cache = home.path(".cache");
    // A folder that is offered absorbs what lies below it and keeps its own size: 5KB stays 5000
    // and the 1KB inside is not added. The first case lists the file before its folder, so the
    // result can't depend on the order of the lines. A folder refused for its missing size or its
    // name covers nothing, while an excluded one takes its contents along.
    const Case cases[] = {
        {"folder offered, file inside dropped",
         {"~/.cache/app/blob  # 1KB", "~/.cache/app  # 5KB"},
         {},
         {{"Uncategorized", ".cache/app", 5000, 1}}},
        {"folder sizeless: the file is judged alone",
         {"~/.cache/app  # ?", "~/.cache/app/blob  # 1KB"},
         {},
         {{"Uncategorized", ".cache/app/blob", 1000, 1}}},
        {"folder excluded: its file is excluded too",
         {"~/.cache/app  # 5KB", "~/.cache/app/blob  # 1KB"},
         {cache + "/app"},
         {}},
        {"folder protected by its name: the file is judged alone",
         {"~/.cache/config  # 5KB", "~/.cache/config/blob  # 1KB"},
         {},
         {{"Uncategorized", ".cache/config/blob", 1000, 1}}},
        {"folder gone: nothing",
         {"~/.cache/gone  # 5KB", "~/.cache/gone/blob  # 1KB"},
         {},
         {}},
        {"protected and personal items are never offered",
         {"~/.cache/app/keep.db  # 1KB", "~/Downloads/setup.bin  # 1KB", "~/Downloads  # 9KB", "~/.cache/app/.git  # 1KB"},
         {},
         {}},
        {"an exclusion is matched by whole components",
         {"~/.cache/app/blob  # 1KB"},
         {cache + "/ap"},
         {{"Uncategorized", ".cache/app/blob", 1000, 1}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.parse(c.lines, c.exclusions), c.expected) << c.what;
}

TEST_F(DunlinCleanupParse, ItemsReachedThroughALinkedFolderAreNotOffered)
{
    list.files({"Documents/private.txt", ".cache/real"});
    // One link leads to a folder and the other to a file. The entry for alias names the link
    // itself, so it is offered under its own path and not under that of its target.
    ASSERT_TRUE(QFile::link(home.path("Documents"), home.path(".cache/docs")));
    ASSERT_TRUE(QFile::link(home.path(".cache/real"), home.path(".cache/alias")));
    const auto offered = list.parse({"~/.cache/docs/private.txt  # 1KB", "~/.cache/alias  # 1KB"});
    // The link itself may go; what lies behind a linked folder may not.
    const std::vector<Offered> expected{{"Uncategorized", ".cache/alias", 1000, 1}};
    EXPECT_EQ(offered, expected);
}

TEST_F(DunlinCleanupParse, TheHomeFolderAndWhatHoldsItAreNeverJunk)
{
    list.files({".cache/a"});
    const QString parent = QFileInfo(home.home()).absolutePath();
    // Each of the first four entries lies above .cache/a. Had one been offered, it would have
    // covered that file, so the surviving row also shows that a refused folder hides nothing.
    const auto offered = list.parse({"/  # 9GB", parent.toUtf8() + "  # 9GB", "~  # 9GB", "~/  # 9GB", "~/.cache/a  # 1KB"});
    const std::vector<Offered> expected{{"Uncategorized", ".cache/a", 1000, 1}};
    EXPECT_EQ(offered, expected);
}

TEST_F(DunlinCleanupParse, ComponentOrderPutsAFolderBeforeItsContents)
{
    // "app-x" sorts before "app/…" by text, but "app" is a whole component and comes first.
    list.files({".cache/app/x", ".cache/app-x"});
    // By text, "app-x" falls between "app" and "app/x" because "-" sorts before "/". A pass that
    // compares neighbours would then miss that app covers app/x. The sizes are equal, so they
    // can't decide the order.
    const auto offered = list.parse({"~/.cache/app-x  # 1KB", "~/.cache/app/x  # 1KB", "~/.cache/app  # 1KB"});
    const std::vector<Offered> expected{{"Uncategorized", ".cache/app", 1000, 1},
                                        {"Uncategorized", ".cache/app-x", 1000, 1}};
    EXPECT_EQ(offered, expected);
}
