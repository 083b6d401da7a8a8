/*
 * Drives the Cleanup page's QML over a store whose scans and cleans the test finishes by hand. One
 * fixture shows the page alone in a window, the other shows it inside the app shell with a
 * finished scan already in review. A test feeds scan progress or results to the store, lets the
 * event loop run so the bindings catch up, then finds items by object name and reads their
 * properties or sends real mouse and key events. Both fixtures collect QML warnings for their
 * whole life and check them in the destructor, after the QML is gone.
 */
#include "CleanupFixture.h"
#include "Pages/Cleanup/CleanupPageModel.h"
#include "Support/QtPrinters.h"
#include "Kit/ConfirmPresentation.h"
#include "Support/QmlParts.h"
#include "Support/QmlWarnings.h"
#include "Support/VisualTree.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>
#include <gmock/gmock.h>
#include <memory>

// Statically linked QML modules need this import, or the linker may drop their plugins and the QML
// imports fail at run time.
Q_IMPORT_QML_PLUGIN(BrimletPlugin)
Q_IMPORT_QML_PLUGIN(Brimlet_KitPlugin)

namespace {

// The same string is passed as a category's title and as the category of its items, so the two
// agree.
const QString userEssentials = QStringLiteral("User essentials");
const QString devTools = QStringLiteral("Developer tools");

// The page in a window of its own over the test's store; every warning fails the test.
class CleanupPageView : public CleanupFixture {
protected:
    // Imports are resolved when a component loads, so the path must be in place before load().
    CleanupPageView() { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    // The page goes first, so that warnings raised by bindings during its teardown are still
    // collected before the check. The base fixture and its store outlive this body, so the page
    // can still read the store while it is destroyed.
    ~CleanupPageView() override
    {
        page.reset();
        EXPECT_THAT(warnings.messages(), ::testing::IsEmpty());
    }

    // Takes a plain QObject so that a test can pass nullptr for a page without a store. A failed
    // assertion here returns from load() alone, not from the test that called it.
    void load(QObject* store)
    {
        page = showPage(engine, window, QStringLiteral("CleanupPage.qml"), store, QSizeF(1100, 720));
        ASSERT_TRUE(page);
        settle();
    }

    // Runs the event loop for a fixed 50 ms so that queued signals, bindings and new delegates
    // take effect. It waits for no condition, so anything slower, such as a menu's transition, is
    // polled with QTRY instead.
    void settle() { QTest::qWait(50); }

    // Searches the page's QObject descendants by objectName and gives null when there is none of
    // type T. List rows are not found this way; rowsOf() reaches them through the visual tree.
    template <typename T = QQuickItem>
    T* child(const char* name) const
    {
        return page->findChild<T*>(QString::fromUtf8(name));
    }
    // Found by type rather than by name. It needs load() to have run, as page is null until then.
    CleanupPageModel* model() const { return page->findChild<CleanupPageModel*>(); }
    // An item that was not created and one that is hidden both give false. isVisible() also takes
    // the ancestors into account, so an item inside a hidden parent does not count as shown.
    bool shows(const char* name) const
    {
        auto* item = child(name);
        return item && item->isVisible();
    }

    // Leaves 4 MB in two items under "User essentials" and 5 MB in one item under "Developer
    // tools". The second category starts unticked, so a request made straight afterwards holds two
    // items and 4.0 MB.
    void finishScanWithResults()
    {
        store->startScan();
        finishScan(QList<JunkCategory>{
            {userEssentials, {item(userEssentials, ".cache/thumbnails", 3'000'000), item(userEssentials, ".cache/fc", 1'000'000)}},
            {devTools, {item(devTools, ".npm/_cacache", 5'000'000)}},
        });
        settle();
    }

    // Members are destroyed in reverse order: page, window, engine, then the collector. The engine
    // must outlive the page it made, and the collector must outlive both.
    QmlWarnings warnings;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> page;
};

}  // namespace

// Without a store the page falls back to the landing, and the fixture's destructor also requires
// that no binding warned about the null.
TEST_F(CleanupPageView, LoadsWithoutAStore)
{
    load(nullptr);
    EXPECT_TRUE(shows("cleanupLanding"));
}

TEST_F(CleanupPageView, SwitchesBetweenLandingAndReviewWithTheStore)
{
    load(store.get());
    EXPECT_TRUE(shows("cleanupLanding"));
    // Asks for the object itself rather than its visibility: the review's list must not exist at
    // all before there are results.
    EXPECT_FALSE(child<QObject>("cleanupCategories"));

    store->startScan();
    // Progress that already reports found sections does not switch the page; the landing stays
    // until the scan is finished.
    report(QStringLiteral("Browsers"), {{.id = "Browsers", .bytes = 1'200'000, .items = 2}});
    settle();
    EXPECT_TRUE(shows("cleanupLanding"));

    finishScan(QList<JunkCategory>{{userEssentials, {item(userEssentials, ".cache/a", 10)}}});
    settle();
    EXPECT_FALSE(shows("cleanupLanding"));
    EXPECT_TRUE(shows("cleanupCategories"));
    EXPECT_TRUE(shows("cleanupItems"));

    // The results are still there but the query matches none of them, so the review stays and
    // shows its empty state.
    store->setQuery(QStringLiteral("matches nothing"));
    settle();
    EXPECT_TRUE(shows("cleanupNoMatches"));

    store->startScan();  // a rescan clears the results: back to the landing
    settle();
    EXPECT_TRUE(shows("cleanupLanding"));
}

// A clean that takes every item leaves the review in place: no category, and the pane's empty state.
TEST_F(CleanupPageView, AReviewCleanedToTheLastItemStaysWithItsEmptyPane)
{
    load(store.get());
    finishScanWithResults();
    model()->toggleCategory(devTools);  // it starts unticked
    // Two items ticked from the start plus the one from the category just ticked. Without the
    // toggle one item would be left and the pane would not be empty.
    ASSERT_EQ(store->selectedItems().size(), 3);
    model()->confirm(model()->makeRequest());
    finishCleanExcept();
    settle();
    EXPECT_FALSE(shows("cleanupLanding"));
    EXPECT_FALSE(shows("cleanupItems"));
    EXPECT_TRUE(shows("cleanupNoMatches"));
}

TEST_F(CleanupPageView, ConfirmingTheOverlayCleansTheRequest)
{
    load(store.get());
    finishScanWithResults();
    ASSERT_TRUE(model());

    // The page's "confirming" property holds the pending request; giving it a value is what opens
    // the overlay.
    page->setProperty("confirming", model()->makeRequest());
    settle();
    auto* overlay = child("cleanupConfirm");
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->isVisible());
    auto* presentation = overlay->findChild<ConfirmPresentation*>();
    ASSERT_TRUE(presentation);
    // 3,000,000 + 1,000,000 bytes make 4.0 MB in two items; the 5 MB of the unticked category stay
    // out of the title.
    EXPECT_EQ(presentation->shownContent().title, "Clean 4.0 MB from 2 locations?");

    ASSERT_TRUE(presentation->confirm());
    settle();
    // The overlay's request must be gone, and either an invalid or a null value counts as cleared.
    EXPECT_FALSE(page->property("confirming").isValid() && !page->property("confirming").isNull());
    ASSERT_EQ(junk.cleans.size(), 1u);
    EXPECT_EQ(junk.cleans.front().items.size(), 2);
}

TEST_F(CleanupPageView, CancellingTheOverlayCleansNothing)
{
    load(store.get());
    finishScanWithResults();
    page->setProperty("confirming", model()->makeRequest());
    settle();
    auto* presentation = child("cleanupConfirm")->findChild<ConfirmPresentation*>();
    ASSERT_TRUE(presentation);
    presentation->cancel();
    settle();
    // An invalid QVariant is also null, so this holds whether the page resets the property to
    // undefined or to null.
    EXPECT_TRUE(page->property("confirming").isNull());
    EXPECT_TRUE(junk.cleans.empty());
}

// Rows of a list, by their position in it (delegates are not QObject children of the view).
static QList<QQuickItem*> rowsOf(QQuickItem* list)
{
    // A view parents its delegates to its contentItem, along with other items such as section
    // headings or a highlight. Rows are told apart by the properties they declare: "path" for an
    // item, "categoryId" for a category. The view creates rows near what it shows, so a long list
    // gives a part of its rows here.
    QQuickItem* content = list->property("contentItem").value<QQuickItem*>();
    QList<QQuickItem*> rows;
    for (QQuickItem* row : content->childItems()) {
        if (row->property("path").isValid() || row->property("categoryId").isValid())
            rows << row;
    }
    // childItems() follows stacking order, which need not match the position on screen, so the
    // rows are sorted by their y.
    std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    return rows;
}

// The first row of a list that starts below the middle of what it shows.
static QQuickItem* rowBelowTheMiddle(QQuickItem* list)
{
    // Mapping into the list takes the scroll offset into account. In a list 400 high, a row
    // starting at 190 is passed over and the next one, at 230, is taken. The result is null when
    // no row starts below the middle.
    for (QQuickItem* row : rowsOf(list)) {
        if (row->mapToItem(list, {0, 0}).y() > list->height() / 2)
            return row;
    }
    return nullptr;
}

TEST_F(CleanupPageView, HoveringAnItemTintsItWithHalfTheHoverColour)
{
    load(store.get());
    finishScanWithResults();
    QList<QQuickItem*> rows = rowsOf(child("cleanupItems"));
    ASSERT_FALSE(rows.isEmpty());
    QQuickItem* band = rows.first()->findChild<QQuickItem*>(QStringLiteral("hoverBand"));
    ASSERT_TRUE(band);
    // Scene coordinates are the window's own, which is what the synthetic mouse event expects; the
    // point is the row's centre.
    QTest::mouseMove(&window, rows.first()->mapToScene({rows.first()->width() / 2, rows.first()->height() / 2}).toPoint());
    settle();
    // The expected colour is read from the live Theme singleton, so the test follows a change of
    // palette.
    const QColor hover = engine.singletonInstance<QObject*>(qmlTypeId("Brimlet.Kit", 1, 0, "Theme"))->property("hover").value<QColor>();
    const QColor tint = band->property("color").value<QColor>();
    // rgb() leaves the alpha out, so this compares the hue alone; the line below checks the alpha,
    // with a margin for rounding.
    EXPECT_EQ(tint.rgb(), hover.rgb());
    EXPECT_NEAR(tint.alphaF(), hover.alphaF() / 2, 0.01);
}

TEST_F(CleanupPageView, TheCategoryListsTopRowStartsBelowItsFadedEdge)
{
    load(store.get());
    finishScanWithResults();
    QQuickItem* list = child("cleanupCategories");
    const QList<QQuickItem*> rows = rowsOf(list);
    ASSERT_FALSE(rows.isEmpty());
    // The fade is a property of the list's grandparent, so wrapping the list in another item moves
    // it out of reach. A missing property reads as 0, which the assertion below turns into a
    // failure.
    const qreal fade = list->parentItem()->parentItem()->property("fadeTop").toReal();
    ASSERT_GT(fade, 0);
    // The y is measured from the list's visible top, so a row at or past the fade's height starts
    // clear of it.
    EXPECT_GE(rows.first()->mapToItem(list, {0, 0}).y(), fade);
}

// Clicking a category deep in the column or ticking an item deep in the list leaves both lists
// where they were.
TEST_F(CleanupPageView, ClickingOrTickingKeepsTheListsWhereTheyWere)
{
    load(store.get());
    store->startScan();
    QList<JunkCategory> found;
    const QStringList titles{"User essentials", "App caches", "System", "Application Support", "Browsers",
                             "Cloud & Office", "Apps & utilities", "App leftovers", "Developer tools",
                             "Project artifacts", "Virtualization", "Large files"};
    // Twelve categories with 30 items each make both lists long enough to scroll. Sizes run from
    // 1000 to 1029 bytes, so no two items of a category tie.
    for (const QString& title : titles) {
        JunkCategory category{title, {}};
        for (int i = 0; i < 30; ++i)
            category.items << item(title, QStringLiteral(".cache/%1/%2").arg(title).arg(i), 1000 + i);
        found << category;
    }
    finishScan(found);
    settle();
    QQuickItem* categories = child("cleanupCategories");
    QQuickItem* items = child("cleanupItems");
    ASSERT_TRUE(categories && items);

    categories->setProperty("contentY", 200);
    settle();
    QQuickItem* deep = rowBelowTheMiddle(categories);
    ASSERT_TRUE(deep);
    // Read before the click, so the comparison does not depend on the row outliving it.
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
    // The same row object is read before and after the click, so the tick has to update the row in
    // place rather than rebuild the list.
    EXPECT_NE(item->property("selected").toBool(), wasSelected);
    EXPECT_EQ(items->property("contentY").toReal(), 400);
    // Ticking an item also touches its category's state, so the category list is checked again for
    // a jump.
    EXPECT_EQ(categories->property("contentY").toReal(), 200);
}

// A right click on an item opens the kit's themed menu, not the plain platform popup.
TEST_F(CleanupPageView, TheItemMenuIsTheKitsMenu)
{
    load(store.get());
    finishScanWithResults();
    const QList<QQuickItem*> rows = rowsOf(child("cleanupItems"));
    ASSERT_FALSE(rows.isEmpty());
    // A row makes its menu on the first right click.
    EXPECT_FALSE(rows.first()->findChild<QObject*>(QStringLiteral("itemMenu")));
    // The menu is looked up straight after the click with no wait between, so the row has to
    // create it while handling the click.
    QTest::mouseClick(&window, Qt::RightButton, {}, rows.first()->mapToScene({rows.first()->width() / 2, rows.first()->height() / 2}).toPoint());
    QObject* menu = rows.first()->findChild<QObject*>(QStringLiteral("itemMenu"));
    ASSERT_TRUE(menu);
    // The class name of a type written in QML carries a generated suffix, so the prefix is
    // compared.
    EXPECT_TRUE(QString::fromLatin1(menu->metaObject()->className()).startsWith(QLatin1String("SMenu")))
        << menu->metaObject()->className();
    // "opened" turns true once the opening transition has ended, hence the polling.
    QTRY_VERIFY_WITH_TIMEOUT(menu->property("opened").toBool(), 2000);
    const QColor surface = engine.singletonInstance<QObject*>(qmlTypeId("Brimlet.Kit", 1, 0, "Theme"))->property("surface").value<QColor>();
    auto* background = menu->property("background").value<QQuickItem*>();
    ASSERT_TRUE(background);
    EXPECT_EQ(background->property("color").value<QColor>(), surface);
    QStringList texts;
    for (int i = 0; i < menu->property("count").toInt(); ++i) {
        QQuickItem* entry = nullptr;
        // itemAt() belongs to the QML menu, whose C++ class is not included here, so it is called
        // by name through the meta-object. An index without an entry would leave the pointer null
        // and fail the assertion.
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, i));
        ASSERT_TRUE(entry);
        texts << entry->property("text").toString();
        // An entry without a text, such as a separator, keeps its place in the list as an empty
        // string but is spared the class check.
        if (!entry->property("text").toString().isEmpty()) {
            EXPECT_TRUE(QString::fromLatin1(entry->metaObject()->className()).startsWith(QLatin1String("SMenuItem")));
        }
    }
    EXPECT_EQ(texts, QStringList({"Show in File Manager", "Copy path", "", "Always protect this location"}));
    QTest::keyClick(&window, Qt::Key_Escape);
    // "visible" stays true during the closing transition, so this waits until the menu is really
    // gone.
    QTRY_VERIFY_WITH_TIMEOUT(!menu->property("visible").toBool(), 2000);
}

// At the smallest window the tally of a scan stands whole and unfaded above the button; only a
// tally taller than the room left is cut, and then at its top.
TEST_F(CleanupPageView, TheLiveTallyIsNotFadedWhileItFits)
{
    load(store.get());
    page->setSize({720, 600});  // the main window's minimum, less the rail
    store->startScan();
    report(QStringLiteral("System"), {{.id = "User essentials", .bytes = 3'000'000, .items = 4},
                                             {.id = "App caches", .bytes = 1'000'000, .items = 2},
                                             {.id = "System", .bytes = 0, .items = 0},
                                             {.id = "Developer tools", .bytes = 9'000'000, .items = 3}});
    settle();
    auto* landing = child("cleanupLanding");
    QQuickItem* slot = findInVisualTree(landing, QStringLiteral("heroTrailing"));
    ASSERT_TRUE(slot);
    // A missing property would read as false and let the next check pass for nothing, so its
    // existence is asserted first.
    ASSERT_TRUE(landing->property("trailingCut").isValid());
    EXPECT_FALSE(landing->property("trailingCut").toBool());
    // Half a pixel of slack absorbs fractional layout sizes; beyond that the slot must give the
    // tally its full implicit height.
    EXPECT_GE(slot->height() + 0.5, slot->implicitHeight());
    EXPECT_FALSE(slot->property("layer").value<QObject*>()->property("enabled").toBool());
}

// Seven sections at the smallest window: the heading stands whole inside the room left for the
// tally, and the rows beneath it scroll, the newest in sight.
TEST_F(CleanupPageView, TheLiveTallyKeepsItsHeadingWhenTheRoomIsShort)
{
    load(store.get());
    page->setSize({720, 600});
    store->startScan();
    QList<DunlinCleanup::FoundSection> found;
    for (const char* id : {"User essentials", "App caches", "Browsers", "Developer tools", "Mail", "Chats", "Logs"})
        found << DunlinCleanup::FoundSection{.id = QString::fromUtf8(id), .bytes = 1'000'000, .items = 2};
    report(QStringLiteral("Logs"), found);
    settle();
    auto* landing = child("cleanupLanding");
    QQuickItem* slot = findInVisualTree(landing, QStringLiteral("heroTrailing"));
    QQuickItem* heading = findInVisualTree(landing, QStringLiteral("tallyHeading"));
    QQuickItem* rows = findInVisualTree(landing, QStringLiteral("tallyRows"));
    ASSERT_TRUE(slot && heading && rows);
    // Precondition for the rest: if the tally fitted, the checks below would say nothing about a
    // short room.
    ASSERT_LT(slot->height() + 0.5, slot->implicitHeight());  // the room is short
    // Both rectangles are taken to scene coordinates, since the slot and the heading have
    // different parents.
    const QRectF room = slot->mapRectToScene(QRectF(0, 0, slot->width(), slot->height()));
    const QRectF shown = heading->mapRectToScene(QRectF(0, 0, heading->width(), heading->height()));
    EXPECT_GE(shown.top() + 0.5, room.top());
    EXPECT_LE(shown.bottom(), room.bottom() + 0.5);
    // A heading squeezed to no height would also lie inside the room, so its height is checked
    // too.
    EXPECT_GT(heading->height(), 0);
    EXPECT_FALSE(slot->property("layer").value<QObject*>()->property("enabled").toBool());  // nothing faded
    EXPECT_TRUE(rows->property("atYEnd").toBool());
    // Content that fits would be at its end without scrolling, so this is what gives the check
    // above its meaning.
    EXPECT_GT(rows->property("contentHeight").toReal(), rows->height());
}

TEST_F(CleanupPageView, EveryPartLoadsOnItsOwn)
{
    CleanupPageModel model;
    model.setAppState(store.get());
    // The parts receive a bare pointer to this local model, which has to stay alive while they are
    // loaded.
    const QVariant cleanup = QVariant::fromValue(&model);
    const QVariantMap withModel{{QStringLiteral("model"), cleanup}};
    // What each part requires of its parent or its list.
    const QMap<QString, QVariantMap> parts{
        {QStringLiteral("CleanupPage.qml"), {{QStringLiteral("appState"), QVariant::fromValue<QObject*>(store.get())}}},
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
          {QStringLiteral("label"), userEssentials}, {QStringLiteral("symbol"), QStringLiteral("folder")},
          {QStringLiteral("countText"), QStringLiteral("2 items")}, {QStringLiteral("sizeText"), QStringLiteral("3 kB")},
          {QStringLiteral("selection"), QStringLiteral("all")}, {QStringLiteral("focused"), true},
          {QStringLiteral("accessibleName"), userEssentials}}},
        {QStringLiteral("CleanupItemRow.qml"),
         {{QStringLiteral("cleanup"), cleanup}, {QStringLiteral("path"), QStringLiteral("/tmp/a")},
          {QStringLiteral("name"), QStringLiteral("a")}, {QStringLiteral("displayPath"), QStringLiteral("/tmp/a")},
          {QStringLiteral("sizeText"), QStringLiteral("1 kB")}, {QStringLiteral("selected"), false},
          {QStringLiteral("accessibleName"), QStringLiteral("a")}, {QStringLiteral("accessibleValue"), QStringLiteral("not selected")}}},
    };
    // QML refuses to create a component whose required properties are unset, so a new Cleanup part
    // that has some needs an entry in the map above.
    expectEveryPartLoads(engine, {QStringLiteral("Cleanup*.qml")}, parts);
}

namespace {

// The page inside the window's shell, as the user sees it: the rail beside it, the toast above.
class CleanupInShell : public CleanupFixture {
protected:
    CleanupInShell()
    {
        // Set before the shell exists, so that it opens on the Cleanup page.
        store->setPage(Page::cleanup);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        // The store goes in as an initial property of the window, and the shell binds to it from
        // there, so bindings see it from their first evaluation.
        component.setData("import QtQuick\nimport Brimlet\n"
                          "Window { id: w; width: 900; height: 600; property QtObject appState\n"
                          "  AppShell { anchors.fill: parent; appState: w.appState } }",
                          QUrl(QStringLiteral("qrc:/test/CleanupInShell.qml")));
        window.reset(qobject_cast<QQuickWindow*>(component.createWithInitialProperties(
            {{QStringLiteral("appState"), QVariant::fromValue<QObject*>(store.get())}})));
        EXPECT_TRUE(window) << qPrintable(component.errorString());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        store->startScan();
        finishScan(QList<JunkCategory>{
            {userEssentials, {item(userEssentials, ".cache/thumbnails", 3'000'000)}},
        });
        QTest::qWait(300);  // the page has slid in
    }
    // As in the other fixture, the QML is torn down before the check so that its last warnings
    // count; here destroying the window takes the shell with it.
    ~CleanupInShell() override
    {
        window.reset();
        EXPECT_THAT(warnings.messages(), ::testing::IsEmpty());
    }

    QQuickItem* named(const char* name) const { return findInVisualTree(window->contentItem(), QString::fromUtf8(name)); }
    // Rectangles in scene coordinates can be compared between items with different parents.
    QRectF sceneRect(QQuickItem* item) const { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

    QmlWarnings warnings;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
};

}  // namespace

// The overlay dims the whole window, the rail too, and a click on the dimmed rail cancels it
// rather than switching pages behind it.
TEST_F(CleanupInShell, TheConfirmationDimsTheRailToo)
{
    QObject* overlay = window->findChild<QObject*>(QStringLiteral("cleanupConfirm"));
    ASSERT_TRUE(overlay);
    // The overlay's parent item is taken to be the page, the item that carries "confirming";
    // moving the overlay in the QML breaks this lookup.
    auto* page = qobject_cast<QQuickItem*>(overlay)->parentItem();
    auto* model = page->findChild<CleanupPageModel*>();
    ASSERT_TRUE(model);
    page->setProperty("confirming", model->makeRequest());
    QTest::qWait(300);
    QQuickItem* backdrop = named("confirmBackdrop");
    ASSERT_TRUE(backdrop);
    EXPECT_TRUE(backdrop->isVisible());
    // The full 900 by 600 of the window, not just the area beside the rail.
    EXPECT_EQ(sceneRect(backdrop), QRectF(0, 0, 900, 600));

    // The point lies 8 pixels above the window's lower edge.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(40, 592));  // the rail's bare foot
    QTRY_VERIFY_WITH_TIMEOUT(page->property("confirming").isNull(), 2000);
    // The click cancelled the overlay and went no further: the page is unchanged and no clean was
    // started.
    EXPECT_EQ(store->page(), Page::cleanup);
    EXPECT_TRUE(junk.cleans.empty());
}

// A toast rises above the review's action bar instead of covering its "Clean Up" button.
TEST_F(CleanupInShell, TheToastKeepsClearOfTheActionBar)
{
    QQuickItem* bar = named("cleanupActionBar");
    QQuickItem* pill = named("toastPill");
    ASSERT_TRUE(bar && pill);
    store->toast(QStringLiteral("Protected ~/Music"), QStringLiteral("lock.fill"));
    QTRY_COMPARE_WITH_TIMEOUT(pill->opacity(), 1.0, 2000);
    QTest::qWait(500);  // the pill's spring has come to rest
    // Scene y grows downwards, so the pill's lower edge must not pass the bar's upper one.
    EXPECT_LE(sceneRect(pill).bottom(), sceneRect(bar).top());
    EXPECT_FALSE(sceneRect(pill).intersects(sceneRect(bar)));
}
