/*
 * Drives the panel's two-tap cleaning over test services: the first press arms a four-second
 * countdown, and a second one within it sends the ticked items to the junk service. Tests move the
 * clock with services.advance() and finish scans and cleans themselves, so the states in between
 * can be examined. They also cover what cancels an armed tap, such as ticking, closing the panel
 * or a changed list, and which items a clean may send.
 */
#include "MenuBar/PanelFixture.h"
#include "Support/QtPrinters.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using Kind = ActionButtonState::Kind;

// Every test starts after a finished scan with four ticked items of 8500 bytes in all and two
// held-back ones; results keeps the same items for building ids and expected paths.
class ConfirmTest : public PanelFixture {
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        results = mixedResults();
        scanWith(results);
    }
    Kind button() const { return panel->actionButton().kind; }
    QStringList sentPaths() const { return junk.cleans.empty() ? QStringList() : pathsOf(junk.cleans.back().items); }

    QList<JunkCategory> results;
};

}  // namespace

TEST_F(ConfirmTest, TheFirstTapArmsACountdownThatLapsesAfterFourSeconds)
{
    EXPECT_EQ(button(), Kind::freeUp);
    panel->pressActionButton();
    EXPECT_EQ(button(), Kind::armed);
    EXPECT_EQ(panel->confirmation().startedAt(), services.now());

    struct Moment {
        double at;  // seconds since the tap
        QString subtitle;
        double progress;
    };
    const std::vector<Moment> moments{
        {0, "Tap again · 4s left", 1.0}, {1.0, "Tap again · 3s left", 0.75}, {2.0, "Tap again · 2s left", 0.5},
        {3.99, "Tap again · 1s left", 0.0025},
    };
    double elapsed = 0;
    for (const Moment& m : moments) {
        // advance() takes a step, not a moment, so the time already spent is subtracted: going
        // from 2.0 to 3.99 advances 1.99 s.
        services.advance(m.at - elapsed);
        elapsed = m.at;
        const ActionButtonState s = panel->actionButton();
        EXPECT_EQ(s.title, QStringLiteral("Confirm — delete 8.5 KB")) << m.at;
        EXPECT_EQ(s.subtitle, m.subtitle) << m.at;
        ASSERT_TRUE(s.countdownProgress) << m.at;
        EXPECT_NEAR(*s.countdownProgress, m.progress, 1e-9) << m.at;
        EXPECT_EQ(s.fill, ActionButtonState::Fill::amber);
        EXPECT_EQ(s.ink, ActionButtonState::Ink::onAmber);
        EXPECT_EQ(s.action, ActionButtonState::Action::performClean);
    }
    services.advance(0.01);
    EXPECT_EQ(button(), Kind::freeUp);  // lapsed on its own
    EXPECT_FALSE(panel->confirmation().startedAt());
    EXPECT_TRUE(junk.cleans.empty());
}

TEST_F(ConfirmTest, ItTicksAtMostThirtyTimesASecondAndOnlyWhileArmed)
{
    QSignalSpy ticks(panel.get(), &MenuBarModel::countdownTicked);
    panel->beginConfirm();
    // Drops anything signalled by arming itself, so only the ticks of the next second are counted.
    ticks.clear();
    services.advance(1.0);
    // The range leaves room for rounding the interval: 34 ms gives 29 ticks in a second, 33 ms
    // gives 30.
    EXPECT_GE(ticks.size(), 29);
    EXPECT_LE(ticks.size(), 30);
    services.advance(3.5);
    ticks.clear();
    services.advance(2.0);
    EXPECT_EQ(ticks.size(), 0);
}

TEST_F(ConfirmTest, ASecondTapJustInTimeCleansTheTickedItems)
{
    panel->toggle(idOf(results[1].items[1]));  // 3 of the 4 listed items stay ticked
    panel->pressActionButton();
    services.advance(3.9);
    panel->pressActionButton();
    EXPECT_EQ(button(), Kind::cleaning);
    EXPECT_TRUE(panel->cleaning());
    EXPECT_TRUE(panel->actionButton().busy);
    EXPECT_FALSE(panel->actionButton().enabled);
    // The rows are sorted by size, which would put the 3000-byte app item before the 1000-byte one
    // of the first section; the clean must not follow that order.
    EXPECT_EQ(sentPaths(), (QStringList{results[0].items[0].path.path(), results[0].items[1].path.path(),
                                        results[1].items[0].path.path()}));  // in scan order

    finishPanelClean();
    EXPECT_FALSE(panel->cleaning());
    EXPECT_EQ(rowIds(), QStringList{idOf(results[1].items[1])});
    EXPECT_EQ(selectedIds(), QStringList{idOf(results[1].items[1])});  // what is left is ticked again
    EXPECT_EQ(button(), Kind::freeUp);
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->action->label, QStringLiteral("Undo"));

    // The old lapse was cancelled: a new first tap gets a full four seconds.
    panel->pressActionButton();
    services.advance(3.95);
    EXPECT_EQ(button(), Kind::armed);
    EXPECT_EQ(panel->actionButton().subtitle, QStringLiteral("Tap again · 1s left"));
}

TEST_F(ConfirmTest, TickingDisarmsAndSwitchingTabsDoesNot)
{
    panel->beginConfirm();
    // Another tab changes only what is shown; a toggle changes what the second tap would delete,
    // so the button has to ask again.
    panel->setActiveTab(CleanupTab::devCaches);
    EXPECT_EQ(button(), Kind::armed);
    panel->setActiveTab(CleanupTab::userJunk);
    panel->toggle(rowIds()[0]);
    EXPECT_EQ(button(), Kind::freeUp);

    panel->beginConfirm();
    panel->toggleActiveTab(false);
    EXPECT_EQ(button(), Kind::nothingSelected);
    EXPECT_EQ(panel->actionButton().title, QStringLiteral("Select items to clean"));
    EXPECT_EQ(panel->actionButton().opacity(), 0.5);
    panel->pressActionButton();  // clicks are ignored
    EXPECT_EQ(button(), Kind::nothingSelected);
}

TEST_F(ConfirmTest, ClosingThePanelDisarmsAndTheOldLapseDoesNothingLater)
{
    panel->beginConfirm();
    // The first countdown would lapse at 4 s. The panel closes at 1 s and is armed again at 3 s,
    // so a surviving old timer would disarm it 1 s into the new window.
    services.advance(1);
    panel->hidden();
    EXPECT_EQ(button(), Kind::freeUp);
    panel->shown();
    services.advance(2);
    panel->beginConfirm();
    services.advance(1.5);  // 4.5 s after the first arming: only the new window counts
    EXPECT_EQ(button(), Kind::armed);
}

// The list changing under an armed tap (an Undo, a clean or a protected location in the main
// window) ticks everything again, which may include items the user had unticked: it disarms.
TEST_F(ConfirmTest, AChangedListDisarms)
{
    const JunkItem unticked = results[0].items[1];
    const QUrl protectedFolder = QUrl::fromLocalFile(results[1].items[1].path.path());
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The order matters: the second case runs the toast that the first case's clean left behind,
    // and runPending() lets that Undo complete.
    const std::vector<Case> cases{
        {"a clean in the main window",
         [&] {
             store->clean({results[1].items[0]});
             finishClean(outcomeFor({results[1].items[0]}));
         }},
        {"an Undo in the main window",
         [&] {
             store->runToastAction();
             services.runPending();
         }},
        {"a protected location", [&] { store->excludeLocation(protectedFolder); }},
    };
    for (const Case& c : cases) {
        // Unticks the item anew each round, which works only because the change in the round
        // before ticked it again.
        panel->toggle(idOf(unticked));
        ASSERT_FALSE(panel->selection().contains(idOf(unticked))) << c.what;
        panel->beginConfirm();
        c.change();
        EXPECT_NE(button(), Kind::armed) << c.what;
        EXPECT_TRUE(panel->selection().contains(idOf(unticked))) << c.what;
        panel->pressActionButton();  // the tap that would have been the second is a first one
        EXPECT_EQ(button(), Kind::armed) << c.what;
        // One clean at most may be recorded, the main window's from the first case; a second would
        // mean that the tap after the change had deleted something.
        EXPECT_TRUE(junk.cleans.size() <= 1) << c.what;
        panel->hidden();
    }
    EXPECT_FALSE(rowIds().contains(idOf(results[1].items[1])));
}

TEST_F(ConfirmTest, ARefusedCleanLeavesTheSelectionEmptyUntilTheListChanges)
{
    panel->beginConfirm();
    panel->performClean();
    QSet<QString> all;
    for (const JunkItem& i : junk.cleans.back().items)
        all.insert(i.path.path());
    // Every path is refused, so the list stays as it was and nothing triggers a fresh ticking.
    finishPanelClean(all);
    EXPECT_EQ(rowIds().size(), 4);
    EXPECT_TRUE(panel->selection().isEmpty());
    EXPECT_EQ(button(), Kind::nothingSelected);
    panel->hidden();
    panel->shown();
    EXPECT_EQ(panel->selectedCount(), 4);
}

TEST_F(ConfirmTest, WhileTheStoreCleansForTheMainWindowAPanelCleanSendsNothingAndEmptiesTheSelection)
{
    store->clean({results[1].items[1]});
    ASSERT_TRUE(store->cleaning());
    panel->beginConfirm();
    // This second press confirms, but the store is still busy with the other clean and records no
    // new one.
    panel->pressActionButton();
    services.runPending();
    EXPECT_EQ(junk.cleans.size(), 1u);  // only the main window's
    EXPECT_FALSE(panel->cleaning());
    EXPECT_TRUE(panel->selection().isEmpty());

    // The main window's clean ends: the list changed, so everything is ticked again.
    finishClean(outcomeFor({results[1].items[1]}));
    EXPECT_EQ(panel->selectedCount(), 3);
}

TEST_F(ConfirmTest, StaleTicksSendNothing)
{
    const JunkItem app = results[1].items[0];
    panel->toggleActiveTab(false);
    // toggle() accepts ids that no listed item has; they drop out when the clean is put together,
    // since only listed items are sent.
    panel->toggle(QStringLiteral("junk:") + results[2].items[0].path.path());  // a held-back item's path
    panel->toggle(QStringLiteral("junk:/nowhere"));
    panel->toggle(idOf(app));
    panel->beginConfirm();
    panel->performClean();
    EXPECT_EQ(sentPaths(), QStringList{app.path.path()});
    finishPanelClean();
}

TEST_F(ConfirmTest, TheButtonFollowsTheScanAndThePanelsClean)
{
    panel->beginConfirm();
    store->startScan();
    EXPECT_EQ(button(), Kind::scanning);
    EXPECT_EQ(panel->actionButton().title, QStringLiteral("Scanning… 0%"));
    junk.scans.back().onProgress({.fraction = 0.427});
    EXPECT_EQ(panel->actionButton().title, QStringLiteral("Scanning… 42%"));
    EXPECT_FALSE(panel->actionButton().enabled);
    // The confirmation armed before the scan is gone: the button returns to freeUp, not to armed.
    finishScan(results);
    EXPECT_EQ(button(), Kind::freeUp);

    panel->beginConfirm();
    panel->performClean();
    store->startScan();  // the store scans while the panel's clean runs
    EXPECT_EQ(button(), Kind::cleaning);
}
