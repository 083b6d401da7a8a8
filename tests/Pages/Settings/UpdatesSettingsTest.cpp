/*
 * Tests the updates row of the general tab against a live Updater. The row exists only once
 * buildUpdatesRow() finds an updater, and it follows the updater's check flag through queued work,
 * so runPage() has to come between a change and what the row shows.
 */
#include "Pages/Settings/SettingsFixture.h"
#include "Platform/Updater.h"

namespace {

class UpdatesSettings : public SettingsFixture {
protected:
    UpdatesSettings()
    {
        store = makeStore();
        page = makePage(*store);
    }

    // Builds the row again on every call and returns null when the fixture has no updater set.
    UpdatesSettingsModel* buildRow()
    {
        page->general()->buildUpdatesRow();
        return page->general()->updates();
    }

    // Declared before the page, so it is destroyed after it and outlives the row that points to
    // it.
    Updater live;
    std::unique_ptr<AppState> store;
    std::unique_ptr<SettingsPageModel> page;
};

}  // namespace

TEST_F(UpdatesSettings, WithoutAnUpdaterTheRowStaysTheFallbackUntilBuiltAgain)
{
    EXPECT_EQ(buildRow(), nullptr);
    updater = &live;
    EXPECT_EQ(page->general()->updates(), nullptr) << "nothing looks again by itself";
    EXPECT_NE(buildRow(), nullptr);
}

TEST_F(UpdatesSettings, CheckNowFollowsTheFlagOnALaterPass)
{
    updater = &live;
    live.start();
    UpdatesSettingsModel* row = buildRow();
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->canCheck()) << "the first value comes on a later pass";
    runPage();
    EXPECT_TRUE(row->canCheck());

    row->checkNow();  // the updater shows its answer and takes no other check meanwhile
    EXPECT_FALSE(live.canCheckForUpdates());
    // The updater has already changed its flag, but the row keeps the old value until the queued
    // pass runs.
    EXPECT_TRUE(row->canCheck());
    runPage();
    EXPECT_FALSE(row->canCheck());
    live.finishCheck();
    runPage();
    EXPECT_TRUE(row->canCheck());
}

TEST_F(UpdatesSettings, TheSwitchWritesTheSettingAndShowsOnlyItsOwnChanges)
{
    updater = &live;
    live.setAutomaticallyChecksForUpdates(false);
    UpdatesSettingsModel* row = buildRow();
    EXPECT_FALSE(row->autoCheck());
    row->setAutoCheck(true);
    EXPECT_TRUE(live.automaticallyChecksForUpdates());
    EXPECT_TRUE(row->autoCheck());

    live.setAutomaticallyChecksForUpdates(false);  // changed elsewhere
    EXPECT_TRUE(row->autoCheck());
    // Building the row again reads the updater's setting afresh, which picks up the change made
    // elsewhere.
    EXPECT_FALSE(buildRow()->autoCheck());
}
