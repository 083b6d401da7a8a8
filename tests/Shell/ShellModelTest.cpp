/*
 * Checks ShellModel, which translates between the shell's views and AppState: pages as strings,
 * dropped URLs, and the rail's buttons as a list model. The fixture gives the model a store and
 * collects previews in a list, so the effect of a drop can be read from the store's page and
 * toast, the recorded walks or that list. The sidebar's content is first held against fixed
 * values, and the model's rows are then held against the sidebar's content.
 */
#include "Platform/QuickLookService.h"
#include "State/PageStoreFixture.h"
#include "Shell/ShellModel.h"
#include "Shell/SidebarItems.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The preview presenter is shared by the whole process and captures this, so it is cleared in the
// destructor before the list it fills is destroyed.
class ShellModelTest : public PageStoreFixture {
protected:
    ShellModelTest()
    {
        model.setAppState(store.get());
        QuickLookService::setPresenter([this](const QList<QUrl>& urls) { previewed.append(urls); });
    }
    ~ShellModelTest() override { QuickLookService::setPresenter({}); }

    AppState& state() { return *store; }
    // Only builds the URL; the file exists only if the test creates it.
    QUrl file(const QString& relative) const { return QUrl::fromLocalFile(home.path(relative)); }

    // Declared before the model, which gets a plain pointer to it, so the store is destroyed after
    // the model.
    std::unique_ptr<AppState> store = makeStore();
    ShellModel model;
    QList<QUrl> previewed;
};

TEST_F(ShellModelTest, PageReadsAndWritesTheStoreByRawValue)
{
    QSignalSpy changes(&model, &ShellModel::pageChanged);
    model.setPage(QStringLiteral("activity"));
    EXPECT_EQ(state().page(), Page::activity);
    EXPECT_EQ(model.page(), QStringLiteral("activity"));
    // The direction follows the order of the pages: activity lies after the dashboard where the
    // store starts, and cleanup lies before activity, so the next step gives false.
    EXPECT_TRUE(model.slideFromBottom());
    model.setPage(QStringLiteral("cleanup"));
    EXPECT_FALSE(model.slideFromBottom());
    model.setPage(QStringLiteral("Cleanup"));  // not a page
    model.setPage(QStringLiteral("cleanup"));  // the current one again
    // Four calls but two signals: the name is matched by exact case, and setting the current page
    // again is no change.
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(ShellModelTest, DroppedFolderOpensInStorageAtlasWithAToast)
{
    state().setPage(Page::settings);
    home.mkdir(QStringLiteral("Projects/site"));
    // The URL ends in a slash, but the path expected in the lens stack and in the walk has none,
    // and the toast still finds the name "site".
    EXPECT_TRUE(model.handleDrop({file(QStringLiteral("Projects/site/"))}));
    EXPECT_EQ(state().page(), Page::analyze);
    EXPECT_FALSE(state().slideFromBottom());  // analyze lies before settings
    // The explorer stands in that folder alone, which is being walked.
    EXPECT_EQ(state().lensStack(), QStringList{home.path(QStringLiteral("Projects/site"))});
    // Stops the test here if there is no walk, since front() on an empty list is undefined.
    ASSERT_EQ(pages.walks.size(), 1u);
    EXPECT_EQ(pages.walks.front().path, home.path(QStringLiteral("Projects/site")));
    ASSERT_TRUE(state().toast());
    EXPECT_EQ(state().toast()->text, QStringLiteral("Analyzing site"));
    EXPECT_EQ(state().toast()->icon, QStringLiteral("square.stack.3d.down.right.fill"));
    EXPECT_FALSE(state().toast()->action);
    EXPECT_DOUBLE_EQ(state().toast()->duration, 2.4);
    EXPECT_THAT(previewed, IsEmpty());
}

TEST_F(ShellModelTest, DroppedFilesPreviewOnlyTheFirstAndNeverChangeThePage)
{
    home.write(QStringLiteral("a.txt"), "a");
    home.write(QStringLiteral("b.txt"), "b");
    home.mkdir(QStringLiteral("folder"));
    // The first URL alone decides. The folder in third place would open Storage Atlas if it were
    // dropped by itself, yet here it is ignored.
    EXPECT_TRUE(model.handleDrop({file(QStringLiteral("a.txt")), file(QStringLiteral("b.txt")),
                                  file(QStringLiteral("folder"))}));
    EXPECT_THAT(previewed, ElementsAre(file(QStringLiteral("a.txt"))));
    EXPECT_EQ(state().page(), Page::dashboard);
    EXPECT_FALSE(state().toast());
}

TEST_F(ShellModelTest, DropsThatLeadNowhereAreAcceptedQuietly)
{
    // Accepted at once, before the item is looked at; then nothing happens.
    EXPECT_TRUE(model.handleDrop({file(QStringLiteral("gone.txt"))}));
    EXPECT_TRUE(model.handleDrop({QUrl(QStringLiteral("https://example.com/x"))}));
    EXPECT_FALSE(model.handleDrop({}));
    EXPECT_THAT(previewed, IsEmpty());
    EXPECT_EQ(state().page(), Page::dashboard);
    EXPECT_FALSE(state().toast());
}

// The answer depends on the URL's kind alone, as "x" is never created. It is stricter than
// handleDrop(), which accepts a web address and then does nothing with it.
TEST_F(ShellModelTest, OnlyFileUrlsCountAsADrag)
{
    EXPECT_TRUE(ShellModel::carriesFiles({file(QStringLiteral("x"))}));
    EXPECT_FALSE(ShellModel::carriesFiles({QUrl(QStringLiteral("https://example.com"))}));
    EXPECT_FALSE(ShellModel::carriesFiles({}));
}

// These labels belong to the rail and may differ from the menus': the dashboard is "Quick Care"
// here and "Overview" in the View menu. Settings is not in the list and has its own accessor.
TEST(SidebarItemsTest, SevenPagesInOrderAndSettingsApart)
{
    QList<Page> pages;
    QStringList labels, symbols;
    for (const auto& item : SidebarItems::navItems()) {
        pages.append(item.page);
        labels.append(item.label);
        symbols.append(item.symbol);
    }
    EXPECT_THAT(pages, ElementsAre(Page::dashboard, Page::cleanup, Page::files, Page::dev, Page::analyze,
                                   Page::activity, Page::aiChat));
    EXPECT_EQ(labels, QStringList({"Quick Care", "Cleanup", "Large Files", "Developer Tools", "Storage Atlas",
                                   "My Activity", "Assistant"}));
    EXPECT_EQ(symbols, QStringList({"gauge", "archivebox", "folder", "chevron.left.forwardslash.chevron.right",
                                  "square.3.layers.3d", "list.bullet", "staroflife.fill"}));
    EXPECT_EQ(SidebarItems::settingsItem(),
              (SidebarItems::Item{Page::settings, QStringLiteral("Settings"), QStringLiteral("gearshape")}));
}

TEST_F(ShellModelTest, RailButtonsAreAListOfPagesWithTheirLabelsAndSymbols)
{
    KeyedListModel& items = *model.navItems();
    QAbstractItemModelTester tester(&items, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QList<SidebarItems::Item> expected = SidebarItems::navItems();
    // Must hold before the loop, which uses the model's rows as indices into the expected list.
    ASSERT_EQ(items.rowCount(), expected.size());
    for (int row = 0; row < items.rowCount(); ++row) {
        SCOPED_TRACE(row);
        // A row holds the page as its raw string, the same form that setPage() takes.
        EXPECT_EQ(items.value(row, "page").toString(), rawValue(expected[row].page));
        EXPECT_EQ(items.value(row, "label").toString(), expected[row].label);
        EXPECT_EQ(items.value(row, "symbol").toString(), expected[row].symbol);
    }
    EXPECT_EQ(model.settingsItem().value(QStringLiteral("symbol")).toString(), QStringLiteral("gearshape"));
}

TEST_F(ShellModelTest, RailLabelsFollowTheLanguageInPlace)
{
    KeyedListModel& items = *model.navItems();
    QAbstractItemModelTester tester(&items, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy texts(&model, &ShellModel::textsChanged);
    QSignalSpy changed(&items, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&items, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&items, &QAbstractItemModel::rowsInserted);
    // Changing the language on the store must reach the model by itself; the test makes no call on
    // the model.
    state().setLanguage(QStringLiteral("fr"));
    EXPECT_GE(texts.count(), 1);
    // The page is the row's stable key and stays the same in every language; only the label is
    // translated.
    EXPECT_EQ(items.value(0, "page").toString(), QStringLiteral("dashboard"));
    // Asks only for a label other than the English one, so a reworded translation does not break
    // the test.
    EXPECT_NE(items.value(0, "label").toString(), QStringLiteral("Quick Care"));
    // Only the labels change: the buttons stay, and so do their entrances.
    EXPECT_GE(changed.count(), 1);
    // A reset or an insertion would make a view build its buttons anew, so the update may arrive
    // only as dataChanged.
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(inserted.count(), 0);
    // Going back shows that the labels follow each change, not just the first.
    state().setLanguage(QStringLiteral("en"));
    EXPECT_EQ(items.value(0, "label").toString(), QStringLiteral("Quick Care"));
}

}  // namespace
