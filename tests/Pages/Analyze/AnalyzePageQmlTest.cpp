/*
 * Loads the analyze page's QML into a real window over a store with fake services and checks what
 * the page shows and how it reacts to input. The tests drive the store or send key and mouse
 * events, answer the recorded measures and walks by hand, let the event loop run through settle(),
 * and then look items up by object name. load() has to come before any helper that searches the
 * page, and a walk can be answered only after the lensEnter that asked for it. The last test does
 * without the page and creates each QML file alone from its required properties.
 */
#include "Pages/Analyze/AnalyzePageModel.h"
#include "Pages/Analyze/AnalyzeTreemap.h"
#include "State/PageStoreFixture.h"
#include "Support/QmlParts.h"
#include "Support/QmlWarnings.h"
#include "Support/VisualTree.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>
#include <gmock/gmock.h>
#include <memory>

// A statically linked QML plugin is dropped by the linker unless something refers to it. The macro
// has to stay at global scope, outside the namespace below.
Q_IMPORT_QML_PLUGIN(BrimletPlugin)
Q_IMPORT_QML_PLUGIN(Brimlet_KitPlugin)

namespace {

// The page in a window of its own over the page services' fakes; every warning fails the test.
class AnalyzePageView : public PageStoreFixture {
protected:
    void SetUp() override
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Set before makeStore(), so the locations are in place whenever the store first reads
        // them.
        pages.locations = {{QStringLiteral("Home"), home.path(""), false},
                           {QStringLiteral("Documents"), home.path("Documents"), false}};
        store = makeStore();
    }
    void TearDown() override
    {
        // The page goes while its store and engine still exist. The warnings are read last, so one
        // raised by destroying the page or by a queued read fails the test too.
        page.reset();
        services.runPending();  // reads still queued hold the executor
        EXPECT_THAT(warnings.messages(), ::testing::IsEmpty());
    }

    // Returns void because ASSERT_TRUE leaves the function it stands in with a plain return.
    void load(QSizeF size = {1100, 720})
    {
        page = showPage(engine, window, QStringLiteral("AnalyzePage.qml"), store.get(), size);
        ASSERT_TRUE(page);
        settle();
    }
    // Keeps the event loop running for 30 ms, so that queued signals, new delegates and layout
    // catch up before a test looks at the page.
    void settle() { QTest::qWait(30); }
    // isVisible() is also false when a parent is hidden, and an item that doesn't exist counts as
    // not shown.
    bool shows(const char* name) const
    {
        auto* item = page->findChild<QQuickItem*>(QString::fromUtf8(name));
        return item && item->isVisible();
    }
    // Searches visual children, because items made by a repeater or view need not be QObject
    // descendants of the page, which findChild relies on.
    QQuickItem* item(const QString& name) const { return findInVisualTree(page.get(), name); }
    // Opens folders one in another, each walked and empty.
    void openFolders(int count)
    {
        QString folder = home.path("Documents");
        for (int i = 1; i <= count; ++i) {
            // Appends to the previous path, so each folder lies inside the one before. The long
            // names make the trail of crumbs outgrow the page.
            folder += QStringLiteral("/Folder with a rather long name %1").arg(i);
            store->lensEnter(folder);
            // Entering asks for a new walk, so the last one recorded belongs to this folder.
            finish(pages.walks.back().result, DunlinService::Subtree{});
        }
        settle();
    }
    QString text(const char* name) const
    {
        auto* item = page->findChild<QQuickItem*>(QString::fromUtf8(name));
        return item ? item->property("text").toString() : QString();
    }

    // Members are destroyed from the last to the first: the page before the window and engine,
    // those before the store, and the warnings at the end.
    QmlWarnings warnings;
    std::unique_ptr<AppState> store;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> page;
};

TEST_F(AnalyzePageView, MeasuresOnShowAndDrawsEachStateOfTheLevel)
{
    load();
    ASSERT_EQ(pages.measures.size(), 1u);  // the page asked the store when it was shown
    EXPECT_TRUE(shows("analyzeLoadingRows"));
    EXPECT_TRUE(shows("analyzeTreemapLoading"));
    EXPECT_EQ(text("analyzeSubtitle"), QStringLiteral("Measuring…"));

    // Only Documents reports a size, so one of the two locations is listed. The 4000 bytes read as
    // 4.0 KB because the units go by 1000.
    pages.measures[0].onResult(home.path("Documents"), 4000);
    finish(pages.measures[0].done);
    settle();
    EXPECT_TRUE(shows("analyzeRows"));
    EXPECT_TRUE(shows("analyzeTreemap"));
    EXPECT_FALSE(shows("analyzeTreemapLoading"));
    EXPECT_EQ(text("analyzeSubtitle"), QStringLiteral("1 location · 4.0 KB"));
    EXPECT_EQ(page->findChild<AnalyzeTreemap*>()->tileCount(), 1);

    store->lensEnter(home.path("Documents"));
    settle();
    EXPECT_TRUE(shows("analyzeLoadingRows"));
    EXPECT_EQ(text("analyzeLevelTitle"), QStringLiteral("Documents"));
    // One crumb for the overview and one for Documents; the overview's crumb counts as number 0.
    EXPECT_EQ(page->findChild<AnalyzePageModel*>()->crumbs()->rowCount(), 2);
    finish(pages.walks.back().result, DunlinService::Subtree{});
    settle();
    EXPECT_TRUE(shows("analyzeEmptyState"));
    EXPECT_TRUE(shows("analyzeTreemapEmpty"));
    EXPECT_EQ(text("analyzeCountLine"), QStringLiteral("0 items · 0 B"));
}

// However many folders are open, the current one's chip is inside the page.
TEST_F(AnalyzePageView, TheCurrentFoldersChipStaysInView)
{
    load({900, 600});
    openFolders(9);
    QQuickItem* current = item(QStringLiteral("analyzeCrumb9"));
    QQuickItem* strip = item(QStringLiteral("analyzeCrumbStrip"));
    ASSERT_TRUE(current && strip);
    // Both rectangles are mapped to the page's coordinates, as the chip's own position doesn't
    // show how far the strip is scrolled.
    const QRectF shown = current->mapRectToItem(page.get(), QRectF(0, 0, current->width(), current->height()));
    const QRectF room = strip->mapRectToItem(page.get(), QRectF(0, 0, strip->width(), strip->height()));
    EXPECT_GT(shown.width(), 0);
    // Half a pixel of slack allows for rounding in the scroll position.
    EXPECT_LE(shown.right(), room.right() + 0.5);
    EXPECT_GE(shown.left(), room.left() - 0.5);
    // Without this, a strip running past the 900 wide page would let a chip outside the page pass.
    EXPECT_LE(room.right(), 900);

    store->lensJump(2);  // back to a short trail: it starts at the left again
    settle();
    EXPECT_EQ(strip->property("contentX").toDouble(), 0);
}

// Back pressed from the keyboard reaches the overview, where Back takes no focus: it hands the
// focus on first (Qt warns otherwise, which fails the test).
TEST_F(AnalyzePageView, BackFromTheKeyboardHandsTheFocusOn)
{
    load();
    openFolders(2);
    QQuickItem* back = item(QStringLiteral("analyzeBack"));
    ASSERT_TRUE(back);
    back->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(back->hasActiveFocus());
    QTest::keyClick(&window, Qt::Key_Space);
    settle();
    // Two folders were open and one press empties the stack: Back leads straight to the overview,
    // not up one level.
    EXPECT_TRUE(store->lensStack().isEmpty());
    EXPECT_FALSE(back->hasActiveFocus());
    EXPECT_FALSE(back->activeFocusOnTab());
    ASSERT_TRUE(window.activeFocusItem());
    EXPECT_NE(window.activeFocusItem(), back);
}

// A row's menu is made at its first right click, once, and acts on that row.
TEST_F(AnalyzePageView, ARowsMenuComesAtItsFirstRightClickAndActsOnItsRow)
{
    load();
    const QString folder = home.path("Documents");
    store->lensEnter(folder);
    finish(pages.walks.back().result,
           DunlinService::Subtree{{folder, {node(folder, "notes.txt", 400, false), node(folder, "other.txt", 300, false)}}});
    settle();
    QQuickItem* band = item(QStringLiteral("analyzeRowBand"));
    ASSERT_TRUE(band);
    QQuickItem* row = band->parentItem();
    // Makes sure the band found belongs to notes.txt, since every row has a band of that name.
    ASSERT_EQ(row->property("path").toString(), folder + "/notes.txt");
    EXPECT_EQ(row->property("menu").value<QObject*>(), nullptr);

    QTest::mouseClick(&window, Qt::RightButton, {}, sceneRect(band).center().toPoint());
    settle();
    auto* menu = row->property("menu").value<QObject*>();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->property("visible").toBool());
    QQuickItem* copySize = nullptr;
    // Counted from 0, so this is the fifth entry. The check of its text shows when the order of
    // the menu changes.
    ASSERT_TRUE(QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, copySize), Q_ARG(int, 4)));
    ASSERT_TRUE(copySize);
    EXPECT_EQ(copySize->property("text").toString(), QStringLiteral("Copy Size"));
    QMetaObject::invokeMethod(menu, "close");
    settle();
    // Invoking a signal by name emits it, so the action runs without a click having to hit the
    // entry. The item outlives the close because the row keeps its menu.
    QMetaObject::invokeMethod(copySize, "triggered");
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->text, QStringLiteral("Size copied"));

    QTest::mouseClick(&window, Qt::RightButton, {}, sceneRect(band).center().toPoint());
    settle();
    // The same pointer as before: the second click opens the existing menu again instead of making
    // another.
    EXPECT_EQ(row->property("menu").value<QObject*>(), menu);
    EXPECT_TRUE(menu->property("visible").toBool());
}

TEST_F(AnalyzePageView, EveryPartLoadsOnItsOwn)
{
    // Declared ahead of the loop, so the model outlives each object that holds a pointer to it.
    AnalyzePageModel model(AnalyzeDesktop{}, nullptr);
    model.setAppState(store.get());
    const QVariant analyze = QVariant::fromValue(&model);
    const QVariantMap withModel{{QStringLiteral("model"), analyze}};
    // What each part requires of its parent or its list.
    const QMap<QString, QVariantMap> parts{
        {QStringLiteral("AnalyzePage.qml"), {{QStringLiteral("appState"), QVariant::fromValue<QObject*>(store.get())}}},
        {QStringLiteral("AnalyzeBreadcrumb.qml"), withModel},
        {QStringLiteral("AnalyzeEmptyState.qml"), withModel},
        {QStringLiteral("AnalyzeHeader.qml"), withModel},
        {QStringLiteral("AnalyzeListPane.qml"), withModel},
        {QStringLiteral("AnalyzeLoadingRows.qml"), {}},
        {QStringLiteral("AnalyzeTreemapPane.qml"), withModel},
        {QStringLiteral("AnalyzeRowMenu.qml"),
         {{QStringLiteral("analyze"), analyze}, {QStringLiteral("path"), QStringLiteral("/tmp/a")},
          {QStringLiteral("isDirectory"), false}}},
        {QStringLiteral("AnalyzeCrumbChip.qml"),
         {{QStringLiteral("analyze"), analyze}, {QStringLiteral("depth"), 1}, {QStringLiteral("label"), QStringLiteral("Movies")},
          {QStringLiteral("isRoot"), false}, {QStringLiteral("current"), true}}},
        {QStringLiteral("AnalyzeRow.qml"),
         {{QStringLiteral("analyze"), analyze}, {QStringLiteral("path"), QStringLiteral("/tmp/a")},
          {QStringLiteral("name"), QStringLiteral("a")}, {QStringLiteral("isDirectory"), false},
          {QStringLiteral("sizeText"), QStringLiteral("1.0 KB")}, {QStringLiteral("fraction"), 0.5},
          {QStringLiteral("selected"), false}, {QStringLiteral("hovered"), true}, {QStringLiteral("divider"), true}}},
    };
    const QStringList files = QDir(QStringLiteral(":/qt/qml/Brimlet")).entryList({QStringLiteral("Analyze*.qml")});
    // Both lists are sorted by name, the files by QDir and the keys by QMap, so they compare
    // directly. A new Analyze*.qml without an entry above fails here.
    EXPECT_EQ(files, QStringList(parts.keys()));
    for (const QString& file : files) {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Brimlet/") + file));
        ASSERT_TRUE(component.isReady()) << qPrintable(file) << ": " << qPrintable(component.errorString());
        // The properties are set during creation, as an object with an unset required property
        // isn't created at all. The caller owns the result, so each part is gone before the next
        // one loads.
        std::unique_ptr<QObject> object(component.createWithInitialProperties(parts.value(file)));
        EXPECT_TRUE(object) << qPrintable(file) << ": " << qPrintable(component.errorString());
    }
}

}  // namespace
