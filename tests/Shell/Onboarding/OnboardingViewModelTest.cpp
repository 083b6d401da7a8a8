/*
 * Drives the onboarding flow on fake time: its steps and buttons, the access check on the
 * permission step, finishing, and the texts in two languages. Tests steer the probe through
 * `granted` and read from `probes` how often it ran. services.advance() moves the clock so that a
 * check falls due, and settle() runs the queued work that delivers the answer. Some tests act
 * between the two to see what happens to a late answer. Completion is kept by the store, so a new
 * store over the same home stands for the next launch.
 */
#include "Shell/Onboarding/OnboardingViewModel.h"

#include "Platform/Defaults.h"
#include "State/StoreFixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

using Step = OnboardingView::Step;

namespace {

// A flow over a store on fake time, whose access probe answers what the test says and counts
// how often it was asked.
class OnboardingFlowTest : public StoreFixture {
protected:
    void SetUp() override
    {
        store = makeStore();
        services.runPending();  // the store's own launch work
        // Made after the store's work has run, so the flow's own first check is still unanswered
        // when a test begins.
        flow = makeFlow();
    }
    // Work still queued would keep the executor alive through its own queue.
    void TearDown() override { services.runPending(); }

    // Handing over the store is what asks the first check. The probe reads `granted` each time it
    // is called, so a test can change the answer for a flow that already exists.
    std::unique_ptr<OnboardingViewModel> makeFlow()
    {
        auto made = std::make_unique<OnboardingViewModel>([this] {
            ++probes;
            return granted;
        });
        made->setAppState(store.get());
        return made;
    }

    // Lets the probes asked so far answer on the main thread.
    void settle() { services.runPending(); }

    // Only goes forward, so the target must not lie behind the current step. It settles once at
    // the end: on the way to the last step, the check asked on the permission step is answered
    // after that step was left.
    void walkTo(Step step)
    {
        while (flow->step() != step)
            flow->advance();
        settle();
    }

    bool granted = false;
    int probes = 0;
    // Declared before the flow, so at destruction the flow goes first, while the store it was
    // given still exists.
    std::unique_ptr<AppState> store;
    std::unique_ptr<OnboardingViewModel> flow;
};

}  // namespace

TEST_F(OnboardingFlowTest, PrimaryAndBackButtonsWalkTheStepsInBothDirections)
{
    struct Expected {
        Step step;
        bool forward;
        const char* primary;
        const char* symbol;
        bool back;
        bool skip;
    };
    // The index must equal the enum's number, so the order of the Step values is also the order of
    // the pages.
    const auto expect = [&](const Expected& e) {
        SCOPED_TRACE(int(e.step));
        EXPECT_EQ(flow->step(), e.step);
        EXPECT_EQ(flow->stepIndex(), int(e.step));
        EXPECT_EQ(flow->forward(), e.forward);
        EXPECT_EQ(flow->primaryLabel(), QString::fromUtf8(e.primary));
        EXPECT_EQ(flow->primarySymbol(), QString::fromUtf8(e.symbol));
        EXPECT_EQ(flow->showsBack(), e.back);
        EXPECT_EQ(flow->showsSkip(), e.skip);
    };
    // Brings in the answer "no access", on which the permission step's label depends.
    settle();
    expect({Step::welcome, true, "Get Started", "chevron.right", false, true});
    flow->advance();
    expect({Step::features, true, "Continue", "chevron.right", true, true});
    flow->advance();
    settle();
    expect({Step::permission, true, "I'll do this later", "chevron.right", true, true});
    flow->advance();  // without access
    expect({Step::done, true, "Start using Brimlet", "arrow.right", true, false});
    flow->back();
    settle();
    expect({Step::permission, false, "I'll do this later", "chevron.right", true, true});
    flow->back();
    expect({Step::features, false, "Continue", "chevron.right", true, true});
    flow->back();
    expect({Step::welcome, false, "Get Started", "chevron.right", false, true});

    // The flow has just gone back, so forward() is false. The single advance() below therefore
    // changes both the step and the direction, once each.
    QSignalSpy steps(flow.get(), &OnboardingViewModel::stepChanged);
    QSignalSpy directions(flow.get(), &OnboardingViewModel::forwardChanged);
    flow->back();  // no Back button on the first step
    EXPECT_EQ(steps.count(), 0);
    EXPECT_EQ(directions.count(), 0);
    flow->advance();
    EXPECT_EQ(steps.count(), 1);
    EXPECT_EQ(directions.count(), 1);
    EXPECT_TRUE(flow->forward());
    // The last step was visited above, but seeing it is not enough to finish the flow.
    EXPECT_FALSE(store->onboardingComplete());
}

TEST_F(OnboardingFlowTest, AccessGrantedBeforeTheFlowShowsFromThePermissionStepsFirstFrame)
{
    settle();
    granted = true;
    // The flow from SetUp has already heard "no access", so a new one is needed whose first answer
    // is a grant.
    flow = makeFlow();
    settle();  // the first check, asked when the flow got its store
    EXPECT_TRUE(flow->hasFDA());
    const int asked = probes;
    services.advance(10);
    settle();
    EXPECT_EQ(probes, asked);  // no check away from the permission step

    // Nothing is settled from here on, so the label and the pill can only come from the first
    // check, not from the one the permission step asks itself.
    flow->advance();
    flow->advance();
    EXPECT_EQ(flow->step(), Step::permission);
    EXPECT_TRUE(flow->hasFDA());
    EXPECT_EQ(flow->primaryLabel(), QStringLiteral("Continue"));
    EXPECT_EQ(flow->pillText(), QStringLiteral("Access granted"));
}

TEST_F(OnboardingFlowTest, ThePermissionStepChecksEverySecondAndFollowsAGrantAndARevocation)
{
    walkTo(Step::permission);
    EXPECT_TRUE(flow->polling());
    EXPECT_EQ(probes, 2);  // the flow's first check, and the step's own at once
    EXPECT_FALSE(flow->hasFDA());
    EXPECT_EQ(flow->pillText(), QStringLiteral("Not granted yet"));

    QSignalSpy accessChanges(flow.get(), &OnboardingViewModel::hasFDAChanged);
    QSignalSpy texts(flow.get(), &OnboardingViewModel::textsChanged);
    // One more probe for each second: 3, 4 and 5 in all.
    for (int second = 1; second <= 3; ++second) {
        services.advance(1);
        settle();
        EXPECT_EQ(probes, 2 + second);
    }
    EXPECT_EQ(accessChanges.count(), 0);  // the same answer changes nothing
    EXPECT_EQ(texts.count(), 0);

    granted = true;
    // The last check was at a full second, so the next is due after exactly one more. At 0.999 the
    // grant must still be unseen, and the last millisecond brings it in.
    services.advance(0.999);
    settle();
    EXPECT_FALSE(flow->hasFDA());
    services.advance(0.001);
    settle();
    EXPECT_TRUE(flow->hasFDA());
    EXPECT_EQ(accessChanges.count(), 1);
    EXPECT_EQ(flow->primaryLabel(), QStringLiteral("Continue"));
    EXPECT_EQ(flow->pillText(), QStringLiteral("Access granted"));
    EXPECT_EQ(flow->step(), Step::permission);  // the user still presses Continue

    // The check goes on after a grant, or taking the access away would go unnoticed.
    granted = false;
    services.advance(1);
    settle();
    EXPECT_FALSE(flow->hasFDA());
    EXPECT_EQ(accessChanges.count(), 2);
    EXPECT_EQ(flow->primaryLabel(), QStringLiteral("I'll do this later"));
    EXPECT_TRUE(flow->polling());
}

TEST_F(OnboardingFlowTest, LeavingThePermissionStepStopsTheCheckAndBackFromDoneStartsItAgain)
{
    // Leaves the step once towards the last page and once back to the features. Each pass ends
    // with a new flow, because walkTo cannot return from a later step.
    for (const bool forwards : {true, false}) {
        SCOPED_TRACE(forwards);
        walkTo(Step::permission);
        forwards ? flow->advance() : flow->back();
        EXPECT_FALSE(flow->polling());
        // Nothing is pending at this point, so any increase during the next five seconds would
        // come from a timer still running.
        const int asked = probes;
        services.advance(5);
        settle();
        EXPECT_EQ(probes, asked);
        flow = makeFlow();
    }

    walkTo(Step::done);
    // Counted after walkTo has settled, so the check asked while passing the permission step is
    // already included.
    const int asked = probes;
    flow->back();
    settle();
    EXPECT_TRUE(flow->polling());
    EXPECT_EQ(probes, asked + 1);  // at once, not a second later
    services.advance(1);
    settle();
    EXPECT_EQ(probes, asked + 2);
}

TEST_F(OnboardingFlowTest, AnAnswerAskedBeforeTheStepWasLeftIsDropped)
{
    walkTo(Step::permission);
    // The pending answer is a grant, so hasFDA() staying false shows that it was dropped and not
    // merely the same as before.
    granted = true;
    services.advance(1);  // a probe is asked and has not answered yet
    flow->advance();
    settle();
    EXPECT_FALSE(flow->hasFDA());

    // One from the flow's start, one on entering the step and one from the timer.
    EXPECT_EQ(probes, 3);  // it was asked; only its answer is dropped
}

TEST_F(OnboardingFlowTest, SkipFinishesFromEveryStepButTheLastAndStopsTheCheck)
{
    for (const Step step : {Step::welcome, Step::features, Step::permission}) {
        SCOPED_TRACE(int(step));
        // A home for each pass, made before its store. Otherwise the completion saved by one pass
        // could be read by the next.
        TempHome caseHome;
        store = makeStore();
        flow = makeFlow();
        walkTo(step);
        ASSERT_TRUE(flow->showsSkip());
        QSignalSpy completed(store.get(), &AppState::onboardingCompleteChanged);
        flow->finish();
        EXPECT_EQ(completed.count(), 1);
        EXPECT_TRUE(store->onboardingComplete());
        // Read through the standard defaults, so the completion has reached the settings and not
        // just the store's own state.
        EXPECT_EQ(Defaults::standard()->boolean(QStringLiteral("tk:onboardingDone")), true);
        // The permission step is the case that matters here, as it is the one with a check running
        // when finish() is called.
        EXPECT_FALSE(flow->polling());
        const int asked = probes;
        services.advance(3);
        settle();
        EXPECT_EQ(probes, asked);
    }
}

TEST_F(OnboardingFlowTest, FinishingIsRememberedAtTheNextLaunchUntilAResetOfAllSettings)
{
    walkTo(Step::done);
    // On the last step the primary button finishes the flow instead of moving on.
    flow->advance();  // "Start using Brimlet"
    EXPECT_TRUE(store->onboardingComplete());

    flow.reset();
    // Reads the same home as the store before it, so the completion must come from what was saved.
    store = makeStore();
    EXPECT_TRUE(store->onboardingComplete());

    store->resetAllSettings();
    EXPECT_FALSE(store->onboardingComplete());
    // The reset has to clear the saved value too, not just the running store, or this one would
    // start as complete.
    store = makeStore();
    EXPECT_FALSE(store->onboardingComplete());
    flow = makeFlow();
    EXPECT_EQ(flow->step(), Step::welcome);
    EXPECT_TRUE(flow->forward());
    EXPECT_FALSE(flow->polling());
}

TEST_F(OnboardingFlowTest, AFlowThatGoesAwayDuringTheCheckLeavesNothingRunning)
{
    walkTo(Step::permission);
    services.advance(1);  // a probe asked, its answer pending
    flow.reset();
    settle();
    // Taken after settling, so a probe that was already queued when the flow went away is not
    // mistaken for a new one.
    const int asked = probes;
    services.advance(5);
    settle();
    EXPECT_EQ(probes, asked);
}

TEST_F(OnboardingFlowTest, StepsAndFeaturesReadInTheUILanguage)
{
    // Both testers live until the end of the test and so also watch the language change. Fatal
    // makes any breach of the model rules abort the run.
    QAbstractItemModelTester stepsTester(flow->steps(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester featuresTester(flow->features(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractListModel& steps = *flow->steps();
    // Looks roles up by name, as QML delegates do, so renumbering them breaks nothing here. An
    // unknown name gives -1.
    const auto role = [](const QAbstractItemModel& model, const char* name) {
        return model.roleNames().key(name, -1);
    };
    const auto value = [&](const QAbstractItemModel& model, int row, const char* name) {
        return model.data(model.index(row, 0), role(model, name));
    };

    // What one step's row must return, listed below in the order of Step.
    struct Row {
        const char* eyebrow;
        const char* title;
        const char* copy;
        const char* symbol;
        int symbolEdge;
        bool symbolBold;
        const char* extra;
    };
    const Row rows[] = {
        {"WELCOME", "Meet Brimlet",
         "A quiet, native desktop companion that keeps your disk tidy and your computer feeling fast.", "", 0, false,
         ""},
        {"WHAT'S INSIDE", "Three tools, no clutter", "", "gauge", 52, false, "features"},
        {"ONE PERMISSION", "Full Disk Access",
         "Brimlet needs Full Disk Access to spot caches and leftovers in protected folders. Nothing leaves your "
         "computer.",
         "checkmark.shield", 52, false, "permission"},
        {"ALL SET", "You're ready", "Run a Quick Sweep from the Overview whenever you want to reclaim space.",
         "checkmark", 60, true, ""},
    };
    ASSERT_EQ(steps.rowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const Row& r = rows[row];
        EXPECT_EQ(value(steps, row, "eyebrow").toString(), QString::fromUtf8(r.eyebrow));
        EXPECT_EQ(value(steps, row, "title").toString(), QString::fromUtf8(r.title));
        EXPECT_EQ(value(steps, row, "copy").toString(), QString::fromUtf8(r.copy));
        EXPECT_EQ(value(steps, row, "symbol").toString(), QString::fromUtf8(r.symbol));
        EXPECT_EQ(value(steps, row, "symbolEdge").toInt(), r.symbolEdge);
        EXPECT_EQ(value(steps, row, "symbolBold").toBool(), r.symbolBold);
        EXPECT_EQ(value(steps, row, "extra").toString(), QString::fromUtf8(r.extra));
    }
    const QAbstractListModel& features = *flow->features();
    ASSERT_EQ(features.rowCount(), 3);
    EXPECT_EQ(value(features, 0, "symbol").toString(), QStringLiteral("archivebox"));
    EXPECT_EQ(value(features, 1, "title").toString(), QStringLiteral("Large Files"));
    EXPECT_EQ(value(features, 2, "detail").toString(), QStringLiteral("See where your storage went, in one glance."));

    QSignalSpy changedRows(&steps, &QAbstractItemModel::dataChanged);
    QSignalSpy texts(flow.get(), &OnboardingViewModel::textsChanged);
    store->setLanguage(QStringLiteral("de"));
    EXPECT_EQ(changedRows.count(), 4);  // each row's texts, nothing else
    // The third argument of dataChanged holds the changed roles. Symbols are the same in each
    // language, so their role must not be among them.
    for (const QList<QVariant>& change : changedRows)
        EXPECT_FALSE(change.at(2).value<QList<int>>().contains(role(steps, "symbol")));
    // Some texts must be announced as changed; the number of signals used for that is left open.
    EXPECT_GE(texts.count(), 1);
    EXPECT_EQ(flow->language(), QStringLiteral("de"));
    EXPECT_EQ(value(steps, 0, "eyebrow").toString(), QStringLiteral("WILLKOMMEN"));
    EXPECT_EQ(value(features, 1, "title").toString(), QStringLiteral("Große Dateien"));
    EXPECT_EQ(flow->primaryLabel(), QStringLiteral("Los geht’s"));
}
