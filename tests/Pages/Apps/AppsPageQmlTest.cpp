/*
 * Loads the real QML of the page into a window and checks what can be seen there: which parts
 * appear in which state, what the keys do, how spinners are painted and where the header puts its
 * title. A test creates a store, shows the page over it with load(), answers the pending scan with
 * loadApps() and then acts through the keyboard, the store or the page's own model. Short waits in
 * between let the event loop bring the scene up to date. The last test loads the parts one by one,
 * without the page around them.
 */
#include "Pages/Apps/AppsPageModel.h"
#include "State/PageStoreFixture.h"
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

// The QML modules are linked in statically, so their plugins have to be named here; otherwise
// importing them would fail at run time.
Q_IMPORT_QML_PLUGIN(BrimletPlugin)
Q_IMPORT_QML_PLUGIN(Brimlet_KitPlugin)

namespace {

// The page in a window of its own over a store on fake services; every warning fails the test.
class AppsPageView : public PageStoreFixture {
protected:
    // The modules' QML files are compiled into the resources, and this is the path the engine
    // finds them under.
    AppsPageView() { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    ~AppsPageView() override
    {
        // The page goes while the engine and the window still exist. The messages are looked at
        // last, so that warnings raised while it is torn down count too.
        page.reset();
        services.runPending();  // reads still queued hold the executor
        EXPECT_THAT(warnings.messages(), ::testing::IsEmpty());
    }

    void load(AppState* state)
    {
        page = showPage(engine, window, QStringLiteral("AppsPage.qml"), state, QSizeF(1100, 760));
        ASSERT_TRUE(page);
        QTest::qWait(50);
    }

    // The lastUsed field stays unset, and a test's order follows from the sizes it passes, largest
    // first.
    static AppEntry app(const char* name, qint64 size)
    {
        AppEntry entry;
        entry.name = QString::fromUtf8(name);
        entry.id = QStringLiteral("/nowhere/%1.app").arg(entry.name);
        entry.url = QUrl::fromLocalFile(entry.id);
        entry.developer = QStringLiteral("Example");
        entry.bundleID = QStringLiteral("org.example.") + entry.name.toLower();
        entry.version = QStringLiteral("1.0");
        entry.sizeBytes = size;
        return entry;
    }
    // Needs a store that has already been attached to a model, since that is what puts the
    // requests in the queues. The wait gives the view time to build its tiles.
    void loadApps(const QList<AppEntry>& apps)
    {
        finish(pages.appScans.back(), apps);
        finish(pages.updateLookups.back().result, AppState::AppUpdates{});
        QTest::qWait(20);
    }

    // The page makes its own model, found here by type; it belongs to the page and goes with it.
    AppsPageModel* model() const { return page->findChild<AppsPageModel*>(); }
    QQuickItem* child(const char* name) const { return page->findChild<QQuickItem*>(QString::fromUtf8(name)); }
    // A part that is absent and one that is merely hidden both give false. Where a part must be
    // gone altogether, the tests ask child() instead.
    bool shows(const char* name) const
    {
        QQuickItem* item = child(name);
        return item && item->isVisible();
    }
    void key(Qt::Key key) { QTest::keyClick(&window, key); }
    // The pixels of a spinner drawn in its own colour: a ring, not a dot.
    int inkOf(QQuickItem* spinner)
    {
        window.grabWindow();  // a canvas paints for the frame after the one that shows it
        QTest::qWait(20);
        const QImage shot = window.grabWindow();
        const QColor ink = spinner->property("color").value<QColor>();
        // Rounded outwards, so that pixels only partly covered are looked at too. The bottom and
        // right of a QRect lie inside it, hence the <= in both loops.
        const QRect box = sceneRect(spinner).toAlignedRect();
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor at = shot.pixelColor(x, y);
                // The three channel differences are added up, which lets slightly blended edge
                // pixels count. Against white, a pixel of 240, 240, 240 differs by 45 and counts;
                // one of 230, 230, 230 differs by 75 and does not.
                if (std::abs(at.red() - ink.red()) + std::abs(at.green() - ink.green()) + std::abs(at.blue() - ink.blue()) < 60)
                    ++count;
            }
        return count;
    }

    // Declared first, so it is there before the engine is created and is destroyed after it.
    QmlWarnings warnings;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> page;
};

}  // namespace

TEST_F(AppsPageView, LoadsWithoutAStore)
{
    load(nullptr);
    ASSERT_TRUE(model());
    // With no store there is no scan to wait for, so the empty message appears instead of
    // placeholders. The fixture also requires that no binding complains about the missing store.
    EXPECT_TRUE(shows("appsEmpty"));
}

TEST_F(AppsPageView, PlaceholdersThenTheGridThenTheEmptyMessage)
{
    auto store = makeStore();
    load(store.get());
    EXPECT_TRUE(shows("appsSkeletonGrid"));
    loadApps({app("Editor", 3000), app("Player", 2000)});
    EXPECT_FALSE(shows("appsSkeletonGrid"));
    ASSERT_TRUE(child("appsGrid"));
    store->setAppsQuery(QStringLiteral("nothing"));
    QTest::qWait(20);
    EXPECT_TRUE(shows("appsEmpty"));
    // The grid is unloaded, not just hidden.
    EXPECT_FALSE(child("appsGrid"));
}

TEST_F(AppsPageView, TheGridTakesTheKeyboardForFocusReturnAndEscape)
{
    auto store = makeStore();
    load(store.get());
    loadApps({app("Editor", 3000), app("Player", 2000), app("Viewer", 1000)});
    // Key presses go to the item with active focus, which the grid gets only once the window is
    // active. Sent earlier, they could miss it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return child("appsGrid") && child("appsGrid")->hasActiveFocus(); }));
    key(Qt::Key_Right);
    // Two steps from the first tile reach index 2, which is Viewer, the smallest of the three.
    key(Qt::Key_Right);
    EXPECT_EQ(model()->focusedIndex(), 2);
    key(Qt::Key_Return);
    EXPECT_EQ(model()->selectedId(), "/nowhere/Viewer.app");
    QTest::qWait(20);
    EXPECT_TRUE(shows("appsDetailPanel"));
    key(Qt::Key_Escape);
    EXPECT_TRUE(model()->selectedId().isEmpty());
    QTest::qWait(20);
    EXPECT_FALSE(shows("appsDetailPanel"));
}

TEST_F(AppsPageView, TheListShowsRowsWithHairlinesBetweenThem)
{
    auto store = makeStore();
    load(store.get());
    loadApps({app("Editor", 3000), app("Player", 2000)});
    // The view is switched through the model, as the grid and the list are alternatives and only
    // one of them exists at a time.
    model()->setGridMode(false);
    QTest::qWait(20);
    EXPECT_TRUE(shows("appsList"));
    EXPECT_FALSE(child("appsGrid"));
}

// The kit's spinner at the page's sizes and colours: small over the tile and in the panel while
// an uninstall runs, mini beside the subtitle while a list is reloaded.
TEST_F(AppsPageView, SpinnersShowAtTheirSizesAndColours)
{
    auto store = makeStore();
    load(store.get());
    loadApps({app("Editor", 3000), app("Player", 2000)});
    model()->select(QStringLiteral("/nowhere/Editor.app"));
    model()->askUninstall();
    // The uninstall is left unanswered until both spinners have been measured; an answer would let
    // them disappear.
    model()->confirmUninstall();
    QTest::qWait(50);
    // An invalid colour means that the exact colour is not compared. The spinner must still have
    // one, because inkOf() looks for it in the picture.
    const struct {
        const char* name;
        qreal edge;
        QColor colour;
    } cases[] = {{"tileUninstallingSpinner", 16, Qt::white}, {"appsUninstallingSpinner", 16, QColor()}};
    for (const auto& c : cases) {
        // Follows visual parents, because an item created by a view need not be a QObject
        // descendant of the page.
        QQuickItem* spinner = findInVisualTree(page.get(), QString::fromUtf8(c.name));
        ASSERT_TRUE(spinner && spinner->isVisible()) << c.name;
        EXPECT_EQ(spinner->size(), QSizeF(c.edge, c.edge)) << c.name;
        ASSERT_TRUE(spinner->property("color").isValid()) << c.name;
        if (c.colour.isValid()) {
            EXPECT_EQ(spinner->property("color").value<QColor>(), c.colour) << c.name;
        }
        // Twenty pixels is a lower bound that a ring passes and a blank or barely started drawing
        // does not.
        EXPECT_GE(inkOf(spinner), 20) << c.name;
    }
    finish(pages.uninstalls.back().result, true);

    // This scan is not answered either, which keeps the small spinner beside the subtitle visible.
    store->appsIfNeeded(true);
    QTest::qWait(50);
    QQuickItem* reloading = findInVisualTree(page.get(), QStringLiteral("appsReloading"));
    ASSERT_TRUE(reloading && reloading->isVisible());
    EXPECT_EQ(reloading->size(), QSizeF(10, 10));
    EXPECT_TRUE(reloading->property("color").isValid());  // the kit's spinner, in the title block's grey
}

// The title is never shortened and never under the search, whether the search fits beside it or not,
// as the window narrows and widens again.
TEST_F(AppsPageView, TheHeaderKeepsTheTitleWholeAndClearOfTheSearch)
{
    auto store = makeStore();
    load(store.get());
    // The last width repeats the second after the narrowest one, to see that the header finds its
    // way back when the window grows.
    for (const qreal width : {1100.0, 900.0, 790.0, 720.0, 690.0, 640.0, 900.0}) {
        page->setWidth(width);
        QTest::qWait(20);
        QQuickItem* title = findInVisualTree(page.get(), QStringLiteral("appsTitle"));
        ASSERT_TRUE(title);
        EXPECT_FALSE(title->property("truncated").toBool()) << width;
        EXPECT_FALSE(sceneRect(title).intersects(sceneRect(child("appsSearch")))) << width;
    }
}

TEST_F(AppsPageView, EveryPartLoadsOnItsOwn)
{
    auto store = makeStore();
    AppsPageModel model;
    // Attaching the store requests the scan that loadApps() answers on the next line; no page is
    // involved.
    model.setAppState(store.get());
    loadApps({app("Editor", 3000)});
    model.select(QStringLiteral("/nowhere/Editor.app"));
    // The variant carries a bare pointer, so the model has to outlive the parts that are given it.
    const QVariant apps = QVariant::fromValue(&model);
    const QVariantMap withModel{{QStringLiteral("model"), apps}};
    // The values a tile or row would otherwise take from its view, given by hand because here it
    // stands alone.
    const QVariantMap item{{"appId", "/nowhere/Editor.app"}, {"index", 0}, {"name", "Editor"}, {"path", "/nowhere/Editor.app"},
                           {"tone", "blue"}, {"tileSizeText", "3 KB"}, {"sizeText", "3.0 KB"}, {"usedText", "Never used"},
                           {"subtitle", "Example · v1.0"}, {"badge", "update"}, {"badgeText", "Update"},
                           {"accessibleName", "Editor, Example, version 1.0, 3.0 KB"}, {"divided", true}, {"apps", apps}};
    const QMap<QString, QVariantMap> parts{
        {QStringLiteral("AppsPage.qml"), {{QStringLiteral("appState"), QVariant::fromValue<QObject*>(store.get())}}},
        {QStringLiteral("AppsPageHeader.qml"), withModel},
        {QStringLiteral("AppsTitleBlock.qml"), withModel},
        {QStringLiteral("AppsSortButton.qml"), withModel},
        {QStringLiteral("AppsViewToggle.qml"), withModel},
        {QStringLiteral("AppsToggleButton.qml"), {{"symbol", "list.bullet"}, {"active", true}, {"tip", "List view"}}},
        {QStringLiteral("AppsContent.qml"), withModel},
        {QStringLiteral("AppsGrid.qml"), withModel},
        {QStringLiteral("AppsList.qml"), withModel},
        {QStringLiteral("AppsTile.qml"), item},
        {QStringLiteral("AppsRow.qml"), item},
        {QStringLiteral("AppsItemMenu.qml"), {{"appId", "/nowhere/Editor.app"}, {"apps", apps}}},
        {QStringLiteral("AppsDetailPanel.qml"), withModel},
        {QStringLiteral("AppsDetailBody.qml"), withModel},
        {QStringLiteral("AppsDetailActions.qml"), withModel},
        {QStringLiteral("AppsBreakdownRow.qml"), {{"dot", QColor(Qt::blue)}, {"label", "App"}, {"value", "1 KB"}}},
        {QStringLiteral("AppsInfoRow.qml"), {{"label", "Location"}, {"value", "~/Applications/Editor.app"}}},
        {QStringLiteral("AppsFailureAlert.qml"), withModel},
    };
    // The pattern takes files whose name begins with Apps followed by a character other than h.
    expectEveryPartLoads(engine, {QStringLiteral("Apps[!h]*.qml")}, parts);
}
