/*
 * Checks how AppState hands out the activity history: a list it holds is returned at once, and
 * calls made during a load share that load, even forced ones. The loading store's source records a
 * promise in loads instead of reading anything, so a test decides when a load ends. It resolves
 * the promise and then calls services.runPending() to have the replies delivered.
 */
#include "State/StoreFixture.h"

#include <QSignalSpy>
#include <gmock/gmock.h>

namespace {

ActivityEvent entry(const char* id)
{
    return {.id = QString::fromUtf8(id), .title = QString::fromUtf8(id), .date = QDateTime(QDate(2026, 3, 4), QTime(9, 0))};
}

// A store whose history loads wait for the test to finish them.
class AppStateActivity : public StoreFixture {
protected:
    std::unique_ptr<AppState> makeLoadingStore()
    {
        AppStateDependencies deps = services.dependencies();
        // Each call adds one promise, so loads.size() is the number of loads begun. The executor
        // is copied into the lambda because deps is moved into the store below.
        deps.loadActivity = [this, executor = deps.executor] {
            loads.emplace_back(executor);
            return loads.back().async();
        };
        return std::make_unique<AppState>(std::move(deps));
    }

    std::vector<Promise<QList<ActivityEvent>>> loads;
};

}  // namespace

TEST_F(AppStateActivity, AHeldHistoryIsReturnedAtOnceUnlessForced)
{
    Persistence::save(QList<ActivityEvent>{entry("a")}, QStringLiteral("activity"));
    auto store = makeLoadingStore();
    std::optional<QList<ActivityEvent>> got;
    store->activityIfNeeded(false).then([&](const QList<ActivityEvent>& list) { got = list; });
    services.runPending();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->size(), 1);
    EXPECT_TRUE(loads.empty());

    QSignalSpy loading(store.get(), &AppState::activityLoadingChanged);
    store->activityIfNeeded(true);
    EXPECT_TRUE(store->activityLoading());
    ASSERT_EQ(loads.size(), 1u);
    std::optional<QList<ActivityEvent>> during;  // a held list still answers at once
    store->activityIfNeeded(false).then([&](const QList<ActivityEvent>& list) { during = list; });
    loads.back().resolve(QList<ActivityEvent>{entry("b"), entry("a")});
    services.runPending();
    ASSERT_TRUE(during);
    EXPECT_EQ(during->size(), 1);
    EXPECT_FALSE(store->activityLoading());
    // One change when the load begins and one when it ends; the unforced call in between causes
    // none.
    EXPECT_EQ(loading.count(), 2);
    EXPECT_EQ(store->activity()->size(), 2);
}

TEST_F(AppStateActivity, CallsDuringALoadShareIt)
{
    auto store = makeLoadingStore();
    store->resetAllSettings();  // forgets the history
    ASSERT_FALSE(store->activity());

    int replies = 0;
    store->activityIfNeeded(false).then([&](const QList<ActivityEvent>&) { ++replies; });
    store->activityIfNeeded(false).then([&](const QList<ActivityEvent>& list) {
        ++replies;
        EXPECT_EQ(list.size(), 1);
    });
    // Forced, but a load is already running, so it joins that one. It has no continuation, which
    // is why replies stops at 2.
    store->activityIfNeeded(true);
    ASSERT_EQ(loads.size(), 1u);
    loads.back().resolve(QList<ActivityEvent>{entry("a")});
    services.runPending();
    EXPECT_EQ(replies, 2);
    ASSERT_TRUE(store->activity());
    EXPECT_EQ(store->activity()->first().id, "a");

    store->activityIfNeeded(true);  // a later load is a new one
    EXPECT_EQ(loads.size(), 2u);
}

TEST_F(AppStateActivity, WithoutAHistorySourceTheHeldListStands)
{
    auto store = makeStore();
    store->resetAllSettings();
    std::optional<QList<ActivityEvent>> got;
    // With no source to load from and nothing held after the reset, even a forced call is
    // answered, with an empty list, and loading does not stay on.
    store->activityIfNeeded(true).then([&](const QList<ActivityEvent>& list) { got = list; });
    services.runPending();
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->isEmpty());
    EXPECT_FALSE(store->activityLoading());
}
