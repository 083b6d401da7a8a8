/*
 * Runs the large-files page in a real QML engine and window, over a store whose scans and moves to
 * the Trash end only when a test finishes them. load() shows the page and lets it settle,
 * finishScan() answers the newest pending scan, and the tests then look items up by name in the
 * visual tree or talk to the page's own model. Warnings are collected for as long as the page
 * lives and checked once it is gone. The last test creates each QML part by itself from the
 * built-in resources.
 */
#include "Kit/ConfirmPresentation.h"
#include "Pages/LargeFiles/LargeFilesPageModel.h"
#include "State/PageStoreFixture.h"
#include "Support/QmlParts.h"
#include "Support/QmlWarnings.h"
#include "Support/QtPrinters.h"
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

// A static QML plugin is linked in only when something refers to it; without these two lines the
// engine would not find the modules' types.
Q_IMPORT_QML_PLUGIN(BrimletPlugin)
Q_IMPORT_QML_PLUGIN(Brimlet_KitPlugin)

namespace {

// The page in a window of its own over a store of fakes; every warning fails the test.
class LargeFilesPageView : public PageStoreFixture {
protected:
    LargeFilesPageView()
    {
        // Imports by module name are looked up under this resource prefix, so it has to be set
        // before load() creates the page.
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        store = makeStore();
    }

    ~LargeFilesPageView() override
    {
        // The page goes first, while the window, engine and store it uses still exist, so that
        // warnings raised by its teardown are counted by the check below too.
        page.reset();
        EXPECT_THAT(warnings.messages(), ::testing::IsEmpty());
    }

    void load()
    {
        page = showPage(engine, window, QStringLiteral("LargeFilesPage.qml"), store.get(), QSizeF(1100, 760));
        // ASSERT_TRUE needs a function that returns void, so the page is kept in a member instead
        // of being returned.
        ASSERT_TRUE(page);
        settle();
    }

    // Runs the event loop for a fixed 50 ms, in which bindings, delegates and layout catch up.
    // Call it after every change and before looking at items.
    void settle() { QTest::qWait(50); }

    QQuickItem* find(const char* name) const { return findInVisualTree(page.get(), QString::fromUtf8(name)); }
    // False both for an item that does not exist and for one that is hidden, itself or through a
    // parent. To check that an item was never created or is gone, use find().
    bool shows(const char* name) const
    {
        QQuickItem* item = find(name);
        return item && item->isVisible();
    }
    // Finds grid tiles and list rows alike: property() gives an invalid value for a name the item
    // does not have, so only items with a fileId pass.
    QList<QQuickItem*> tiles() const
    {
        QList<QQuickItem*> found;
        for (QQuickItem* item : visualTree(page.get()))
            if (item->property("fileId").isValid())
                found << item;
        return found;
    }
    LargeFilesPageModel* model() const { return page->findChild<LargeFilesPageModel*>(); }

    // Needs a scan the page has already asked for, so load() comes first.
    void finishScan(const QList<LargeFile>& files)
    {
        ASSERT_FALSE(pages.largeScans.empty());
        finish(pages.largeScans.back().result, files);
        settle();
    }

    // Two movies and one AI model. The selection test relies on the mix: all three can be
    // selected, but only the two movies may go to the Trash.
    QList<LargeFile> someFiles() const
    {
        LargeFile model = largeFile(QStringLiteral(".ollama/models/llama.gguf"), 4'000'000'000);
        model.kind = LargeFileKind::aiModel;
        return {largeFile(QStringLiteral("Movies/a.mkv"), 6'000'000'000), model, largeFile(QStringLiteral("Movies/b.mkv"), 2'000'000'000)};
    }

    // Members are destroyed from the last to the first, so the store and engine outlive the page
    // and the window, and the warnings outlive them all.
    QmlWarnings warnings;
    std::unique_ptr<AppState> store;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> page;
};

TEST_F(LargeFilesPageView, GoesFromThePlaceholderToTheFilesAndTheEmptyStates)
{
    load();
    EXPECT_EQ(pages.largeScans.size(), 1u);  // the page asked once
    EXPECT_TRUE(shows("largeFilesLoading"));
    finishScan(someFiles());
    EXPECT_TRUE(shows("largeFilesGrid"));
    EXPECT_EQ(tiles().size(), 3);

    model()->setViewMode(QStringLiteral("list"));
    settle();
    EXPECT_TRUE(shows("largeFilesList"));
    // The grid has to be gone from the tree, not just hidden, hence find() and not shows().
    EXPECT_FALSE(find("largeFilesGrid"));

    // The scan did find files here, so the page must blame the filter and not show the state of an
    // empty scan.
    store->setFilesQuery(QStringLiteral("no such file"));
    settle();
    EXPECT_TRUE(shows("largeFilesNoMatch"));
    EXPECT_EQ(tiles().size(), 0);
}

TEST_F(LargeFilesPageView, AScanWithoutFilesSaysSo)
{
    load();
    finishScan({});
    EXPECT_TRUE(shows("largeFilesNothing"));
    EXPECT_FALSE(shows("largeFilesSelectionBar"));
}

TEST_F(LargeFilesPageView, ClickingATileSelectsItAndTheBarAsksAboutTheTrashablePart)
{
    load();
    finishScan(someFiles());
    EXPECT_EQ(page->property("toastClearance").toDouble(), 0);  // nothing at the bottom to keep clear
    const QList<QQuickItem*> shown = tiles();
    ASSERT_EQ(shown.size(), 3);
    // The plain click selects the first tile alone and each Control-click adds one. Three plain
    // clicks would leave only the last tile selected.
    for (QQuickItem* tile : shown) {
        const QPointF centre = tile->mapToScene({tile->width() / 2, tile->height() / 2});
        QTest::mouseClick(&window, Qt::LeftButton, tile == shown.first() ? Qt::NoModifier : Qt::ControlModifier, centre.toPoint());
    }
    settle();
    EXPECT_EQ(model()->selectedCount(), 3);
    EXPECT_TRUE(shows("largeFilesSelectionBar"));
    // Three files are selected, but the label counts only those that can be moved.
    EXPECT_EQ(model()->moveLabel(), QStringLiteral("Move 2 to Trash"));
    // A toast (the Undo of a move that left files selected) keeps above the bar at rest.
    QQuickItem* bar = find("largeFilesSelectionBar");
    EXPECT_EQ(page->property("toastClearance").toDouble(), bar->height() + 18);

    model()->ask(model()->requestSelection());
    settle();
    auto* presentation = find("largeFilesConfirm")->findChild<ConfirmPresentation*>();
    ASSERT_TRUE(presentation);
    EXPECT_EQ(presentation->shownContent().title, QStringLiteral("Move 2 files to the Trash?"));
    ASSERT_TRUE(presentation->confirm());
    settle();
    // Both movies travel in one request, and the AI model stays out of it although it is selected.
    ASSERT_EQ(pages.largeTrashes.size(), 1u);
    EXPECT_EQ(pages.largeTrashes.front().files.size(), 2);
    for (const LargeFile& file : pages.largeTrashes.front().files)
        EXPECT_NE(file.kind, LargeFileKind::aiModel);
}

// Where the title and the controls do not fit on one row the controls go under the title: at no width
// do they overlap it or run past the page.
TEST_F(LargeFilesPageView, TheHeaderKeepsTheTitleClearOfTheControlsAtEveryWidth)
{
    load();
    // The page item is resized, not the window. The widest value comes last because the check
    // after the loop relies on it.
    for (const qreal width : {640.0, 720.0, 900.0, 1100.0}) {
        page->setWidth(width);
        settle();
        const QRectF title = sceneRect(find("largeFilesTitle"));
        for (const char* control : {"largeFilesSearch", "largeFilesTypeMenu", "largeFilesAgeMenu", "largeFilesSortMenu"}) {
            const QRectF rect = sceneRect(find(control));
            EXPECT_FALSE(rect.intersects(title)) << control << " at " << width;
            EXPECT_LE(rect.right(), sceneRect(page.get()).right()) << control << " at " << width;
        }
    }
    // The page is still 1100 wide here, where everything fits: the search field and the sort menu
    // must share a row, their centres at most 1 apart.
    EXPECT_NEAR(sceneRect(find("largeFilesSearch")).center().y(), sceneRect(find("largeFilesSortMenu")).center().y(), 1);
}

TEST_F(LargeFilesPageView, EveryPartLoadsOnItsOwn)
{
    // The variants below hold only a pointer to this model, so it has to outlive every part
    // created in the loop.
    LargeFilesPageModel model;
    model.setAppState(store.get());
    const QVariant largeFiles = QVariant::fromValue(&model);
    const QVariantMap withModel{{QStringLiteral("model"), largeFiles}};
    const QVariantMap file{{QStringLiteral("largeFiles"), largeFiles},
                           {QStringLiteral("fileId"), QStringLiteral("/tmp/a.mkv")},
                           {QStringLiteral("name"), QStringLiteral("a.mkv")},
                           {QStringLiteral("sizeText"), QStringLiteral("1.2 GB")},
                           {QStringLiteral("sizeWholeText"), QStringLiteral("1 GB")},
                           {QStringLiteral("folderText"), QStringLiteral("Movies")},
                           {QStringLiteral("detailText"), QStringLiteral("Movie · Jan 2, 2026")},
                           {QStringLiteral("symbol"), QStringLiteral("film.fill")},
                           {QStringLiteral("extensionText"), QStringLiteral("MKV")},
                           {QStringLiteral("accentTint"), true},
                           {QStringLiteral("aiModel"), false},
                           {QStringLiteral("selected"), true},
                           {QStringLiteral("last"), false},
                           {QStringLiteral("accessibleName"), QStringLiteral("a.mkv")},
                           {QStringLiteral("accessibleValue"), QStringLiteral("selected")}};
    // An initial property that a component does not declare raises a warning, and warnings fail
    // the test, so the tile and the row each drop the values they do not take.
    QVariantMap tile = file;
    for (const char* role : {"sizeWholeText", "folderText", "detailText", "last"})
        tile.remove(QString::fromUtf8(role));
    QVariantMap row = file;
    row.remove(QStringLiteral("sizeText"));
    // What each part requires of its parent or its list.
    const QMap<QString, QVariantMap> parts{
        {QStringLiteral("LargeFilesPage.qml"), {{QStringLiteral("appState"), QVariant::fromValue<QObject*>(store.get())}}},
        {QStringLiteral("LargeFileGlyph.qml"),
         {{QStringLiteral("symbol"), QStringLiteral("doc.fill")}, {QStringLiteral("extensionText"), QStringLiteral("FIL")},
          {QStringLiteral("accentTint"), false}}},
        {QStringLiteral("LargeFilesArea.qml"), withModel},
        {QStringLiteral("LargeFilesBarButton.qml"), {{QStringLiteral("label"), QStringLiteral("Clear")}}},
        {QStringLiteral("LargeFilesContextMenu.qml"), withModel},
        {QStringLiteral("LargeFilesEmptyState.qml"),
         {{QStringLiteral("title"), QStringLiteral("No files match")}, {QStringLiteral("subtitle"), QStringLiteral("Try again.")}}},
        {QStringLiteral("LargeFilesFilterMenu.qml"),
         {{QStringLiteral("model"), largeFiles}, {QStringLiteral("menu"), QStringLiteral("sort")}, {QStringLiteral("symbol"), QStringLiteral("arrow.up")},
          {QStringLiteral("text"), QStringLiteral("Largest")}}},
        {QStringLiteral("LargeFilesGrid.qml"), withModel},
        {QStringLiteral("LargeFilesHeader.qml"), withModel},
        {QStringLiteral("LargeFilesIconButton.qml"), {{QStringLiteral("symbol"), QStringLiteral("eye")}, {QStringLiteral("tint"), QColor(Qt::red)}}},
        {QStringLiteral("LargeFilesList.qml"), withModel},
        {QStringLiteral("LargeFilesLoading.qml"), withModel},
        {QStringLiteral("LargeFilesMenuRow.qml"),
         {{QStringLiteral("largeFiles"), largeFiles}, {QStringLiteral("group"), QStringLiteral("sort")},
          {QStringLiteral("value"), QStringLiteral("sizeAsc")}, {QStringLiteral("title"), QStringLiteral("Smallest")},
          {QStringLiteral("marked"), false}}},
        {QStringLiteral("LargeFilesRow.qml"), row},
        {QStringLiteral("LargeFilesSelectionBar.qml"), withModel},
        {QStringLiteral("LargeFilesTile.qml"), tile},
        {QStringLiteral("LargeFilesViewChip.qml"),
         {{QStringLiteral("symbol"), QStringLiteral("list.bullet")}, {QStringLiteral("active"), true},
          {QStringLiteral("label"), QStringLiteral("List view")}}},
        {QStringLiteral("LargeFilesViewToggle.qml"), withModel},
    };
    // Both lists are sorted by name, QDir's by default and QMap's by key, so they can be compared
    // directly. A new LargeFile*.qml without an entry above fails here.
    const QStringList files = QDir(QStringLiteral(":/qt/qml/Brimlet")).entryList({QStringLiteral("LargeFile*.qml")});
    EXPECT_EQ(files, QStringList(parts.keys()));
    for (const QString& name : files) {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Brimlet/") + name));
        // Creation gives null when a required property is missing, and errorString() then names
        // it.
        std::unique_ptr<QObject> object(component.createWithInitialProperties(parts.value(name)));
        EXPECT_TRUE(object) << qPrintable(name) << ": " << qPrintable(component.errorString());
    }
}

}  // namespace
