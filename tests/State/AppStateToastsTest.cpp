/*
 * These tests follow a toast from posting to dismissal on the fake clock. The store holds one
 * toast at a time: a newer one replaces it and cancels its timer, and pressing its action clears
 * it as well. Time passes only through services.advance, so the limits can be checked to a
 * hundredth of a second.
 */
#include "State/StoreFixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

QString text(const AppState& store)
{
    return store.toast() ? store.toast()->text : QStringLiteral("(none)");
}

}  // namespace

TEST_F(StoreFixture, ANewerToastKeepsItsFullTime)
{
    auto store = makeStore();
    store->toast(QStringLiteral("A"), QStringLiteral("trash"));
    services.advance(1.0);
    store->toast(QStringLiteral("B"), QStringLiteral("trash"));
    EXPECT_EQ(text(*store), QStringLiteral("B"));

    services.advance(1.4);  // A's time is up; its cancelled timer leaves B alone
    EXPECT_EQ(text(*store), QStringLiteral("B"));
    // B was posted at 1.0 s, so it has now been up for 1.4 + 0.99 = 2.39 s. The next 0.01 s
    // reaches the default time of 2.4 s.
    services.advance(0.99);
    EXPECT_EQ(text(*store), QStringLiteral("B"));
    services.advance(0.01);
    EXPECT_EQ(text(*store), QStringLiteral("(none)"));
}

TEST_F(StoreFixture, ToastDurationsAndActions)
{
    auto store = makeStore();
    int undone = 0;
    // The last argument replaces the default 2.4 s, so the toast is still up after 7.9 s.
    store->toast(QStringLiteral("Moved to Trash"), QStringLiteral("trash"),
                 AppState::ToastAction{QStringLiteral("Undo"), [&] { ++undone; }}, 8.0);
    services.advance(7.9);
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->action->label, QStringLiteral("Undo"));

    store->runToastAction();
    EXPECT_EQ(undone, 1);
    EXPECT_FALSE(store->toast());
    store->runToastAction();  // the pill is gone: the handler cannot run twice
    EXPECT_EQ(undone, 1);

    // The cancelled timer of the pressed toast does not clear the next one.
    store->toast(QStringLiteral("Copied"), QStringLiteral("checkmark.circle.fill"));
    // 7.9 + 0.2 = 8.1 s is past the end of the first toast's time. The new one ends at its own 0.2
    // + 2.2 = 2.4 s.
    services.advance(0.2);
    EXPECT_EQ(text(*store), QStringLiteral("Copied"));
    services.advance(2.2);
    EXPECT_FALSE(store->toast());
}

TEST_F(StoreFixture, AToastPostedByTheActionStays)
{
    auto store = makeStore();
    AppState* s = store.get();
    // The handler posts while runToastAction is still at work, so clearing the toast after the
    // handler returned would wipe out the new one.
    store->toast(QStringLiteral("Moved"), QStringLiteral("trash"), AppState::ToastAction{QStringLiteral("Undo"), [s] {
                     s->toast(QStringLiteral("Nothing to restore"), QStringLiteral("exclamationmark.triangle.fill"));
                 }}, 8.0);
    store->runToastAction();
    EXPECT_EQ(text(*store), QStringLiteral("Nothing to restore"));
    services.advance(2.4);
    EXPECT_FALSE(store->toast());
}

TEST_F(StoreFixture, ToastObserversHearOnlyADifferentId)
{
    auto store = makeStore();
    QSignalSpy changed(store.get(), &AppState::toastChanged);
    store->toast(QStringLiteral("A"), QStringLiteral("trash"));
    ASSERT_EQ(changed.count(), 1);

    // The copy keeps the id and changes only the text.
    AppState::Toast same = *store->toast();
    same.text = QStringLiteral("other text");
    store->setToast(same);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(text(*store), QStringLiteral("other text"));  // stored, but nobody is told

    // The first call removes the toast and is announced; the second finds none to remove, which
    // leaves the count at 1 + 1 = 2.
    store->setToast(std::nullopt);
    store->setToast(std::nullopt);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(StoreFixture, DismissalAfterTheStoreWentTouchesNothing)
{
    auto store = makeStore();
    store->toast(QStringLiteral("A"), QStringLiteral("trash"));
    store.reset();
    // Three seconds exceed the default 2.4 s, so the dismissal would have come due.
    services.advance(3.0);  // must not reach the destroyed store
    SUCCEED();
}
