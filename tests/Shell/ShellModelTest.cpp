#include "Platform/QuickLookService.h"
#include "ShellStore.h"
#include "Shell/ShellModel.h"
#include "Shell/SidebarItems.h"

#include <QSignalSpy>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ShellModelTest : public testing::Test {
protected:
    ShellModelTest()
    {
        model.setAppState(store.state.get());
        QuickLookService::setPresenter([this](const QList<QUrl>& urls) { previewed.append(urls); });
    }
    ~ShellModelTest() override { QuickLookService::setPresenter({}); }

    AppState& state() { return *store.state; }
    QUrl file(const QString& relative) const { return QUrl::fromLocalFile(store.home.path(relative)); }

    ShellStore store;
    ShellModel model;
    QList<QUrl> previewed;
};

TEST_F(ShellModelTest, PageReadsAndWritesTheStoreByRawValue)
{
    QSignalSpy changes(&model, &ShellModel::pageChanged);
    model.setPage(QStringLiteral("activity"));
    EXPECT_EQ(state().page(), Page::activity);
    EXPECT_EQ(model.page(), QStringLiteral("activity"));
    EXPECT_TRUE(model.slideFromBottom());
    model.setPage(QStringLiteral("cleanup"));
    EXPECT_FALSE(model.slideFromBottom());
    model.setPage(QStringLiteral("Cleanup"));  // not a page
    model.setPage(QStringLiteral("cleanup"));  // the current one again
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(ShellModelTest, DroppedFolderOpensInStorageAtlasWithAToast)
{
    state().setPage(Page::settings);
    store.home.mkdir(QStringLiteral("Projects/site"));
    EXPECT_TRUE(model.handleDrop({file(QStringLiteral("Projects/site/"))}));
    EXPECT_EQ(state().page(), Page::analyze);
    EXPECT_FALSE(state().slideFromBottom());  // analyze lies before settings
    // The explorer stands in that folder alone, which is being walked.
    EXPECT_EQ(state().lensStack(), QStringList{store.home.path(QStringLiteral("Projects/site"))});
    EXPECT_EQ(store.walks, QStringList{store.home.path(QStringLiteral("Projects/site"))});
    ASSERT_TRUE(state().toast());
    EXPECT_EQ(state().toast()->text, QStringLiteral("Analyzing site"));
    EXPECT_EQ(state().toast()->icon, QStringLiteral("square.stack.3d.down.right.fill"));
    EXPECT_FALSE(state().toast()->action);
    EXPECT_DOUBLE_EQ(state().toast()->duration, 2.4);
    EXPECT_THAT(previewed, IsEmpty());
}

TEST_F(ShellModelTest, DroppedFilesPreviewOnlyTheFirstAndNeverChangeThePage)
{
    store.home.write(QStringLiteral("a.txt"), "a");
    store.home.write(QStringLiteral("b.txt"), "b");
    store.home.mkdir(QStringLiteral("folder"));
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

TEST_F(ShellModelTest, OnlyFileUrlsCountAsADrag)
{
    EXPECT_TRUE(ShellModel::carriesFiles({file(QStringLiteral("x"))}));
    EXPECT_FALSE(ShellModel::carriesFiles({QUrl(QStringLiteral("https://example.com"))}));
    EXPECT_FALSE(ShellModel::carriesFiles({}));
}

TEST(SidebarItemsTest, SevenPagesInOrderAndSettingsApart)
{
    QList<Page> pages;
    QStringList labels, icons;
    for (const auto& item : SidebarItems::navItems()) {
        pages.append(item.page);
        labels.append(item.label);
        icons.append(item.icon);
    }
    EXPECT_THAT(pages, ElementsAre(Page::dashboard, Page::cleanup, Page::files, Page::dev, Page::analyze,
                                   Page::activity, Page::aiChat));
    EXPECT_EQ(labels, QStringList({"Quick Care", "Cleanup", "Large Files", "Developer Tools", "Storage Atlas",
                                   "My Activity", "Assistant"}));
    EXPECT_EQ(icons, QStringList({"gauge", "archivebox", "folder", "chevron.left.forwardslash.chevron.right",
                                  "square.3.layers.3d", "list.bullet", "staroflife.fill"}));
    EXPECT_EQ(SidebarItems::settingsItem(),
              (SidebarItems::Item{Page::settings, QStringLiteral("Settings"), QStringLiteral("gearshape")}));
}

TEST_F(ShellModelTest, RailLabelsFollowTheLanguage)
{
    QSignalSpy texts(&model, &ShellModel::textsChanged);
    state().setLanguage(QStringLiteral("fr"));
    EXPECT_GE(texts.count(), 1);
    const QVariantMap first = model.navItems().first().toMap();
    EXPECT_EQ(first.value(QStringLiteral("page")).toString(), QStringLiteral("dashboard"));
    EXPECT_NE(first.value(QStringLiteral("label")).toString(), QStringLiteral("Quick Care"));
    state().setLanguage(QStringLiteral("en"));
}

}  // namespace
