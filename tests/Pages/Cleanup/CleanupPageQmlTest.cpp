#include "CleanupStore.h"
#include "Pages/Cleanup/CleanupPageModel.h"
#include "Support/QtPrinters.h"
#include "Kit/ConfirmPresentation.h"
#include "Support/QmlParts.h"
#include "Support/QmlWarnings.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>
#include <gmock/gmock.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(BrimletPlugin)
Q_IMPORT_QML_PLUGIN(Brimlet_KitPlugin)

namespace {

const QString userEssentials = QStringLiteral("User essentials");
const QString devTools = QStringLiteral("Developer tools");

// The page in a window of its own over the test's store; every warning fails the test.
class CleanupPageView : public ::testing::Test {
protected:
    CleanupPageView() { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    ~CleanupPageView() override
    {
        page.reset();
        EXPECT_THAT(warnings.messages(), ::testing::IsEmpty());
    }

    void load(QObject* store)
    {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Brimlet/CleanupPage.qml")));
        ASSERT_TRUE(component.isReady()) << qPrintable(component.errorString());
        page.reset(qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{QStringLiteral("appState"), QVariant::fromValue(store)}})));
        ASSERT_TRUE(page) << qPrintable(component.errorString());
        page->setParentItem(window.contentItem());
        page->setSize({1100, 720});
        window.resize(1100, 720);
        window.show();
        settle();
    }

    void settle() { QTest::qWait(50); }

    template <typename T = QQuickItem>
    T* child(const char* name) const
    {
        return page->findChild<T*>(QString::fromUtf8(name));
    }
    CleanupPageModel* model() const { return page->findChild<CleanupPageModel*>(); }
    bool shows(const char* name) const
    {
        auto* item = child(name);
        return item && item->isVisible();
    }

    void finishScanWithResults()
    {
        env.store->startScan();
        env.finishScan(QList<JunkCategory>{
            {userEssentials, {env.item(userEssentials, ".cache/thumbnails", 3'000'000), env.item(userEssentials, ".cache/fc", 1'000'000)}},
            {devTools, {env.item(devTools, ".npm/_cacache", 5'000'000)}},
        });
        settle();
    }

    QmlWarnings warnings;
    CleanupStore env;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> page;
};

}  // namespace

TEST_F(CleanupPageView, LoadsWithoutAStore)
{
    load(nullptr);
    EXPECT_TRUE(shows("cleanupLanding"));
}

TEST_F(CleanupPageView, SwitchesBetweenLandingAndReviewWithTheStore)
{
    load(env.store.get());
    EXPECT_TRUE(shows("cleanupLanding"));
    EXPECT_FALSE(child<QObject>("cleanupCategories"));

    env.store->startScan();
    env.report(QStringLiteral("Browsers"), {{.id = "Browsers", .bytes = 1'200'000, .items = 2}});
    settle();
    EXPECT_TRUE(shows("cleanupLanding"));

    env.finishScan(QList<JunkCategory>{{userEssentials, {env.item(userEssentials, ".cache/a", 10)}}});
    settle();
    EXPECT_FALSE(shows("cleanupLanding"));
    EXPECT_TRUE(shows("cleanupCategories"));
    EXPECT_TRUE(shows("cleanupItems"));

    env.store->setQuery(QStringLiteral("matches nothing"));
    settle();
    EXPECT_TRUE(shows("cleanupNoMatches"));

    env.store->startScan();  // a rescan clears the results: back to the landing
    settle();
    EXPECT_TRUE(shows("cleanupLanding"));
}

TEST_F(CleanupPageView, ConfirmingTheOverlayCleansTheRequest)
{
    load(env.store.get());
    finishScanWithResults();
    ASSERT_TRUE(model());

    page->setProperty("confirming", model()->makeRequest());
    settle();
    auto* overlay = child("cleanupConfirm");
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->isVisible());
    auto* presentation = overlay->findChild<ConfirmPresentation*>();
    ASSERT_TRUE(presentation);
    EXPECT_EQ(presentation->shownContent().title, "Clean 4.0 MB from 2 locations?");

    ASSERT_TRUE(presentation->confirm());
    settle();
    EXPECT_FALSE(page->property("confirming").isValid() && !page->property("confirming").isNull());
    ASSERT_EQ(env.cleans.size(), 1u);
    EXPECT_EQ(env.cleans.front().items.size(), 2);
}

TEST_F(CleanupPageView, CancellingTheOverlayCleansNothing)
{
    load(env.store.get());
    finishScanWithResults();
    page->setProperty("confirming", model()->makeRequest());
    settle();
    auto* presentation = child("cleanupConfirm")->findChild<ConfirmPresentation*>();
    ASSERT_TRUE(presentation);
    presentation->cancel();
    settle();
    EXPECT_TRUE(page->property("confirming").isNull());
    EXPECT_TRUE(env.cleans.empty());
}

// Rows of a list, by their position in it (delegates are not QObject children of the view).
static QList<QQuickItem*> rowsOf(QQuickItem* list)
{
    QQuickItem* content = list->property("contentItem").value<QQuickItem*>();
    QList<QQuickItem*> rows;
    for (QQuickItem* row : content->childItems()) {
        if (row->property("path").isValid() || row->property("categoryId").isValid())
            rows << row;
    }
    std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    return rows;
}

// The first row of a list that starts below the middle of what it shows.
static QQuickItem* rowBelowTheMiddle(QQuickItem* list)
{
    for (QQuickItem* row : rowsOf(list)) {
        if (row->mapToItem(list, {0, 0}).y() > list->height() / 2)
            return row;
    }
    return nullptr;
}

TEST_F(CleanupPageView, HoveringAnItemTintsItWithHalfTheHoverColour)
{
    load(env.store.get());
    finishScanWithResults();
    QList<QQuickItem*> rows = rowsOf(child("cleanupItems"));
    ASSERT_FALSE(rows.isEmpty());
    QQuickItem* band = rows.first()->findChild<QQuickItem*>(QStringLiteral("hoverBand"));
    ASSERT_TRUE(band);
    QTest::mouseMove(&window, rows.first()->mapToScene({rows.first()->width() / 2, rows.first()->height() / 2}).toPoint());
    settle();
    const QColor hover = engine.singletonInstance<QObject*>(qmlTypeId("Brimlet.Kit", 1, 0, "Theme"))->property("hover").value<QColor>();
    const QColor tint = band->property("color").value<QColor>();
    EXPECT_EQ(tint.rgb(), hover.rgb());
    EXPECT_NEAR(tint.alphaF(), hover.alphaF() / 2, 0.01);
}

TEST_F(CleanupPageView, TheCategoryListsTopRowStartsBelowItsFadedEdge)
{
    load(env.store.get());
    finishScanWithResults();
    QQuickItem* list = child("cleanupCategories");
    const QList<QQuickItem*> rows = rowsOf(list);
    ASSERT_FALSE(rows.isEmpty());
    const qreal fade = list->parentItem()->parentItem()->property("fadeTop").toReal();
    ASSERT_GT(fade, 0);
    EXPECT_GE(rows.first()->mapToItem(list, {0, 0}).y(), fade);
}

// Clicking a category deep in the column or ticking an item deep in the list leaves both lists
// where they were.
TEST_F(CleanupPageView, ClickingOrTickingKeepsTheListsWhereTheyWere)
{
    load(env.store.get());
    env.store->startScan();
    QList<JunkCategory> found;
    const QStringList titles{"User essentials", "App caches", "System", "Application Support", "Browsers",
                             "Cloud & Office", "Apps & utilities", "App leftovers", "Developer tools",
                             "Project artifacts", "Virtualization", "Large files"};
    for (const QString& title : titles) {
        JunkCategory category{title, {}};
        for (int i = 0; i < 30; ++i)
            category.items << env.item(title, QStringLiteral(".cache/%1/%2").arg(title).arg(i), 1000 + i);
        found << category;
    }
    env.finishScan(found);
    settle();
    QQuickItem* categories = child("cleanupCategories");
    QQuickItem* items = child("cleanupItems");
    ASSERT_TRUE(categories && items);

    categories->setProperty("contentY", 200);
    settle();
    QQuickItem* deep = rowBelowTheMiddle(categories);
    ASSERT_TRUE(deep);
    const QString clicked = deep->property("categoryId").toString();
    QTest::mouseClick(&window, Qt::LeftButton, {}, deep->mapToScene({deep->width() / 2, deep->height() / 2}).toPoint());
    settle();
    EXPECT_EQ(model()->focused().value(QStringLiteral("id")).toString(), clicked);
    EXPECT_EQ(categories->property("contentY").toReal(), 200);

    items->setProperty("contentY", 400);
    settle();
    QQuickItem* item = rowBelowTheMiddle(items);
    ASSERT_TRUE(item);
    const bool wasSelected = item->property("selected").toBool();
    QTest::mouseClick(&window, Qt::LeftButton, {}, item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
    settle();
    EXPECT_NE(item->property("selected").toBool(), wasSelected);
    EXPECT_EQ(items->property("contentY").toReal(), 400);
    EXPECT_EQ(categories->property("contentY").toReal(), 200);
}

TEST_F(CleanupPageView, EveryPartLoadsOnItsOwn)
{
    CleanupPageModel model;
    model.setAppState(env.store.get());
    const QVariant cleanup = QVariant::fromValue(&model);
    const QVariantMap withModel{{QStringLiteral("model"), cleanup}};
    // What each part requires of its parent or its list.
    const QMap<QString, QVariantMap> parts{
        {QStringLiteral("CleanupPage.qml"), {{QStringLiteral("appState"), QVariant::fromValue<QObject*>(env.store.get())}}},
        {QStringLiteral("CleanupActionBar.qml"), withModel},
        {QStringLiteral("CleanupAllClearNote.qml"), withModel},
        {QStringLiteral("CleanupCategoryList.qml"), withModel},
        {QStringLiteral("CleanupDetailPane.qml"), withModel},
        {QStringLiteral("CleanupLiveTally.qml"), withModel},
        {QStringLiteral("CleanupReview.qml"), withModel},
        {QStringLiteral("CleanupReviewHeader.qml"), withModel},
        {QStringLiteral("CleanupCategoryCheckbox.qml"), {{QStringLiteral("selection"), QStringLiteral("some")}}},
        {QStringLiteral("CleanupCategoryRow.qml"),
         {{QStringLiteral("cleanup"), cleanup}, {QStringLiteral("categoryId"), QStringLiteral("user_caches")},
          {QStringLiteral("label"), userEssentials}, {QStringLiteral("icon"), QStringLiteral("folder")},
          {QStringLiteral("countText"), QStringLiteral("2 items")}, {QStringLiteral("sizeText"), QStringLiteral("3 kB")},
          {QStringLiteral("selection"), QStringLiteral("all")}, {QStringLiteral("focused"), true},
          {QStringLiteral("accessibleName"), userEssentials}}},
        {QStringLiteral("CleanupItemRow.qml"),
         {{QStringLiteral("cleanup"), cleanup}, {QStringLiteral("path"), QStringLiteral("/tmp/a")},
          {QStringLiteral("name"), QStringLiteral("a")}, {QStringLiteral("displayPath"), QStringLiteral("/tmp/a")},
          {QStringLiteral("sizeText"), QStringLiteral("1 kB")}, {QStringLiteral("selected"), false},
          {QStringLiteral("accessibleName"), QStringLiteral("a")}, {QStringLiteral("accessibleValue"), QStringLiteral("not selected")}}},
    };
    expectEveryPartLoads(engine, {QStringLiteral("Cleanup*.qml")}, parts);
}
