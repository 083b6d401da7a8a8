/*
 * Exercises the general pane: open at login, the theme and language menus, the shortcuts window
 * and the reset of all settings. Changes are made through the pane's model and then looked for in
 * the store, in the saved defaults and in the fixture's `loginItems` and `windows`. A reset
 * reaches further than this pane, so its test also reads the notification, quick care and disk
 * access panes of the same page. It takes a request and then a confirmation, and is refused while
 * the store is busy.
 */
#include "Pages/Settings/SettingsFixture.h"

#include "Pages/Settings/SettingsTexts.h"
#include "Platform/Defaults.h"
#include "Services/AI/AIService.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

// Collects the label of every row in order, so a whole menu can be compared in one check.
QStringList labels(const ChoiceListModel& model)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.data(model.index(row, 0), ChoiceListModel::LabelRole).toString();
    return values;
}

}  // namespace

TEST_F(SettingsFixture, OpenAtLoginIsSavedBeforeTheLoginItemIsAsked)
{
    auto store = makeStore();
    auto page = makePage(*store);
    GeneralSettingsModel& general = *page->general();
    ASSERT_TRUE(general.openAtLogin());
    std::optional<bool> storedAtCall;
    // Reads the saved value at the moment the login item is asked, which proves the order: had the
    // save come later, this would still see the old value. `storedAtCall` starts empty, so a call
    // that never came fails the check too.
    onLoginItem = [&](bool) { storedAtCall = Defaults::standard()->boolean(QStringLiteral("tk:openAtLogin")); };
    general.setOpenAtLogin(false);
    EXPECT_EQ(storedAtCall, false);
    EXPECT_EQ(loginItems, std::vector<bool>{false});
    EXPECT_FALSE(store->prefs().openAtLogin);

    general.setOpenAtLogin(false);  // no flip, no call
    EXPECT_EQ(loginItems.size(), 1u);
}

TEST_F(SettingsFixture, ThemeMenuOffersLightDarkAutoAndAutoStoresSystem)
{
    auto store = makeStore();
    auto page = makePage(*store);
    GeneralSettingsModel& general = *page->general();
    QAbstractItemModelTester tester(general.themes(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(labels(*general.themes()), (QStringList{"Light", "Dark", "Auto"}));
    EXPECT_EQ(general.themeIndex(), 2);
    general.setThemeIndex(1);
    EXPECT_EQ(store->theme(), AppTheme::dark);
    // The row labelled "Auto" is saved as `system`, so the label and the stored word differ.
    general.setThemeIndex(2);
    EXPECT_EQ(Defaults::standard()->string(QStringLiteral("fern:theme")), QStringLiteral("system"));
    // The menu has rows 0 to 2. An index outside them is ignored and the theme stays as it was.
    general.setThemeIndex(7);
    EXPECT_EQ(store->theme(), AppTheme::system);
}

TEST_F(SettingsFixture, LanguageMenuListsEachLanguageInItsOwnName)
{
    auto store = makeStore();
    auto page = makePage(*store);
    GeneralSettingsModel& general = *page->general();
    const QStringList names{"English", "Français", "Deutsch", "Español", "Italiano", "Português (Brasil)", "简体中文", "日本語"};
    EXPECT_EQ(labels(*general.languages()), names);
    EXPECT_EQ(general.languageIndex(), 0);

    QSignalSpy prefs(store.get(), &AppState::prefsChanged);
    general.setLanguageIndex(0);  // the one already chosen: no save, no rebuild
    EXPECT_EQ(prefs.count(), 0);
    general.setLanguageIndex(7);
    EXPECT_EQ(store->language(), QStringLiteral("ja"));
    EXPECT_EQ(Defaults::standard()->string(QStringLiteral("tk:language")), QStringLiteral("ja"));
    // The language names stay the same in Japanese, so users can find their own language whatever
    // is chosen, while the theme labels are translated.
    EXPECT_EQ(labels(*general.languages()), names);
    EXPECT_EQ(labels(*general.themes()).first(), QStringLiteral("ライト"));
}

TEST_F(SettingsFixture, OpenInKeyboardShortcutsOpensTheShortcutsWindow)
{
    auto store = makeStore();
    auto page = makePage(*store);
    page->general()->openShortcuts();
    EXPECT_EQ(windows, QStringList{QStringLiteral("shortcuts")});
}

TEST_F(SettingsFixture, CancellingTheResetChangesNothing)
{
    auto store = makeStore();
    // A theme other than the default, so a reset that ran despite the cancel would show.
    store->setTheme(AppTheme::dark);
    auto page = makePage(*store);
    GeneralSettingsModel& general = *page->general();
    general.requestReset();
    EXPECT_TRUE(general.confirmingReset());
    general.cancelReset();
    EXPECT_FALSE(general.confirmingReset());
    EXPECT_EQ(store->theme(), AppTheme::dark);
    EXPECT_FALSE(store->toast());
}

// The page and the store then hold what a launch would read: no protected location, the
// assistant's defaults, and a login item that matches "Open at login" being on again.
TEST_F(SettingsFixture, ResetShowsWhatIsStoredAndAppliesTheLoginItem)
{
    Defaults& d = *Defaults::standard();
    // Both values are saved before the store is made, so it starts with one protected location and
    // an assistant set up differently from the defaults.
    d.set(QStringLiteral("tk:excludedPaths"), QStringList{home.path(QStringLiteral("Keep"))});
    d.set(QStringLiteral("tk:aiPrefs"), QStringLiteral(R"({"providerID": "groq", "models": [], "baseURLs": [], "enabled": false})"));
    auto store = makeStore();
    // Starts on the settings page so that the move to the dashboard after the reset can be seen.
    store->setPage(Page::settings);
    auto page = makePage(*store);
    page->general()->setOpenAtLogin(false);
    page->notifications()->setWeeklyDigest(true);
    ASSERT_EQ(page->quickCare()->locations()->rowCount(), 1);
    // Stays attached through the reset, so the removal of the one row must be announced as Qt's
    // model rules demand.
    QAbstractItemModelTester tester(page->quickCare()->locations(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    store->toast(QStringLiteral("Earlier"), QStringLiteral("trash"));

    page->general()->requestReset();
    page->general()->confirmReset();

    EXPECT_FALSE(page->general()->confirmingReset());
    EXPECT_TRUE(page->general()->openAtLogin());
    // The `false` comes from switching it off above and the `true` from the reset, which has to
    // ask for the login item again and not only restore the saved value.
    EXPECT_EQ(loginItems, (std::vector<bool>{false, true}));
    EXPECT_FALSE(page->notifications()->weeklyDigest());
    EXPECT_EQ(page->quickCare()->locations()->rowCount(), 0);
    EXPECT_TRUE(store->excludedPaths().isEmpty());
    EXPECT_EQ(store->aiService()->prefs(), AIPreferences::empty());
    // The disk access note must follow the reset preferences, so it is compared with the text
    // those produce.
    EXPECT_EQ(page->diskAccess()->assistantNote(), SettingsTexts::assistantPrivacyNote(AIPreferences::empty()));
    EXPECT_EQ(store->page(), Page::dashboard);
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->text, QStringLiteral("Settings reset"));
    EXPECT_EQ(store->toast()->icon, QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(store->toast()->duration, 2.4);
    EXPECT_FALSE(store->toast()->action);
}

TEST_F(SettingsFixture, AResetRefusedDuringAScanOrCleanLeavesOnlyTheStoresToast)
{
    // The first round is busy scanning and the second cleaning; both get the same refusal text.
    for (const bool scanning : {true, false}) {
        TempHome caseHome;
        auto store = makeStore();
        auto page = makePage(*store);
        page->general()->setOpenAtLogin(false);
        // Drops the `false` recorded by the line above. A reset that got through would switch the
        // setting back on and add a `true` here.
        loginItems.clear();
        AppStateTestAccess::setBusy(*store, scanning, !scanning);
        page->general()->confirmReset();
        EXPECT_FALSE(store->prefs().openAtLogin);
        EXPECT_TRUE(loginItems.empty());
        ASSERT_TRUE(store->toast());
        EXPECT_EQ(store->toast()->text, QStringLiteral("Can't reset while scanning — try again once the scan finishes"));
    }
}
