/*
 * Checks the frame around the settings tabs: the tab list with its labels and symbols, the
 * selected tab and the hovered tab. Tabs are addressed by row, so the order of the list is also
 * the meaning of the numbers passed to selectTab() and setHoveredTab(). Rows outside the list are
 * tried as well, because selection and hovering answer them differently.
 */
#include "Pages/Settings/SettingsFixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

// Collects one role row by row, so a tab in the wrong place fails the comparison too.
QStringList column(const QAbstractItemModel& model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.data(model.index(row, 0), role).toString();
    return values;
}

}  // namespace

TEST_F(SettingsFixture, TheTabBarListsTheSixTabsInOrder)
{
    auto store = makeStore();
    auto page = makePage(*store);
    QAbstractItemModelTester tester(page->tabs(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(column(*page->tabs(), ChoiceListModel::LabelRole),
              (QStringList{"General", "Quick Care", "Notifications", "Disk Access", "AI", "About"}));
    EXPECT_EQ(column(*page->tabs(), ChoiceListModel::SymbolRole),
              (QStringList{"gearshape", "scanner", "bell", "externaldrive", "staroflife.fill", "info.circle"}));
    // The values behind the rows are checked apart from the labels, since the other tests rely on
    // them: row 0 is general and row 5 is about.
    QStringList raw;
    for (int row = 0; row < page->tabs()->rowCount(); ++row)
        raw << rawValue(page->tabs()->valueAt(row).value<SettingsTab>());
    EXPECT_EQ(raw, (QStringList{"general", "quickCare", "notifications", "diskAccess", "ai", "about"}));
}

TEST_F(SettingsFixture, TabLabelsFollowTheLanguageRowByRow)
{
    auto store = makeStore();
    auto page = makePage(*store);
    QAbstractItemModelTester tester(page->tabs(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The spies are attached before the language changes, so they count the signals of that one
    // change.
    QSignalSpy changed(page->tabs(), &QAbstractItemModel::dataChanged);
    QSignalSpy language(page.get(), &SettingsPageModel::languageChanged);
    store->setLanguage(QStringLiteral("fr"));
    EXPECT_EQ(page->language(), QStringLiteral("fr"));
    EXPECT_EQ(language.count(), 1);
    // A theme change and a login switch must not be announced as a language change, so the count
    // stays at 1.
    store->setTheme(AppTheme::dark);
    page->general()->setOpenAtLogin(false);
    EXPECT_EQ(language.count(), 1);
    // "Notifications" reads the same in French, so that row is not reported.
    EXPECT_EQ(changed.count(), 5);
    EXPECT_EQ(column(*page->tabs(), ChoiceListModel::LabelRole),
              (QStringList{"Général", "Soin express", "Notifications", "Accès au disque", "IA", "À propos"}));
}

TEST_F(SettingsFixture, AVisitStartsOnGeneralAndSelectingTheSameTabChangesNothing)
{
    auto store = makeStore();
    auto page = makePage(*store);
    EXPECT_EQ(page->tab(), SettingsTab::general);
    EXPECT_EQ(page->hoveredTab(), -1);
    QSignalSpy tabChanged(page.get(), &SettingsPageModel::tabChanged);
    // General is already row 0, so this is a selection without a change and must stay silent.
    page->selectTab(0);
    EXPECT_EQ(tabChanged.count(), 0);
    page->selectTab(5);
    EXPECT_EQ(page->tab(), SettingsTab::about);
    EXPECT_EQ(page->tabIndex(), 5);
    page->selectTab(9);  // no such row
    EXPECT_EQ(page->tab(), SettingsTab::about);
    // Of the three calls only selectTab(5) changed the tab. Row 9 is ignored and the selection
    // stays where it was.
    EXPECT_EQ(tabChanged.count(), 1);

    // Leaving the page drops its state: the next visit is a new page on General.
    page = makePage(*store);
    EXPECT_EQ(page->tab(), SettingsTab::general);
}

TEST_F(SettingsFixture, LeavingATabButtonLeavesNoTabHovered)
{
    auto store = makeStore();
    auto page = makePage(*store);
    page->setHoveredTab(2);
    EXPECT_EQ(page->hoveredTab(), 2);
    page->setHoveredTab(3);  // entered the next one before the last one said it left
    page->clearHover();
    EXPECT_EQ(page->hoveredTab(), -1);
    // The rows run from 0 to 5, so 6 is the first one past the end and reads back as no hover.
    page->setHoveredTab(6);
    EXPECT_EQ(page->hoveredTab(), -1);
}
