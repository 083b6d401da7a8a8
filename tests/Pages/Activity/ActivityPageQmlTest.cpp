/*
 * Loads the activity page's QML into a window and looks at what is created and visible there.
 * load() shows ActivityPage.qml over a store, and the tests then find items by object name and
 * read the page's own model through model(). Two kinds of pending work matter: runAll() drives
 * what the store queued, while the page's read of the volumes runs on the thread pool and is
 * waited for with awaitVolumes(). Warnings gathered on the way are judged when the fixture is
 * destroyed. The last test creates the parts one by one from a table of their properties.
 */
#include "ActivityFixture.h"
#include "Pages/Activity/ActivityPageModel.h"
#include "Models/L10n.h"
#include "Services/DiskService.h"
#include "Support/QmlParts.h"
#include "Support/QmlWarnings.h"
#include "Support/QtPrinters.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>
#include <gmock/gmock.h>
#include <memory>

// A statically linked QML plugin has to be referred to by name, or its module may not be found
// when the QML imports it. The macros stand outside the unnamed namespace because they declare
// functions that live at global scope.
Q_IMPORT_QML_PLUGIN(BrimletPlugin)
Q_IMPORT_QML_PLUGIN(Brimlet_KitPlugin)

namespace {

// Taken once at program start, so the offsets of 0, 30 and 60 seconds used below start from one
// instant and give a fixed order.
const QDateTime earlier = QDateTime::currentDateTimeUtc().addDays(-3);

// The items of that name under `root` in the visual tree (delegates are not in the object tree).
QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& name)
{
    // Walks depth first, an item before its children and siblings in childItems() order. `root`
    // itself is not compared, and it must not be null.
    QList<QQuickItem*> found;
    for (QQuickItem* item : root->childItems()) {
        if (item->objectName() == name)
            found << item;
        found << itemsNamed(item, name);
    }
    return found;
}

// The page in a window of its own over the test's store; every warning fails the test. The page's
// model reads the volumes of this machine itself, on the thread pool.
class ActivityPageView : public ActivityFixture {
protected:
    // Set before the first load(), since the engine looks for the page's modules in this resource
    // path when it resolves the imports.
    ActivityPageView() { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    ~ActivityPageView() override
    {
        // The page goes first, so that warnings from its teardown are still caught and counted by
        // the next line. This body also runs before the base fixture is destroyed, so the page
        // never outlives the fixture's store.
        page.reset();
        EXPECT_THAT(warnings.messages(), ::testing::IsEmpty());
    }

    // The height is fixed, as the tests vary only the width. The wait runs the event loop for a
    // moment so that the layout settles. A failed ASSERT_TRUE leaves this function only, not the
    // test that called it.
    void load(QObject* store, qreal width = 1100)
    {
        page = showPage(engine, window, QStringLiteral("ActivityPage.qml"), store, QSizeF(width, 760));
        ASSERT_TRUE(page);
        QTest::qWait(50);
    }

    void resize(qreal width)
    {
        // The page was given a size of its own when it was shown, so the page and the window are
        // both resized.
        page->setSize({width, 760});
        window.resize(int(width), 760);
        QTest::qWait(50);
    }

    // Searches the page's object tree and gives null if no model is there.
    ActivityPageModel* model() const { return page->findChild<ActivityPageModel*>(); }
    // Finds one named object in the page's object tree, or null. Rows made by a delegate are not
    // there; itemsNamed() reaches those.
    template <typename T = QQuickItem>
    T* child(const char* name) const
    {
        return page->findChild<T*>(QString::fromUtf8(name));
    }
    bool shows(const char* name) const
    {
        // An item that doesn't exist counts as not shown. isVisible() also takes the parents into
        // account, so an item inside a hidden one is not shown either.
        auto* item = child(name);
        return item && item->isVisible();
    }
    // Waits for the page's own read of this machine's volumes.
    void awaitVolumes(qsizetype mounted)
    {
        // qWaitFor keeps the event loop running, which lets the thread pool's result reach the
        // model; it gives up after ten seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return model() && model()->volumes()->rowCount() == mounted; }, 10'000));
    }

    // The order of these members matters: the page is destroyed before the window and the engine
    // it was made with, and the warnings are collected from before the engine exists until after
    // it is gone.
    QmlWarnings warnings;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> page;
};

}  // namespace

TEST_F(ActivityPageView, LoadsWithoutAStore)
{
    load(nullptr);
    ASSERT_TRUE(model());
    EXPECT_TRUE(shows("activityFeedEmpty"));
}

TEST_F(ActivityPageView, ShowsTheMergedHistoryAndTheVolumesOfThisMachine)
{
    // The stored entries are given oldest first, and the engine's run falls 30 seconds after the
    // older one, halfway between them. The feed has to come out newest first: a, clean-engine, b.
    store = storeWith({.totalBytes = 1'000'000'000'000, .usedBytes = 400'000'000'000},
                      {event("b", TkIcon::trash, earlier, 800'000, "Removed large files"),
                       event("a", TkIcon::sparkles, earlier.addSecs(60), 1'200'000, "Cleaned junk")});
    engineRuns = {event("clean-engine", TkIcon::zap, earlier.addSecs(30), std::nullopt, "Optimized system")};
    load(store.get());
    runAll();  // the store merges the engine's runs
    // The expected number is read from the machine that runs the test, so the test holds with one
    // volume or with several.
    const qsizetype mounted = DiskService::mountedVolumes().size();
    awaitVolumes(mounted);
    EXPECT_TRUE(shows("activityFeed"));
    EXPECT_TRUE(shows("activityReclaimedBadge"));
    EXPECT_EQ(model()->feed()->value(0, "title").toString(), "Cleaned junk");
    EXPECT_EQ(model()->feed()->value(1, "title").toString(), "Optimized system");
    EXPECT_EQ(model()->feed()->value(2, "title").toString(), "Removed large files");
    const QList<QQuickItem*> dividers = itemsNamed(child("activityFeed"), QStringLiteral("eventDivider"));
    // The last row has a divider item too, only hidden, so three are found for three rows.
    ASSERT_EQ(dividers.size(), 3);
    EXPECT_TRUE(dividers[0]->isVisible() && dividers[1]->isVisible());
    EXPECT_FALSE(dividers[2]->isVisible());  // none after the last row

    EXPECT_EQ(shows("activityVolumesStrip"), mounted >= 2);
}

TEST_F(ActivityPageView, ArrangementsFollowTheWidth)
{
    // 970 of 1000 GB is 97% used, which the level at the end of this test calls "Critical".
    store = storeWith({.totalBytes = 1'000'000'000'000, .usedBytes = 970'000'000'000});
    load(store.get(), 1100);
    EXPECT_TRUE(child("activityHealthWide"));
    EXPECT_TRUE(child("activityStatsRow"));
    resize(800);
    // These expectations ask whether the item exists, not whether it is visible. The switch
    // between the arrangements lies somewhere between 800 and 1100.
    EXPECT_TRUE(child("activityHealthStacked"));
    EXPECT_TRUE(child("activityStatsGrid"));
    resize(1100);
    EXPECT_TRUE(child("activityHealthWide"));
    EXPECT_EQ(child<QQuickItem>("activityHealthLevel")->property("text").toString(), "Critical");
}

// The verdict's message wraps in the wide row's narrow summary instead of being cut, in every
// language.
TEST_F(ActivityPageView, TheHealthMessageIsShownWhole)
{
    for (const char* language : {"en", "de", "fr"}) {
        store = storeWith({.totalBytes = 1'000'000'000'000, .usedBytes = 400'000'000'000});
        // The language is set before the page is loaded, so its texts are in that language from
        // the start.
        store->setLanguage(QString::fromLatin1(language));
        load(store.get(), 1100);
        ASSERT_TRUE(child("activityHealthWide")) << language;
        auto* message = child<QQuickItem>("activityHealthMessage");
        ASSERT_TRUE(message) << language;
        // An empty message could not be truncated either, so without this line the next one would
        // pass with nothing on screen.
        EXPECT_FALSE(model()->healthMessage().isEmpty()) << language;
        EXPECT_FALSE(message->property("truncated").toBool()) << language << ": " << qPrintable(model()->healthMessage());
    }
    // The language holds for the whole process; left at "fr", it would change the English texts
    // other tests compare.
    L10n::setLanguage(QStringLiteral("en"));
}

TEST_F(ActivityPageView, EveryPartLoadsOnItsOwn)
{
    store = storeWith();
    ActivityPageModel model;
    model.setSources(sources());
    model.setAppState(store.get());
    // The parts all get this one model, passed as a plain pointer; the local above keeps it alive
    // until the end of the test.
    const QVariant activity = QVariant::fromValue(&model);
    const QVariantMap withModel{{QStringLiteral("model"), activity}};
    // Takes the roles by value and adds the page's model to that copy. The parts shown once per
    // entry get the model as `activity` beside their roles; the others get it as `model`.
    const auto with = [&](QVariantMap roles) {
        roles.insert(QStringLiteral("activity"), activity);
        return roles;
    };
    // What each part requires of its parent or its list.
    const QMap<QString, QVariantMap> parts{
        {QStringLiteral("ActivityPage.qml"), {{QStringLiteral("appState"), QVariant::fromValue<QObject*>(store.get())}}},
        {QStringLiteral("ActivityHeader.qml"), withModel},
        {QStringLiteral("ActivityHealthStrip.qml"), withModel},
        {QStringLiteral("ActivityLegend.qml"), withModel},
        {QStringLiteral("ActivityVolumesStrip.qml"), withModel},
        {QStringLiteral("ActivityStatsGrid.qml"), withModel},
        {QStringLiteral("ActivityFeedCard.qml"), withModel},
        {QStringLiteral("ActivitySummaryBlock.qml"), {{QStringLiteral("model"), activity}, {QStringLiteral("healthColor"), QColor(Qt::green)}}},
        {QStringLiteral("ActivityUsageRing.qml"), {{QStringLiteral("model"), activity}, {QStringLiteral("healthColor"), QColor(Qt::red)}}},
        {QStringLiteral("ActivityCategoryChip.qml"),
         with({{"segmentKey", "apps"}, {"label", "Apps"}, {"sizeText", "1.0 GB"}, {"fraction", 0.2}, {"tone", "blue"}})},
        {QStringLiteral("ActivityStatCard.qml"),
         with({{"title", "Cleans run"}, {"symbol", "archivebox"}, {"value", "2"}, {"caption", "cleanup sessions"}, {"tone", "teal"}})},
        {QStringLiteral("ActivityEventRow.qml"),
         with({{"eventId", "1"}, {"title", "Cleaned junk"}, {"subtitle", "3 items"}, {"symbol", "sparkles"}, {"tone", "green"},
               {"freedText", "+1.2 MB"}, {"timeText", "9:05 AM"}, {"divided", true}})},
        {QStringLiteral("ActivityVolumeTile.qml"),
         with({{"mountPath", "/"}, {"name", "System"}, {"filesystem", "ext4"}, {"percent", 72.5}, {"percentText", "73"},
               {"tone", "green"}, {"badge", "startup"}, {"badgeText", "startup"}, {"usedText", "1 GB"},
               {"ofTotalText", "of 2 GB"}, {"freeText", "1 GB free"}})},
    };
    // QML can't create a component whose required properties are unset, so a new Activity*.qml
    // that requires something needs an entry in `parts`.
    expectEveryPartLoads(engine, {QStringLiteral("Activity*.qml")}, parts);
}
