/*
 * Loads the panel's QML into a real window and drives it with mouse clicks, then checks both what
 * is visible and what the models hold. A click reaches the panel model, which works on the store;
 * the test finishes the store's scans and cleans by hand through the fixture, and the window
 * follows. The tests call settle after such changes, because visibility is read only once the
 * event loop has run. One further test renders StorageBar straight to an image, without a window.
 */
#include "MenuBar/MenuBarModel.h"
#include "MenuBar/StorageBar.h"
#include "Shell/MenuCommands.h"
#include "State/JunkStoreFixture.h"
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

// Statically linked QML plugins must be imported by name in the executable, or the engine cannot
// find their modules.
Q_IMPORT_QML_PLUGIN(BrimletPlugin)
Q_IMPORT_QML_PLUGIN(Brimlet_KitPlugin)

namespace {

// The panel's window over a store on fake services; every Qt warning fails the test.
class PanelView : public JunkStoreFixture {
protected:
    // Builds from the bottom up: store, then the model over it, then the window that takes both. A
    // failed assertion here keeps the test body from running with no window, while TearDown still
    // runs.
    void SetUp() override
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        store = makeStore();
        const AppStateDependencies deps = services.dependencies();
        // The model gets the same clock and timers as the store's services, so both run on one
        // time.
        panel = std::make_unique<MenuBarModel>(*store, deps.clock, deps.timers);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Brimlet/MenuBarPanel.qml")));
        ASSERT_TRUE(component.isReady()) << qPrintable(component.errorString());
        // The objects are handed over during creation, since required properties must be set then
        // and bindings would otherwise first run against null.
        window.reset(qobject_cast<QQuickWindow*>(component.createWithInitialProperties({
            {QStringLiteral("appState"), QVariant::fromValue<QObject*>(store.get())},
            {QStringLiteral("panel"), QVariant::fromValue<QObject*>(panel.get())},
            {QStringLiteral("commands"), QVariant::fromValue<QObject*>(&commands)},
        })));
        ASSERT_TRUE(window) << qPrintable(component.errorString());
        window->show();
        settle();
    }
    // Takes down in the reverse order of SetUp: the window's bindings use the model and the store,
    // and the model refers to the store. The warnings are checked last so that those raised while
    // the window is destroyed count too.
    void TearDown() override
    {
        window.reset();
        panel.reset();
        store.reset();
        EXPECT_THAT(warnings.messages(), ::testing::IsEmpty());
    }

    // Runs the event loop for 30 ms, which lets bindings, layout and posted events catch up.
    void settle() { QTest::qWait(30); }
    QQuickItem* find(const char* name) const { return findInVisualTree(window->contentItem(), QString::fromUtf8(name)); }
    // A missing item counts as not shown. isVisible also takes the parents into account, so an
    // item inside a hidden section is not shown either.
    bool shows(const char* name) const
    {
        QQuickItem* item = find(name);
        return item && item->isVisible();
    }
    // Clicks the centre of the named item, mapped to scene coordinates because the mouse event is
    // given in the window's. A missing item fails the test but only leaves this helper, so the
    // caller's next lines still run.
    void click(const char* name)
    {
        QQuickItem* item = find(name);
        ASSERT_TRUE(item) << name;
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
        settle();
    }
    void scanWith(const QList<JunkCategory>& results)
    {
        store->startScan();
        finishScan(results);
        settle();
    }

    // Members are destroyed in reverse order, so the warnings outlive the engine and the engine
    // outlives the window made from it.
    QmlWarnings warnings;
    QQmlEngine engine;
    std::unique_ptr<AppState> store;
    std::unique_ptr<MenuBarModel> panel;
    // The application hands every window its menu commands; the panel's take no action here.
    MenuCommands commands{{[](MenuCommands::Action) {}, [](Page) {}, [] { return false; }, [] { return false; }}};
    std::unique_ptr<QQuickWindow> window;
};

}  // namespace

TEST_F(PanelView, ShowsEachStateOfTheSection)
{
    EXPECT_EQ(window->width(), 380);
    EXPECT_TRUE(shows("noScanPanel"));
    click("actionButton");  // "Run Quick Sweep"
    EXPECT_TRUE(store->scanning());
    EXPECT_TRUE(shows("scanningPanel"));

    // One section is ordinary and one is for developers, so the list, the note about held-back
    // items and the developer tab all have something to show.
    finishScan({JunkCategory{"App caches", {item("App caches", ".cache/a", 3000), item("App caches", ".cache/b", 1000)}},
                JunkCategory{"Developer tools", {item("Developer tools", ".npm", 9000)}}});
    settle();
    EXPECT_TRUE(shows("cleanupList"));
    EXPECT_TRUE(shows("heldBackNote"));
    EXPECT_TRUE(shows("tab_dev"));
    // Only the two app caches are preselected; the developer item is held back.
    EXPECT_EQ(panel->selectedCount(), 2);

    click("tab_dev");
    EXPECT_EQ(panel->activeTab(), CleanupTab::devCaches);
    // The developer tab offers a review in the main program in place of selecting everything.
    EXPECT_TRUE(shows("reviewInBrimlet"));
    EXPECT_FALSE(shows("selectAll"));
}

TEST_F(PanelView, TwoTapsClean)
{
    scanWith({JunkCategory{"App caches", {item("App caches", ".cache/a", 3000)}}});
    // The first click only arms the confirmation and starts the countdown. The same button clicked
    // again while armed sends the clean.
    click("actionButton");
    EXPECT_TRUE(panel->confirmation().isArmed());
    EXPECT_TRUE(shows("countdownRing"));
    EXPECT_TRUE(shows("countdownStrip"));
    click("actionButton");
    // Asserted, not expected, because the next line reads the last recorded clean and back() on an
    // empty list is undefined.
    ASSERT_EQ(junk.cleans.size(), 1u);
    finishClean(outcomeFor(junk.cleans.back().items));
    settle();
    EXPECT_TRUE(shows("allCleanPanel"));
}

// An armed confirmation must not survive the panel being closed, or a single click after reopening
// would delete files.
TEST_F(PanelView, HidingDisarms)
{
    scanWith({JunkCategory{"App caches", {item("App caches", ".cache/a", 3000)}}});
    click("actionButton");
    window->hide();
    settle();
    EXPECT_FALSE(panel->confirmation().isArmed());
}

// Creates the panel's QML parts one by one with just the properties listed for them, so a part
// that leans on something from its surroundings shows up here. A part that gains a required
// property needs it added to this table.
TEST_F(PanelView, EveryPartLoadsOnItsOwn)
{
    const QVariant model = QVariant::fromValue<QObject*>(panel.get());
    const QVariantMap withPanel{{QStringLiteral("panel"), model}};
    // What each part requires of its parent or its list.
    const QMap<QString, QVariantMap> parts{
        {QStringLiteral("MenuBarPanel.qml"),
         {{QStringLiteral("panel"), model}, {QStringLiteral("appState"), QVariant::fromValue<QObject*>(store.get())},
          {QStringLiteral("commands"), QVariant::fromValue<QObject*>(&commands)}}},
        {QStringLiteral("MenuBarView.qml"), withPanel},
        {QStringLiteral("MenuBarHeader.qml"), withPanel},
        {QStringLiteral("MenuBarStorageCard.qml"), withPanel},
        {QStringLiteral("MenuBarCleanupSection.qml"), withPanel},
        {QStringLiteral("MenuBarCleanupList.qml"), withPanel},
        {QStringLiteral("MenuBarScanningPanel.qml"), withPanel},
        {QStringLiteral("MenuBarTabBar.qml"), withPanel},
        {QStringLiteral("MenuBarTabEmptyState.qml"), withPanel},
        {QStringLiteral("MenuBarHeldBackNote.qml"), withPanel},
        {QStringLiteral("MenuBarFooter.qml"), withPanel},
        {QStringLiteral("MenuBarAppMark.qml"), {}},
        {QStringLiteral("MenuBarEmptyPanel.qml"),
         {{QStringLiteral("title"), QStringLiteral("No scan yet")}, {QStringLiteral("subtitle"), QStringLiteral("…")},
          {QStringLiteral("symbol"), QStringLiteral("magnifyingglass")}, {QStringLiteral("tone"), QColor(Qt::red)}}},
        {QStringLiteral("MenuBarFooterButton.qml"),
         {{QStringLiteral("title"), QStringLiteral("Quit")}, {QStringLiteral("symbol"), QStringLiteral("power")},
          {QStringLiteral("tone"), QColor(Qt::red)}}},
        {QStringLiteral("MenuBarActionButton.qml"),
         {{QStringLiteral("title"), QStringLiteral("Free up 1 KB")}, {QStringLiteral("subtitle"), QString()},
          {QStringLiteral("fill"), QVariantList{QColor(Qt::red), QColor(Qt::blue)}},
          {QStringLiteral("ink"), QColor(Qt::white)}, {QStringLiteral("busy"), false},
          {QStringLiteral("countdownProgress"), 0.5}}},
        {QStringLiteral("MenuBarCleanupRow.qml"),
         {{QStringLiteral("panel"), model}, {QStringLiteral("itemId"), QStringLiteral("junk:/tmp/a")},
          {QStringLiteral("label"), QStringLiteral("a")}, {QStringLiteral("subtitle"), QStringLiteral("/tmp/a")},
          {QStringLiteral("sizeText"), QStringLiteral("1 KB")}, {QStringLiteral("symbol"), QStringLiteral("folder")},
          {QStringLiteral("selected"), true}}},
    };
    // The pattern names the parts to cover, and the table supplies their properties.
    expectEveryPartLoads(engine, {QStringLiteral("MenuBar*.qml")}, parts);
}

TEST(StorageBarTest, TheUsedPartNeverPassesTheTrack)
{
    StorageBar bar;
    bar.setUsedFraction(1.7);  // figures that disagree
    bar.setTrackColor(Qt::black);
    // All three accent colours are the same red, so the pixel checked below does not depend on how
    // they are blended.
    bar.setAccentStrong(Qt::red);
    bar.setAccent(Qt::red);
    bar.setAccentPressed(Qt::red);
    const QImage image = bar.render(QSizeF(100, 8));
    // The track's right end is still the track's round end, not a square of the used colour.
    EXPECT_EQ(image.pixelColor(99, 0).alpha(), 0);
    // The middle of the bar, at half its width and height, lies well inside the used part.
    EXPECT_EQ(image.pixelColor(50, 4), QColor(Qt::red));
}
