/*
 * Checks how the root view model turns notifications and links into page changes and scans on the
 * store, and how it mirrors the store's appearance settings. Each test gets a fresh store and a
 * model attached to it, while the notification centre and the defaults are shared, so a second
 * model built in a test sees the same posts and flags. Delivery is immediate: the results are read
 * right after the post, with no event loop in between.
 */
#include "Platform/Defaults.h"
#include "Platform/NotificationCenter.h"
#include "Services/Persistence.h"
#include "State/PageStoreFixture.h"
#include "Shell/RootViewModel.h"

#include <QSignalSpy>
#include <gmock/gmock.h>

namespace {

class RootViewModelTest : public PageStoreFixture {
protected:
    RootViewModelTest() { model.setAppState(store.get()); }

    AppState& state() { return *store; }

    // Declared before the model, so it is destroyed after it and the model's pointer to it stays
    // valid for the model's whole life.
    std::unique_ptr<AppState> store = makeStore();
    RootViewModel model;
};

TEST_F(RootViewModelTest, NotificationsReachTheStore)
{
    state().setPage(Page::files);
    NotificationCenter::defaultCenter().post(NotificationName::openSettings);
    EXPECT_EQ(state().page(), Page::settings);

    // Both URL schemes, tarkel and brimlet, lead to the same commands.
    NotificationCenter::defaultCenter().post(NotificationName::handleURL, QUrl(QStringLiteral("tarkel://chat")));
    EXPECT_EQ(state().page(), Page::aiChat);

    NotificationCenter::defaultCenter().post(NotificationName::handleURL, QUrl(QStringLiteral("brimlet://open/dev")));
    EXPECT_EQ(state().page(), Page::dev);
}

TEST_F(RootViewModelTest, QuickSweepFromTheMenuOrAUrlStartsOneScan)
{
    NotificationCenter::defaultCenter().post(NotificationName::runQuickSweep);
    EXPECT_TRUE(state().scanning());
    EXPECT_EQ(junk.scans.size(), 1u);
    // While it runs, another request changes nothing.
    model.route(QUrl(QStringLiteral("BRIMLET://SCAN")));
    NotificationCenter::defaultCenter().post(NotificationName::handleURL, QUrl(QStringLiteral("tarkel://scan")));
    EXPECT_EQ(junk.scans.size(), 1u);
    state().cancelScan();
    // With the first scan cancelled, the same request counts again. The capitals do not matter
    // because QUrl lowercases the scheme and the host, and here "SCAN" is the host.
    model.route(QUrl(QStringLiteral("BRIMLET://SCAN")));
    EXPECT_EQ(junk.scans.size(), 2u);
}

TEST_F(RootViewModelTest, IgnoresWhatIsNotACommand)
{
    state().setPage(Page::files);
    // Comparing the page alone would miss a change that was undone again; the spy counts each one.
    QSignalSpy pages(&state(), &AppState::pageChanged);
    // An object that is only text, a foreign name, a URL that is not ours.
    NotificationCenter::defaultCenter().post(NotificationName::handleURL, QStringLiteral("brimlet://open/settings"));
    NotificationCenter::defaultCenter().post(NotificationName::handleURL);
    NotificationCenter::defaultCenter().post(QStringLiteral("brimlet.somethingElse"), QUrl(QStringLiteral("brimlet://chat")));
    model.route(QUrl(QStringLiteral("https://example.com/open/settings")));
    // "Settings" is in the path, where QUrl keeps the case, so it does not match the page name.
    model.route(QUrl(QStringLiteral("brimlet://open/Settings")));
    EXPECT_EQ(pages.count(), 0);
    EXPECT_EQ(state().page(), Page::files);
}

TEST_F(RootViewModelTest, WithoutAStoreNothingHappens)
{
    RootViewModel empty;
    empty.route(QUrl(QStringLiteral("brimlet://open/settings")));
    NotificationCenter::defaultCenter().post(NotificationName::openSettings);
    // The model under test does have a store; only it acted.
    EXPECT_EQ(state().page(), Page::settings);
    // With no store to read from, the theme falls back to following the system.
    EXPECT_EQ(empty.theme(), QStringLiteral("system"));
}

TEST_F(RootViewModelTest, CorruptionNoticeShowsOnceAndForgetsTheFlag)
{
    EXPECT_FALSE(model.takeCorruptionNotice());
    Defaults::standard()->set(Persistence::corruptedFlag, true);
    EXPECT_TRUE(model.takeCorruptionNotice());
    // The flag is removed, not set to false. It lives in the shared defaults, which is why the
    // second model below stays quiet too.
    EXPECT_FALSE(Defaults::standard()->value(Persistence::corruptedFlag).has_value());
    // A second root view (another window, or the one rebuilt for a new language) stays quiet.
    RootViewModel second;
    EXPECT_FALSE(second.takeCorruptionNotice());
}

TEST_F(RootViewModelTest, CorruptionFlagStoredFalseShowsNothing)
{
    Defaults::standard()->set(Persistence::corruptedFlag, false);
    EXPECT_FALSE(model.takeCorruptionNotice());
}

TEST_F(RootViewModelTest, NoticeTextsFollowTheLanguage)
{
    EXPECT_EQ(model.noticeTitle(), QStringLiteral("Local cache reset"));
    EXPECT_EQ(model.noticeButton(), QStringLiteral("OK"));
    state().setLanguage(QStringLiteral("de"));
    // Only a difference from the English text is required, so the German wording may change
    // freely.
    EXPECT_NE(model.noticeTitle(), QStringLiteral("Local cache reset"));
    state().setLanguage(QStringLiteral("en"));
}

TEST_F(RootViewModelTest, AppearanceFollowsTheStore)
{
    QSignalSpy changes(&model, &RootViewModel::appearanceChanged);
    state().setTheme(AppTheme::dark);
    state().setAccent(AccentPalette::custom);
    state().setCustomAccentHex(0x3366FF);
    EXPECT_EQ(model.theme(), QStringLiteral("dark"));
    EXPECT_EQ(model.accentPalette(), QStringLiteral("custom"));
    EXPECT_EQ(model.customAccentHex(), 0x3366FFu);
    // One signal for each of the three setters; none is merged or sent twice.
    EXPECT_EQ(changes.count(), 3);
}

}  // namespace
