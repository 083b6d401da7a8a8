/*
 * Loads the Overview page's QML into a real window and checks what reaches the screen: the empty
 * state without a store, the entry texts and both storage charts with one, the stacked layout at
 * 600 pixels, and the QML parts one by one. The page tests begin with load(), which fills `page`,
 * and then find items by object name through child(). Whatever `warnings` has gathered is judged
 * once, in the fixture's destructor, so a QML warning fails a test whose own expectations all
 * hold.
 */
#include "OverviewFixture.h"
#include "Pages/Overview/OverviewPageModel.h"
#include "Pages/Overview/StorageBars.h"
#include "Pages/Overview/StorageDonut.h"
#include "Support/CoveredPixels.h"
#include "Support/QmlParts.h"
#include "Support/QmlWarnings.h"
#include "Support/QtPrinters.h"
#include "Support/VisualTree.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>
#include <gmock/gmock.h>
#include <memory>

// Statically linked QML plugins are registered only if something refers to them; without these two
// lines the page's imports would not resolve.
Q_IMPORT_QML_PLUGIN(BrimletPlugin)
Q_IMPORT_QML_PLUGIN(Brimlet_KitPlugin)

namespace {

using Cached = OverviewFixture::Cached;

// The page in a window of its own over the test's store; every warning fails the test.
class OverviewPageView : public OverviewFixture {
protected:
    OverviewPageView() { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    ~OverviewPageView() override
    {
        // Destroying the page before the check counts warnings raised during its teardown too.
        // Left to the member destructors, they would come after the expectation.
        page.reset();
        EXPECT_THAT(warnings.messages(), ::testing::IsEmpty());
    }

    void load(QObject* store, QSize size = {1100, 720})
    {
        page = showPage(engine, window, QStringLiteral("OverviewPage.qml"), store, size);
        ASSERT_TRUE(page);
        // Runs the event loop for a moment so that layout and queued work settle before a test
        // reads positions or renders a chart.
        QTest::qWait(50);
    }

    template <typename T = QQuickItem>
    T* child(const char* name) const
    {
        // Searches all descendants by objectName and gives null when the name or the type T does
        // not match, which is why the chart tests assert the pointer before using it.
        return page->findChild<T*>(QString::fromUtf8(name));
    }

    // Member order matters: `warnings` is built before the engine and destroyed after it, while
    // `page`, declared last, goes before the window and engine it lives in.
    QmlWarnings warnings;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> page;
};

}  // namespace

TEST_F(OverviewPageView, LoadsWithoutAStore)
{
    load(nullptr);
    EXPECT_TRUE(child("overviewNoActivity")->isVisible());
}

TEST_F(OverviewPageView, ShowsTheStoreAndPaintsBothCharts)
{
    // More is used (900) than the disk holds (500), which puts the free space at its lower limit.
    // The id with its bold tags ends up in the entry's title.
    const auto store = storeWith(Cached{.storage = StorageSummary{.totalBytes = 500, .usedBytes = 900, .appsBytes = 500, .mediaBytes = 400},
                             .activity = QList<ActivityEvent>{event("<b>a</b>", TkIcon::sparkles, 5, QDateTime::currentDateTime())}});
    load(store.get());
    EXPECT_FALSE(child("overviewNoActivity")->isVisible());
    EXPECT_TRUE(child("overviewActivityRows")->isVisible());
    // The entry's texts are shown as they were stored, markup and all.
    int stored = 0;
    // Items without a `text` property give an invalid variant, whose string is empty, so they are
    // skipped.
    for (const QQuickItem* item : visualTree(page.get())) {
        if (!item->property("text").toString().contains(QStringLiteral("<b>a</b>")))
            continue;
        ++stored;
        EXPECT_EQ(item->property("textFormat").toInt(), int(Qt::PlainText)) << qPrintable(item->property("text").toString());
    }
    EXPECT_EQ(stored, 1);  // the title; the test entry's subtitle holds no markup

    auto* donut = child<StorageDonut>("storageDonut");
    ASSERT_TRUE(donut);
    // Apps (500) and media (400) lead. The other slices are 0, including free space at the end:
    // 500 - 900 is held at zero, not shown as -400.
    EXPECT_EQ(donut->values(), (QList<qreal>{500, 400, 0, 0, 0}));
    const QImage ring = donut->render(donut->size());
    EXPECT_GT(coveredPixels(ring), 0);
    EXPECT_EQ(qAlpha(ring.pixel(ring.width() / 2, ring.height() / 2)), 0);  // the hole

    auto* bars = child<StorageBars>("storageBars");
    ASSERT_TRUE(bars);
    EXPECT_GE(bars->height(), 160);
    EXPECT_GT(coveredPixels(bars->render(bars->size())), 0);
}

TEST_F(OverviewPageView, FitsANarrowWindow)
{
    const auto store = storeWith();
    load(store.get(), {600, 600});
    // Item positions are relative to their parents, so the bars' top edge and the donut's bottom
    // edge are both mapped to the scene before they are compared.
    auto* bars = child<StorageBars>("storageBars");
    auto* donut = child<StorageDonut>("storageDonut");
    ASSERT_TRUE(bars && donut);
    // Stacked: the category card below the storage card.
    EXPECT_GT(bars->mapToScene({0, 0}).y(), donut->mapToScene({0, donut->height()}).y());
}

TEST_F(OverviewPageView, EveryPartLoadsOnItsOwn)
{
    const auto store = storeWith();
    OverviewPageModel model;
    model.setAppState(store.get());
    // The variants carry bare pointers, so `store` and `model` must live until the parts have been
    // loaded at the end of the test.
    const QVariant overview = QVariant::fromValue(&model);
    const QVariantMap withModel{{QStringLiteral("model"), overview}};
    // What each part requires of its parent or its list.
    const QMap<QString, QVariantMap> parts{
        {QStringLiteral("OverviewPage.qml"), {{QStringLiteral("appState"), QVariant::fromValue<QObject*>(store.get())}}},
        {QStringLiteral("OverviewHeader.qml"), withModel},
        {QStringLiteral("OverviewStats.qml"), withModel},
        {QStringLiteral("OverviewStorageCard.qml"), withModel},
        {QStringLiteral("OverviewBreakdownCard.qml"), withModel},
        {QStringLiteral("OverviewActivityCard.qml"), withModel},
        {QStringLiteral("OverviewCardHeader.qml"), {{QStringLiteral("title"), QStringLiteral("Storage")}, {QStringLiteral("subtitle"), QStringLiteral("s")}}},
        {QStringLiteral("OverviewStatCard.qml"),
         {{QStringLiteral("overview"), overview}, {QStringLiteral("title"), QStringLiteral("Free Space")},
          {QStringLiteral("value"), QStringLiteral("1 GB")}, {QStringLiteral("delta"), QStringLiteral("of 2 GB")},
          {QStringLiteral("deltaUp"), true}, {QStringLiteral("symbol"), QStringLiteral("archivebox")}, {QStringLiteral("slot"), 1}}},
        {QStringLiteral("OverviewActivityRow.qml"),
         {{QStringLiteral("overview"), overview}, {QStringLiteral("title"), QStringLiteral("Cleaned junk")},
          {QStringLiteral("subtitle"), QStringLiteral("a · 1 GB")}, {QStringLiteral("symbol"), QStringLiteral("sparkles")},
          {QStringLiteral("slot"), 1}, {QStringLiteral("freedText"), QStringLiteral("+1 GB")},
          {QStringLiteral("timeText"), QStringLiteral("9:05 AM")}, {QStringLiteral("divided"), true}}},
    };
    expectEveryPartLoads(engine, {QStringLiteral("Overview*.qml")}, parts);
}
