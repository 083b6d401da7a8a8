/*
 * Drives the large-files page model against a real store whose scans and moves are fakes that the
 * test finishes by hand. Loading asks the store for files; the model then derives its rows, menus,
 * header texts and bar figures from the store's list and the current filters. Selecting leads to a
 * request, the request to a dialog, and a confirmed request to a move, whose progress and result
 * come back through the store. The order matters: a scan or move must have been started before a
 * test can finish it.
 */
#include "Pages/LargeFiles/LargeFilesPageModel.h"
#include "State/PageStoreFixture.h"
#include "Support/QtPrinters.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <gmock/gmock.h>

namespace {

// Gives each test a store, a page model over it and five known files. Members are destroyed in
// reverse order, so the testers go before the model they watch, and the model before the store it
// points to. Keep the store declared above the model.
class LargeFilesPageModelTest : public PageStoreFixture {
protected:
    LargeFilesPageModelTest()
    {
        store = makeStore();
        model.setAppState(store.get());
        // Each tester watches its list and checks the item-model rules on every change, such as
        // matching begin and end signals for inserted rows. In Fatal mode a broken rule aborts the
        // whole run.
        for (KeyedListModel* list : {model.files(), model.kinds(), model.ages(), model.sorts()})
            testers.push_back(std::make_unique<QAbstractItemModelTester>(list, QAbstractItemModelTester::FailureReportingMode::Fatal));
    }

    LargeFile make(const char* relativePath, qint64 bytes, LargeFileKind kind) const
    {
        LargeFile file = largeFile(QString::fromUtf8(relativePath), bytes);
        file.kind = kind;
        const QString folder = QFileInfo(QString::fromUtf8(relativePath)).path();
        // QFileInfo gives "." as the path of a bare file name, which becomes an empty folder here;
        // Movies/big.mkv gives Movies, and .ollama/models/llama.gguf gives ".ollama / models".
        file.folder = folder == QLatin1String(".") ? QString() : folder.split(QLatin1Char('/')).join(QStringLiteral(" / "));
        file.modified = services.now().addDays(-30);
        return file;
    }

    // The page's one load, answered with these files.
    void loadWith(const QList<LargeFile>& files)
    {
        model.load();
        // Guards the back() below, which needs an entry. A failed ASSERT leaves only this helper,
        // so the calling test would go on with no files loaded.
        ASSERT_EQ(pages.largeScans.size(), 1u);
        finish(pages.largeScans.back().result, files);
    }

    QStringList rowIds()
    {
        QStringList ids;
        for (int row = 0; row < model.files()->rowCount(); ++row)
            ids << model.files()->value(row, "fileId").toString();
        return ids;
    }
    // The index is the place in the size-ordered list, not the current row, so id(2) stays
    // backup.zip under any sort or filter.
    QString id(int i) const { return listed[i].id; }

    // Largest first, as the store keeps it: two movies, a model, an archive, a movie in the home folder.
    const QList<LargeFile> listed{make("Movies/big.mkv", 9'000'000'000, LargeFileKind::movie),
                                  make(".ollama/models/llama.gguf", 5'000'000'000, LargeFileKind::aiModel),
                                  make("Documents/backup.zip", 3'000'000'000, LargeFileKind::archive),
                                  make("Movies/trip.mov", 2'000'000'000, LargeFileKind::movie),
                                  make("loose.mp4", 1'000'000'000, LargeFileKind::movie)};
    std::unique_ptr<AppState> store;
    LargeFilesPageModel model;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

TEST_F(LargeFilesPageModelTest, AsksTheStoreOnceAndShowsWhatItHolds)
{
    EXPECT_EQ(model.area(), QStringLiteral("empty"));
    EXPECT_EQ(model.debugSummary(), QStringLiteral("files: 0 total · 0 shown · cache —"));
    model.load();
    EXPECT_EQ(model.area(), QStringLiteral("loading"));
    EXPECT_EQ(model.subtitle(), QStringLiteral("Scanning…"));
    // A first load with nothing to show counts as loading, not as rescanning.
    EXPECT_FALSE(model.rescanning());
    model.load();  // the page comes back while the scan runs: no second request
    ASSERT_EQ(pages.largeScans.size(), 1u);
    finish(pages.largeScans.back().result, listed);

    EXPECT_EQ(model.area(), QStringLiteral("grid"));
    EXPECT_EQ(rowIds(), (QStringList{id(0), id(1), id(2), id(3), id(4)}));
    // 9 + 5 + 3 + 2 + 1 = 20 GB. The AI model counts here, although it cannot be moved to the
    // Trash.
    EXPECT_EQ(model.subtitle(), QStringLiteral("5 files · 20.0 GB"));
    EXPECT_EQ(model.files()->value(4, "folderText"), QStringLiteral("—"));
    EXPECT_EQ(model.files()->value(4, "accessibleName"), QStringLiteral("loose.mp4, Movie, 1.0 GB, in root"));
    EXPECT_EQ(model.files()->value(0, "sizeWholeText"), QStringLiteral("9 GB"));
    EXPECT_EQ(model.debugSummary(), QStringLiteral("files: 5 total · 5 shown · cache just now"));

    // A second page over the same store gets the stored list without a scan.
    LargeFilesPageModel again;
    again.setAppState(store.get());
    again.load();
    EXPECT_EQ(pages.largeScans.size(), 1u);
    EXPECT_EQ(again.visible().size(), 5);
}

TEST_F(LargeFilesPageModelTest, HeaderTextsAndMenusFollowTheFilters)
{
    loadWith(listed);
    EXPECT_EQ(model.typeLabel(), QStringLiteral("All types"));
    EXPECT_EQ(model.kinds()->rows().size(), 3);
    // The menu has its own order: the AI model comes before the movies, although a movie is the
    // largest file.
    EXPECT_EQ(model.kinds()->value(0, "title"), QStringLiteral("AI model (1)"));
    EXPECT_EQ(model.kinds()->value(1, "title"), QStringLiteral("Movie (3)"));
    EXPECT_EQ(model.kinds()->value(2, "title"), QStringLiteral("Archive (1)"));

    model.choose(QStringLiteral("kind"), QStringLiteral("movie"));
    EXPECT_EQ(model.typeLabel(), QStringLiteral("Movie"));
    EXPECT_TRUE(model.typeActive());
    model.choose(QStringLiteral("kind"), QStringLiteral("archive"));
    // Choosing a second kind adds to the first. Three movies and the archive remain: 9 + 3 + 2 + 1
    // = 15 GB.
    EXPECT_EQ(model.typeLabel(), QStringLiteral("2 types"));
    EXPECT_EQ(model.subtitle(), QStringLiteral("4 files · 15.0 GB"));
    store->setFilesQuery(QStringLiteral("nothing like it"));
    EXPECT_EQ(model.area(), QStringLiteral("noMatch"));
    EXPECT_EQ(model.subtitle(), QStringLiteral("0 files · 0 B"));
    EXPECT_EQ(model.kinds()->value(1, "title"), QStringLiteral("Movie (3)"));  // counts the whole list
    model.clearKinds();
    store->setFilesQuery({});

    model.choose(QStringLiteral("sort"), QStringLiteral("nameAsc"));
    EXPECT_EQ(model.sortLabel(), QStringLiteral("Name"));
    EXPECT_EQ(model.sortIcon(), QStringLiteral("list.bullet"));
    EXPECT_EQ(model.sorts()->value(4, "marked"), true);
    EXPECT_EQ(rowIds().first(), id(2));  // backup.zip
    model.choose(QStringLiteral("age"), QStringLiteral("days90"));
    EXPECT_TRUE(model.ageActive());
    EXPECT_EQ(model.area(), QStringLiteral("noMatch"));  // everything is a month old
    // Having no match wins over the view mode, so the switch to the list shows only once the age
    // filter is lifted below.
    model.setViewMode(QStringLiteral("list"));
    model.setAge(QStringLiteral("any"));
    EXPECT_EQ(model.area(), QStringLiteral("list"));
}

TEST_F(LargeFilesPageModelTest, BarFiguresLeaveAIModelsOut)
{
    loadWith(listed);
    // Sizes and the move count cover only what can be moved, while the first number counts every
    // selected file. In the second case 9 + 3 = 12 GB, without the model's 5 GB, and 2 of 3 files.
    // With only a model selected the button is disabled.
    const struct {
        QStringList selected;
        const char* title;
        const char* note;
        const char* move;
        bool disabled;
    } cases[] = {
        {{id(1)}, "1 selected · 0 B", "1 AI model can't be removed here", "Move 0 to Trash", true},
        {{id(0), id(1), id(2)}, "3 selected · 12.0 GB", "1 AI model can't be removed here", "Move 2 to Trash", false},
        {{id(3)}, "1 selected · 2.0 GB", "", "Move 1 to Trash", false},
    };
    for (const auto& c : cases) {
        model.clearSelection();
        for (const QString& file : c.selected)
            model.toggle(file);
        EXPECT_EQ(model.selectedCount(), c.selected.size());
        EXPECT_EQ(model.barTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(model.barNote(), QString::fromUtf8(c.note));
        EXPECT_EQ(model.moveLabel(), QString::fromUtf8(c.move));
        EXPECT_EQ(model.moveDisabled(), c.disabled);
    }
    // The selection of the last case is still in place, so the request holds trip.mov alone.
    const auto request = model.requestSelection().value<LargeFilesTrashRequest>();
    EXPECT_EQ(idsOf(request.files), (QStringList{id(3)}));

    EXPECT_EQ(LargeFilesPageModel::moveButtonLabel(true, 0.4, 2), QStringLiteral("Removing · 40%"));
    EXPECT_EQ(LargeFilesPageModel::moveButtonLabel(true, 0.999, 2), QStringLiteral("Removing · 99%"));
}

TEST_F(LargeFilesPageModelTest, ContextMenuActsOnTheSelectionOrTheFileAlone)
{
    loadWith(listed);
    // Two files that can be moved and, between them, the AI model, which the batch for the first
    // file must leave out.
    model.toggle(id(0));
    model.toggle(id(1));
    model.toggle(id(2));
    const struct {
        QString on;
        const char* trashLabel;
        QStringList batch;
        const char* selectLabel;
    } cases[] = {
        {id(0), "Move 2 to Trash", {id(0), id(2)}, "Deselect"},  // one of several: the trashable part
        {id(3), "Move to Trash", {id(3)}, "Select"},              // an unselected file: itself
    };
    for (const auto& c : cases) {
        const QVariantMap menu = model.menuFor(c.on);
        EXPECT_EQ(menu.value("trashLabel"), QString::fromUtf8(c.trashLabel));
        EXPECT_EQ(idsOf(menu.value("request").value<LargeFilesTrashRequest>().files), c.batch);
        EXPECT_EQ(menu.value("selectLabel"), QString::fromUtf8(c.selectLabel));
        EXPECT_EQ(menu.value("selectAllLabel"), QStringLiteral("Select all 5 files"));
        EXPECT_EQ(menu.value("showsClear"), true);
        EXPECT_EQ(menu.value("showsTrash"), true);
    }
    // The model's own menu offers no move, even though it is selected together with files that
    // could go.
    const QVariantMap onModel = model.menuFor(id(1));
    EXPECT_EQ(onModel.value("showsTrash"), false);
    EXPECT_FALSE(onModel.value("request").isValid());

    // Selected together with only AI models, a file is asked about alone.
    model.clearSelection();
    model.toggle(id(1));
    model.toggle(id(3));
    EXPECT_EQ(model.menuFor(id(3)).value("trashLabel"), QStringLiteral("Move to Trash"));
    model.clearSelection();
    EXPECT_EQ(model.menuFor(id(3)).value("showsClear"), false);
}

TEST_F(LargeFilesPageModelTest, FiltersThatHideFilesDeselectThem)
{
    loadWith(listed);
    model.selectAllVisible();
    EXPECT_EQ(model.selection().anchor(), id(0));
    // The query matches the folder too, so the two files in Movies stay. loose.mp4 is a movie but
    // lies in the home folder, so it is hidden and deselected with the others.
    store->setFilesQuery(QStringLiteral("movies"));
    EXPECT_EQ(model.selectedCount(), 2);
    EXPECT_EQ(model.selection().ids().size(), 2);
    store->setFilesQuery({});
    EXPECT_EQ(model.selection().ids().size(), 2);  // showing them again does not select them
    EXPECT_EQ(model.files()->value(0, "selected"), true);
    EXPECT_EQ(model.files()->value(1, "selected"), false);

    // Shift-click over the visible order.
    model.click(id(2), 0);
    model.click(id(4), Qt::ShiftModifier);
    EXPECT_EQ(model.selectedCount(), 3);
    model.click(id(4), Qt::ControlModifier);
    EXPECT_EQ(model.selectedCount(), 2);
}

TEST_F(LargeFilesPageModelTest, ConfirmedBatchMovesAndLeavesTheKeptSelected)
{
    loadWith(listed);
    model.toggle(id(0));
    model.toggle(id(2));
    model.toggle(id(3));
    const QVariant request = model.requestSelection();
    EXPECT_EQ(model.confirmContent(request).title, QStringLiteral("Move 3 files to the Trash?"));
    model.trash(request);
    ASSERT_EQ(pages.largeTrashes.size(), 1u);
    EXPECT_EQ(model.pendingId(), QString());  // only a one-file batch is marked
    EXPECT_TRUE(model.moveDisabled());
    // The progress reaches the model only after the pending work has run, so the label is read
    // after that.
    pages.largeTrashes.back().progress(0.4);
    services.runPending();
    EXPECT_EQ(model.moveLabel(), QStringLiteral("Removing · 40%"));
    EXPECT_EQ(model.moveProgress(), QVariant(0.4));
    model.trash(model.requestFile(id(4)));  // a second batch while one runs does nothing
    EXPECT_EQ(pages.largeTrashes.size(), 1u);

    // Copied before the move is finished, so that the result can be built from the list while the
    // fake's own entry is being answered.
    const auto files = pages.largeTrashes.back().files;
    // The ids given here are the files that could not be moved. The other two leave the list and
    // the selection, and the kept one stays selected, ready for another try.
    finish(pages.largeTrashes.back().result, batchFor(files, {id(2)}));
    EXPECT_EQ(rowIds(), (QStringList{id(1), id(2), id(4)}));
    EXPECT_EQ(model.selection().ids(), QSet<QString>{id(2)});
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->text, QStringLiteral("2 moved to Trash · 1 kept"));
}

TEST_F(LargeFilesPageModelTest, OneFileIsPendingUntilTheMoveEnds)
{
    loadWith(listed);
    model.toggle(id(0));
    QSignalSpy asked(&model, &LargeFilesPageModel::confirmRequested);
    model.ask(model.requestFile(id(3)));  // the trash button of a tile or row
    ASSERT_EQ(asked.size(), 1);
    model.ask(model.requestFile(id(1)));  // an AI model makes no request
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(model.selection().ids(), QSet<QString>{id(0)});  // the selection stays as it was

    // The first argument of the first signal: the same request the page would show in its dialog
    // and then hand back to be carried out.
    const QVariant request = asked.first().first();
    EXPECT_EQ(model.confirmContent(request).title, QStringLiteral("Move \"trip.mov\" to the Trash?"));
    model.trash(request);
    EXPECT_EQ(model.pendingId(), id(3));
    // The only file is kept, so nothing leaves the list. The pending mark must still go, or the
    // file would look busy for good.
    finish(pages.largeTrashes.back().result, batchFor(pages.largeTrashes.back().files, {id(3)}));  // refused
    EXPECT_EQ(model.pendingId(), QString());
    EXPECT_EQ(model.visible().size(), 5);
}

TEST_F(LargeFilesPageModelTest, HoverLeavingClearsOnlyItsOwnMark)
{
    QSignalSpy changed(&model, &LargeFilesPageModel::hoveredIdChanged);
    model.hover(QStringLiteral("a"));
    model.hover(QStringLiteral("b"));
    model.unhover(QStringLiteral("a"));  // the exit of the first tile after the entry into the next
    EXPECT_EQ(model.hoveredId(), QStringLiteral("b"));
    model.unhover(QStringLiteral("b"));
    EXPECT_EQ(model.hoveredId(), QString());
    // Entering a, entering b and leaving b make three changes. The late exit from a changes
    // nothing and sends no signal.
    EXPECT_EQ(changed.size(), 3);
}

TEST_F(LargeFilesPageModelTest, CopiesPostAToast)
{
    loadWith(listed);
    model.copySize(id(3));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("2.0 GB"));
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->text, QStringLiteral("Size copied"));
    EXPECT_EQ(store->toast()->icon, QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(store->toast()->duration, 2.4);
    model.copyPath(id(3));
    // The clipboard gets the plain local path, not a file URL.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), listed[3].path.toLocalFile());
    EXPECT_EQ(store->toast()->text, QStringLiteral("Path copied"));
}

TEST(LargeFilesPageTexts, DebugAndSubtitleRules)
{
    const QDateTime now(QDate(2026, 3, 4), QTime(12, 0), QTimeZone::utc());
    EXPECT_EQ(LargeFilesPageModel::debugText(12, 3, now.addSecs(-3660), now), QStringLiteral("files: 12 total · 3 shown · cache 1h 1m"));
    // The second argument is the number of files held, the list is what the filters show. With 2
    // held and none shown, a running scan still gives counts; only with 0 held does the scanning
    // text appear.
    EXPECT_EQ(LargeFilesPageModel::subtitleText(true, 2, {}), QStringLiteral("0 files · 0 B"));  // a rescan shows counts
    EXPECT_EQ(LargeFilesPageModel::subtitleText(true, 0, {}), QStringLiteral("Scanning…"));
    EXPECT_EQ(LargeFilesPageModel::typeText({}), QStringLiteral("All types"));
}

}  // namespace
