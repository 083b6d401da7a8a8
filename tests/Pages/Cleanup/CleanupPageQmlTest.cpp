#include "CleanupStore.h"
#include "Pages/Cleanup/CleanupPageModel.h"
#include "Support/QtPrinters.h"
#include "Kit/ConfirmPresentation.h"
#include "Support/QmlWarnings.h"

#include <QDir>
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
    const QStringList files = QDir(QStringLiteral(":/qt/qml/Brimlet")).entryList({QStringLiteral("Cleanup*.qml")});
    EXPECT_EQ(files, QStringList(parts.keys()));
    for (const QString& file : files) {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Brimlet/") + file));
        std::unique_ptr<QObject> object(component.createWithInitialProperties(parts.value(file)));
        EXPECT_TRUE(object) << qPrintable(file) << ": " << qPrintable(component.errorString());
    }
}
