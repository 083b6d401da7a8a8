/*
 * Checks how scan results become the panel's list: MenuBarJunk::from() takes the categories and
 * the paths already cleaned, lists the items of preselected sections and holds the others back for
 * review, counted and summed apart. Each section belongs to one of two tabs, and a tab exists when
 * it has listed or held-back items. The last test covers the tab names and the item ids that carry
 * a path.
 */
#include "MenuBar/MenuBarJunk.h"
#include "Support/QtPrinters.h"
#include "Support/TempHome.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class MenuBarJunkTest : public ::testing::Test {
protected:
    TempHome home;

    // Builds an item below the temporary home without creating a file: QFileInfo only takes the
    // last part of the path as the name, and the size is whatever the test passes.
    JunkItem item(const QString& section, const QString& relativePath, qint64 bytes) const
    {
        const QString path = home.path(relativePath);
        return JunkItem{QUrl::fromLocalFile(path), QFileInfo(path).fileName(), section, bytes, 1, true};
    }
    static QStringList labels(const QList<MBCleanupItem>& items)
    {
        QStringList names;
        for (const MBCleanupItem& i : items)
            names << i.label;
        return names;
    }
    static QStringList names(const QList<JunkItem>& items)
    {
        QStringList all;
        for (const JunkItem& i : items)
            all << i.name;
        return all;
    }
};

}  // namespace

TEST_F(MenuBarJunkTest, ListsPreselectedSectionsLargestFirstKeepingScanOrderForEqualSizes)
{
    const QList<JunkCategory> results{
        {"User essentials", {item("User essentials", ".cache/a", 100), item("User essentials", ".cache/b", 300)}},
        {"Browsers", {item("Browsers", ".cache/c", 300), item("Browsers", ".cache/d", 100)}},
    };
    const MenuBarJunk junk = MenuBarJunk::from(results, {});
    // b and c tie at 300, a and d at 100; each pair keeps the order of the scan, so the sort has
    // to be stable.
    EXPECT_EQ(labels(junk.allItems), (QStringList{"b", "c", "a", "d"}));

    const MBCleanupItem& first = junk.allItems.first();
    // The id holds the full path, while the subtitle shortens the home folder to ~.
    EXPECT_EQ(first.id, QStringLiteral("junk:") + home.path(".cache/b"));
    EXPECT_EQ(first.subtitle, QStringLiteral("~/.cache/b"));
    EXPECT_EQ(first.bytes, 300);
    EXPECT_EQ(first.icon, TkIcon::layers);  // the section's icon
    EXPECT_EQ(first.tab, CleanupTab::userJunk);
    EXPECT_EQ(junk.availableTabs(), QList<CleanupTab>{CleanupTab::userJunk});
    EXPECT_EQ(junk.heldBackCount, 0);
}

TEST_F(MenuBarJunkTest, HoldsBackStartUntickedSectionsCountingEvenEmptyItems)
{
    const JunkItem npm = item("Developer tools", ".npm", 9000);
    const JunkItem empty = item("Developer tools", ".gradle", 0);
    const JunkItem image = item("Virtualization", "vm.img", 5000);
    const JunkItem gone = item("Project artifacts", "p/target", 700);
    const QList<JunkCategory> results{
        {"Developer tools", {npm, empty}}, {"Virtualization", {image}}, {"Project artifacts", {gone}}};
    // The second argument holds the paths already cleaned, which takes the 700 bytes of gone out
    // of the sum: 9000 + 0 + 5000 = 14000.
    const MenuBarJunk junk = MenuBarJunk::from(results, {gone.path.path()});

    EXPECT_TRUE(junk.allItems.isEmpty());
    EXPECT_EQ(junk.heldBackCount, 3);  // the cleaned one no longer counts, the empty one does
    EXPECT_EQ(junk.heldBackBytes, 14000);
    // Virtualization is not a developer section: its items are System's.
    EXPECT_EQ(junk.availableTabs(), (QList<CleanupTab>{CleanupTab::userJunk, CleanupTab::devCaches}));
    // The empty .gradle is in the count above but is not offered here, so count and list length
    // can differ.
    EXPECT_EQ(names(junk.heldBackItems(CleanupTab::devCaches)), QStringList{".npm"});
    EXPECT_EQ(names(junk.heldBackItems(CleanupTab::userJunk)), QStringList{"vm.img"});
    EXPECT_TRUE(junk.itemsFor(CleanupTab::devCaches).isEmpty());
}

TEST_F(MenuBarJunkTest, CleanedAndEmptyItemsOfListedSectionsShowNowhere)
{
    const JunkItem cleaned = item("App caches", "a", 400);
    const JunkItem empty = item("App caches", "b", 0);
    const JunkItem kept = item("App caches", "c", 10);
    // In a preselected section, cleaned and empty items vanish altogether instead of moving to the
    // held-back ones.
    const MenuBarJunk junk = MenuBarJunk::from({{"App caches", {cleaned, empty, kept}}}, {cleaned.path.path()});
    EXPECT_EQ(labels(junk.allItems), QStringList{"c"});
    EXPECT_EQ(names(junk.heldBackItems(CleanupTab::userJunk)), QStringList{});
    EXPECT_EQ(junk.heldBackCount, 0);
}

TEST_F(MenuBarJunkTest, AnUnknownSectionIsHeldBackOnTheSystemTab)
{
    const MenuBarJunk junk = MenuBarJunk::from({{"Something new", {item("Something new", "x", 50)}}}, {});
    EXPECT_TRUE(junk.allItems.isEmpty());
    EXPECT_EQ(junk.availableTabs(), QList<CleanupTab>{CleanupTab::userJunk});
    EXPECT_EQ(names(junk.heldBackItems(CleanupTab::userJunk)), QStringList{"x"});
}

TEST_F(MenuBarJunkTest, NoResultsGiveNoTabs)
{
    const MenuBarJunk junk = MenuBarJunk::from({}, {});
    EXPECT_TRUE(junk.availableTabs().isEmpty());
    EXPECT_TRUE(junk.ids().isEmpty());
    EXPECT_EQ(junk.heldBackBytes, 0);
}

TEST(CleanupTabTest, RawValuesLabelsAndSections)
{
    EXPECT_EQ(rawValue(CleanupTab::userJunk), QStringLiteral("user"));
    EXPECT_EQ(enumFromRaw<CleanupTab>(QStringLiteral("dev")), CleanupTab::devCaches);
    // Raw values match by exact case.
    EXPECT_EQ(enumFromRaw<CleanupTab>(QStringLiteral("Dev")), std::nullopt);
    EXPECT_EQ(CleanupTabs::label(CleanupTab::devCaches), QStringLiteral("Developer"));
    EXPECT_EQ(CleanupTabs::forSection(QStringLiteral("Project artifacts")), CleanupTab::devCaches);
    // Developer is the label of a tab and not a section name, so it falls back to the System tab
    // like an unknown section.
    EXPECT_EQ(CleanupTabs::forSection(QStringLiteral("Developer")), CleanupTab::userJunk);
    EXPECT_EQ(MBCleanupItem::pathOf(QStringLiteral("junk:/a b")), QStringLiteral("/a b"));
    // An id without the junk: prefix yields no path.
    EXPECT_EQ(MBCleanupItem::pathOf(QStringLiteral("dev:/a")), std::nullopt);
}
