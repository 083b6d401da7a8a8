/*
 * Checks the dialog text, detail rows and paths that CleanupConfirm::content builds from the junk
 * items about to go to the Trash. Tests write their items as short rows, a helper turns those into
 * real JunkItems under a temporary home, and the finished content is compared field by field. The
 * home is created before the items because the expected paths are shortened to ~ against it.
 */
#include "Support/QtPrinters.h"
#include "Support/TempHome.h"
#include "Pages/Cleanup/CleanupConfirm.h"

#include <QDir>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A plain aggregate, so the tables below fill it by position: category, path, size.
struct Given {
    QString category;
    QString path;  // relative paths go under the temporary home
    qint64 size;
};

QList<JunkItem> itemsOf(const TempHome& home, const QList<Given>& givens)
{
    QList<JunkItem> items;
    for (const Given& s : givens) {
        // An absolute path is kept as it is, which lets a case put an item outside the home, such
        // as /opt/build/out.
        const QString path = QDir::isAbsolutePath(s.path) ? s.path : home.home() + QLatin1Char('/') + s.path;
        // The name is the last part of the path, so .cache/a is named "a".
        items << JunkItem{.path = QUrl::fromLocalFile(path), .name = path.section(QLatin1Char('/'), -1),
                          .category = s.category, .sizeBytes = s.size};
    }
    return items;
}

// These are keys rather than shown text: "User essentials" is expected as "User caches & logs",
// while the other two read the same in both.
const QString userEssentials = QStringLiteral("User essentials");
const QString browsers = QStringLiteral("Browsers");
const QString devTools = QStringLiteral("Developer tools");

}  // namespace

TEST(CleanupConfirm, EmptyListAsksForASelectionAndRemovesNothing)
{
    const ZestConfirmContent content = CleanupConfirm::content({});
    EXPECT_EQ(content.title, "Nothing selected");
    EXPECT_EQ(content.message, "Tick at least one item to clean.");
    EXPECT_EQ(content.confirmLabel, "OK");
    EXPECT_EQ(content.confirmSymbol, "trash");
    // With no items there is nothing to remove, so the button is a plain OK.
    EXPECT_FALSE(content.destructive);
    EXPECT_EQ(content.cancelLabel, "Cancel");
    EXPECT_THAT(content.details, IsEmpty());
    EXPECT_THAT(content.paths, IsEmpty());
}

TEST(CleanupConfirm, TitleBreakdownAndPathsFollowTheItems)
{
    TempHome home;
    // Sizes use decimal units. In the third case 5,000 + 3 × 300 bytes makes 5.9 KB; the two
    // Browsers items add up to 600 B and so come before the single item of 300 B.
    const struct {
        const char* name;
        QList<Given> items;
        QString title;
        QString what;
        QStringList paths;
    } cases[] = {
        {"one category, paths largest first",
         {{userEssentials, ".cache/a", 1'500'000}, {userEssentials, ".cache/b", 2'000'000}, {userEssentials, ".cache/c", 500'000}},
         "Clean 4.0 MB from 3 locations?",
         "User caches & logs — 3 items, 4.0 MB",
         {"~/.cache/b", "~/.cache/a", "~/.cache/c"}},
        {"sizes adding up to nothing",
         {{browsers, ".cache/x", 0}, {browsers, ".cache/y", 0}},
         "Clean 0 B from 2 locations?",
         "Browsers — 2 items, 0 B",
         {"~/.cache/x", "~/.cache/y"}},
        {"three categories, most bytes first, equal sizes keep their order, outside paths whole",
         {{browsers, ".cache/b1", 300}, {devTools, "/opt/build/out", 5'000}, {userEssentials, ".cache/u1", 300},
          {browsers, ".cache/b2", 300}},
         "Clean 5.9 KB from 4 locations?",
         "Developer tools — 1 item, 5.0 KB\nBrowsers — 2 items, 600 B\nUser caches & logs — 1 item, 300 B",
         {"/opt/build/out", "~/.cache/b1", "~/.cache/u1", "~/.cache/b2"}},
        {"an unknown section is listed under its own title",
         {{"Strange section", ".cache/s", 2'000}},
         "Clean 2.0 KB from 1 location?",
         "Strange section — 1 item, 2.0 KB",
         {"~/.cache/s"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ZestConfirmContent content = CleanupConfirm::content(itemsOf(home, c.items));
        EXPECT_EQ(content.title, c.title);
        EXPECT_EQ(content.message, "These move to the Trash, so you can put anything back if you change your mind.");
        EXPECT_EQ(content.confirmLabel, "Move to Trash");
        EXPECT_EQ(content.confirmSymbol, "trash");
        EXPECT_TRUE(content.destructive);
        EXPECT_EQ(content.cancelLabel, "Cancel");
        // Stops here on a wrong count, because the next lines index both details.
        ASSERT_EQ(content.details.size(), 2);
        EXPECT_EQ(content.details[0].label, "What");
        EXPECT_EQ(content.details[0].text, c.what);
        EXPECT_EQ(content.details[1].label, "Recovery");
        EXPECT_THAT(content.details[1].text.toStdString(), ::testing::StartsWith("Everything is recoverable from the Trash"));
        EXPECT_EQ(content.paths, c.paths);
    }
}

TEST(CleanupConfirm, ListsEveryPathAndSumsWithoutOverflow)
{
    TempHome home;
    QList<Given> many;
    for (int i = 0; i < 20; ++i)
        many << Given{userEssentials, QStringLiteral(".cache/%1").arg(i), 10};
    // The list of paths is not cut short, however many items there are.
    EXPECT_EQ(CleanupConfirm::content(itemsOf(home, many)).paths.size(), 20);

    // A plain sum would pass the largest qint64 and turn negative. The total stays at the limit
    // instead, 9,223,372,036,854,775,807 bytes, which reads as 9223372.0 TB.
    const auto huge = CleanupConfirm::content(
        itemsOf(home, {{userEssentials, ".cache/a", std::numeric_limits<qint64>::max()}, {userEssentials, ".cache/b", 1'000}}));
    EXPECT_EQ(huge.title, "Clean 9223372.0 TB from 2 locations?");
}

TEST(CleanupConfirm, EachBuildHasFreshDetailIdentifiers)
{
    TempHome home;
    const auto items = itemsOf(home, {{userEssentials, ".cache/a", 1}});
    const ZestConfirmContent first = CleanupConfirm::content(items);
    const ZestConfirmContent second = CleanupConfirm::content(items);
    EXPECT_EQ(first.title, second.title);
    EXPECT_EQ(first.paths, second.paths);
    ASSERT_EQ(first.details.size(), second.details.size());
    for (qsizetype i = 0; i < first.details.size(); ++i) {
        EXPECT_EQ(first.details[i].text, second.details[i].text);
        // The same items give the same text but new ids, so two builds can be told apart.
        EXPECT_NE(first.details[i].id, second.details[i].id);
    }
}
