/*
 * Checks ToastModel as the view of the toast an AppState holds. The fixture joins the two, toasts
 * go in through the store, and the results are read back from the model. Time is the fixture's and
 * moves only with services.advance(), so the moment a toast ends can be checked closely without
 * waiting.
 */
#include "State/PageStoreFixture.h"
#include "Shell/ToastModel.h"

#include <QSignalSpy>
#include <gmock/gmock.h>

namespace {

class ToastOverlayTest : public PageStoreFixture {
protected:
    ToastOverlayTest() { model.setAppState(store.get()); }

    AppState& state() { return *store; }

    // Declared before the model, which is given a plain pointer to it, so the store is destroyed
    // after the model.
    std::unique_ptr<AppState> store = makeStore();
    ToastModel model;
};

TEST_F(ToastOverlayTest, ShowsWhatTheStoreHoldsAndClearsOnTime)
{
    EXPECT_FALSE(model.shown());
    state().toast(QStringLiteral("Protected ~/Music"), QStringLiteral("lock.fill"));
    EXPECT_TRUE(model.shown());
    EXPECT_EQ(model.text(), QStringLiteral("Protected ~/Music"));
    EXPECT_EQ(model.symbol(), QStringLiteral("lock.fill"));
    EXPECT_FALSE(model.hasAction());
    EXPECT_EQ(model.actionLabel(), QString());
    // With the 0.02 that follows, this puts the end of a plain toast between 2.39 and 2.41
    // seconds.
    services.advance(2.39);
    EXPECT_TRUE(model.shown());
    services.advance(0.02);
    EXPECT_FALSE(model.shown());
    EXPECT_EQ(model.text(), QString());
}

TEST_F(ToastOverlayTest, ASecondToastReplacesTheFirstInPlace)
{
    state().toast(QStringLiteral("One"), QStringLiteral("sparkles"));
    const QString first = model.toastId();
    services.advance(2);
    state().toast(QStringLiteral("Two"), QStringLiteral("trash"), AppState::ToastAction{QStringLiteral("Undo"), [] {}}, 8);
    EXPECT_NE(model.toastId(), first);
    EXPECT_EQ(model.text(), QStringLiteral("Two"));
    EXPECT_TRUE(model.hasAction());
    EXPECT_EQ(model.actionLabel(), QStringLiteral("Undo"));
    // That is 3 seconds after the first toast, past the 2.41 by which a plain one is gone, but
    // only 1 second into the second.
    services.advance(1);  // the first toast's time is up; the second stays
    EXPECT_TRUE(model.shown());
}

TEST_F(ToastOverlayTest, ActionRunsTheHandlerThenClearsAndTheOldTimerChangesNothing)
{
    QStringList order;
    // The handler notes whether the model still shows the toast while it runs, which fixes the
    // order: handler first, clearing after.
    state().toast(QStringLiteral("Cleaned 1 GB"), QStringLiteral("sparkles"),
                  AppState::ToastAction{QStringLiteral("Undo"), [&] { order.append(model.shown() ? "handler, shown" : "handler, gone"); }},
                  8);
    // Attached after the toast was set, so the single change counted below is the clearing.
    QSignalSpy changes(&model, &ToastModel::toastChanged);
    model.runAction();
    EXPECT_EQ(order, QStringList{QStringLiteral("handler, shown")});
    EXPECT_FALSE(model.shown());
    EXPECT_EQ(changes.count(), 1);
    // A later toast is not cleared by the first one's timer.
    state().toast(QStringLiteral("Later"), QStringLiteral("sparkles"));
    services.advance(2.0);
    EXPECT_TRUE(model.shown());
}

TEST_F(ToastOverlayTest, ActionWithoutAToastDoesNothing)
{
    model.runAction();
    state().toast(QStringLiteral("Info"), QStringLiteral("sparkles"));
    model.runAction();  // a toast without a button has nothing to press
    EXPECT_TRUE(model.shown());
}

}  // namespace
