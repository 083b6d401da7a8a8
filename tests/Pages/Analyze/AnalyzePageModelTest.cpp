/*
 * Exercises the model behind the analyze page: the overview of measured locations, a folder's
 * walked children, the breadcrumb, and the marks and actions on rows. Measures and walks the store
 * starts stay pending in `pages` until a test reports sizes through onResult or ends them with
 * finish(), so every stage of loading can be looked at. The tests move either through the store or
 * through the model, and the other side has to follow. Reveals, copies and previews end in lists
 * of the fixture. The last test calls the model's static rules directly.
 */
#include "Pages/Analyze/AnalyzePageModel.h"
#include "Formatters/Formatters.h"
#include "Platform/QuickLookService.h"
#include "State/PageStoreFixture.h"
#include "Support/QtPrinters.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Node = DunlinService::LensNode;

// Holds a store with four known locations and a model over it whose desktop actions are only
// recorded. Nothing is measured or walked until a test asks for it.
class AnalyzeModel : public PageStoreFixture {
protected:
    void SetUp() override
    {
        // The locations are in place before the store is made. Their order matters: tests address
        // them by index through location(), and it decides ties in the overview.
        pages.locations = {{QStringLiteral("Documents"), home.path("Documents"), false},
                           {QStringLiteral("Downloads"), home.path("Downloads"), true},
                           {QStringLiteral("Music"), home.path("Music"), false},
                           {QStringLiteral("Pictures"), home.path("Pictures"), false}};
        store = makeStore();
        model.setAppState(store.get());
        QuickLookService::setPresenter([this](const QList<QUrl>& urls) { previewed << urls; });
    }
    // The presenter is static and its lambda holds `this`, so it is cleared before the fixture is
    // destroyed.
    void TearDown() override { QuickLookService::setPresenter({}); }

    QString location(qsizetype i) const { return pages.locations[i].path; }
    QStringList shownPaths() const
    {
        // Keeps the model's order, so comparing the result also tests the sorting.
        QStringList paths;
        for (const Node& node : model.children())
            paths << node.path;
        return paths;
    }
    QVariant row(const QString& path, const QByteArray& role)
    {
        // Gives the role of the first row with that path, or an invalid QVariant if there is none,
        // which reads as false or 0.
        KeyedListModel* rows = model.rows();
        for (int i = 0; i < rows->rowCount(); ++i)
            if (rows->value(i, "path").toString() == path)
                return rows->value(i, role);
        return {};
    }
    // Enters a folder and hands back its walk with these children.
    void enterWalked(const QString& folder, const QList<Node>& children)
    {
        // Entering the folder starts a walk, and back() is the latest one. Finishing it with a
        // subtree that has an entry for the folder is what fills the rows.
        store->lensEnter(folder);
        ASSERT_FALSE(pages.walks.empty());
        finish(pages.walks.back().result, DunlinService::Subtree{{folder, children}});
    }

    AnalyzeDesktop recorders()
    {
        // The lambdas append to lists of this fixture. `rootLabel` is left unset here; the test of
        // the volume label fills it in.
        return {.reveal = [this](const QString& path) { revealed << path; },
                .copyText = [this](const QString& text) { copied << text; }};
    }

    std::unique_ptr<AppState> store;
    QStringList revealed;
    QStringList copied;
    QList<QUrl> previewed;
    // Stays below the store and the lists: it is then destroyed before them, and the lists its
    // recorders write to outlive it.
    AnalyzePageModel model{recorders(), nullptr};
    // Warning mode logs a breach of the item model rules and lets the test go on.
    QAbstractItemModelTester rowsTester{model.rows(), QAbstractItemModelTester::FailureReportingMode::Warning};
    QAbstractItemModelTester crumbsTester{model.crumbs(), QAbstractItemModelTester::FailureReportingMode::Warning};
};

TEST_F(AnalyzeModel, TheOverviewListsMeasuredLocationsLargestFirstWithTiesInListOrder)
{
    // Showing the page at the overview is what starts the measure; the size of `measures` proves
    // it.
    model.shown();
    ASSERT_EQ(pages.measures.size(), 1u);
    // Nothing measured yet: placeholders, "Measuring…" and a busy Rescan.
    EXPECT_TRUE(model.loading());
    EXPECT_EQ(model.body(), QStringLiteral("loading"));
    EXPECT_EQ(model.subtitle(), QStringLiteral("Measuring…"));
    EXPECT_EQ(model.rescanLabel(), QStringLiteral("Scanning…"));
    EXPECT_EQ(model.rescanProgress(), QVariant(0.5));

    auto& measure = pages.measures[0];
    // One size is enough to end the loading state, but the measure itself goes on, so the button
    // still says "Scanning…".
    measure.onResult(location(2), 500);
    EXPECT_FALSE(model.loading());
    EXPECT_EQ(model.subtitle(), QStringLiteral("1 location · 500 B"));
    EXPECT_EQ(model.rescanLabel(), QStringLiteral("Scanning…"));
    measure.onResult(location(0), 0);             // zero bytes: not listed
    measure.onResult(location(1), std::nullopt);  // no size: not listed
    // The same 500 bytes as location 2. The tie is settled by the order of the locations, so Music
    // stays ahead of Pictures.
    measure.onResult(location(3), 500);
    EXPECT_EQ(shownPaths(), QStringList({location(2), location(3)}));
    finish(measure.done);

    // 500 B and 500 B make 1000 bytes, shown as "1.0 KB" because the units are decimal. The two
    // locations without a positive size are missing from both the count and the sum.
    EXPECT_EQ(model.subtitle(), QStringLiteral("2 locations · 1.0 KB"));
    EXPECT_EQ(model.countLine(), QStringLiteral("2 items · 1.0 KB"));
    EXPECT_EQ(model.levelTitle(), QStringLiteral("Overview"));
    EXPECT_EQ(model.rescanLabel(), QStringLiteral("Rescan"));
    // An invalid value, not 0, stands for no progress to show.
    EXPECT_FALSE(model.rescanProgress().isValid());
    EXPECT_TRUE(model.children().first().isDirectory);
    EXPECT_EQ(model.children().first().name, QStringLiteral("Music"));
}

TEST_F(AnalyzeModel, ARescanAtTheOverviewKeepsTheKnownSizesOnScreen)
{
    model.shown();
    pages.measures[0].onResult(location(1), 2000);
    finish(pages.measures[0].done);
    model.rescan();
    ASSERT_EQ(pages.measures.size(), 2u);
    // The size from the first measure is still known, so the new one runs behind the list and only
    // the button tells that it does.
    EXPECT_FALSE(model.loading());
    EXPECT_EQ(model.subtitle(), QStringLiteral("1 location · 2.0 KB"));
    EXPECT_EQ(model.rescanLabel(), QStringLiteral("Scanning…"));
}

TEST_F(AnalyzeModel, AnOverviewWithNothingAboveZeroIsEmpty)
{
    model.shown();
    // The location was measured, but a size of zero doesn't list it. With the measure finished,
    // the page therefore turns from loading to empty.
    pages.measures[0].onResult(location(0), 0);
    finish(pages.measures[0].done);
    EXPECT_EQ(model.body(), QStringLiteral("empty"));
    EXPECT_EQ(model.subtitle(), QStringLiteral("0 locations · 0 B"));
}

TEST_F(AnalyzeModel, AFolderShowsItsWalkedChildrenAsStoredAndRescansOnItsOwn)
{
    const QString folder = home.path("Documents");
    store->lensEnter(folder);
    EXPECT_TRUE(model.loading());
    EXPECT_EQ(model.subtitle(), QStringLiteral("Measuring…"));
    EXPECT_EQ(model.rescanLabel(), QStringLiteral("Scanning…"));
    // The names are out of alphabetical order and one size is zero. A folder keeps its children as
    // the walk gave them, zero included, unlike the overview, which drops such locations.
    const QList<Node> children{node(folder, "b", 300, false), node(folder, "a", 100), node(folder, "c", 0, false)};
    finish(pages.walks.back().result, DunlinService::Subtree{{folder, children}});

    EXPECT_EQ(model.children(), children);
    EXPECT_EQ(model.subtitle(), QStringLiteral("3 items · 400 B"));
    EXPECT_EQ(model.levelTitle(), QStringLiteral("Documents"));
    // Bars are relative to the largest child and not to the sum: 300 / 300 is 1 and 100 / 300 is a
    // third, although the folder holds 400 bytes.
    EXPECT_EQ(row(folder + "/b", "fraction").toDouble(), 1.0);
    EXPECT_NEAR(row(folder + "/a", "fraction").toDouble(), 1.0 / 3, 1e-12);
    EXPECT_EQ(row(folder + "/c", "fraction").toDouble(), 0.0);
    EXPECT_TRUE(row(folder + "/a", "divider").toBool());
    EXPECT_FALSE(row(folder + "/c", "divider").toBool());  // the last row has none

    // A rescan inside a folder walks that same folder again and goes back to loading, where the
    // overview would keep its known sizes on screen.
    model.rescan();
    EXPECT_EQ(pages.walks.size(), 2u);
    EXPECT_EQ(pages.walks.back().path, folder);
    EXPECT_EQ(model.body(), QStringLiteral("loading"));
    // The subtree has no entry for the folder. That has to end the loading as well, or the page
    // would wait for a walk that is already over.
    finish(pages.walks.back().result, DunlinService::Subtree{});
    EXPECT_EQ(model.body(), QStringLiteral("empty"));  // a walk that gave nothing
}

// A folder entered while its parent is still walked waits for that walk instead of showing empty.
TEST_F(AnalyzeModel, AFolderInsideARunningWalkShowsAsLoading)
{
    const QString parent = home.path("Documents");
    const QString inner = parent + QStringLiteral("/Projects");
    store->lensEnter(parent);
    store->lensEnter(inner);
    // The parent's walk covers the inner folder, so entering it starts no second one.
    EXPECT_EQ(pages.walks.size(), 1u);
    EXPECT_TRUE(model.loading());
    EXPECT_TRUE(model.busy());
    // One result carries the children of both folders. The level on screen is the inner one, so
    // only its file x is shown.
    finish(pages.walks.back().result, DunlinService::Subtree{{parent, {node(parent, "Projects", 10)}}, {inner, {node(inner, "x", 10, false)}}});
    EXPECT_EQ(shownPaths(), QStringList{inner + QStringLiteral("/x")});
}

TEST_F(AnalyzeModel, ClicksEnterFoldersAndToggleTheSelectedFile)
{
    const QString folder = home.path("Documents");
    enterWalked(folder, {node(folder, "big.iso", 900, false), node(folder, "Sub", 500), node(folder, "small.txt", 10, false)});
    // Created after the folder was filled, so it counts only what the clicks change: select, move
    // and clear make the three signals expected below.
    QSignalSpy viewState(&model, &AnalyzePageModel::viewStateChanged);

    model.select(folder + "/big.iso");
    EXPECT_EQ(model.selectedChildID(), folder + "/big.iso");
    EXPECT_TRUE(row(folder + "/big.iso", "selected").toBool());
    model.select(folder + "/small.txt");  // the selection moves
    EXPECT_EQ(model.selectedChildID(), folder + "/small.txt");
    model.select(folder + "/small.txt");  // and goes again
    EXPECT_EQ(model.selectedChildID(), QString());
    EXPECT_THAT(previewed, IsEmpty());  // a click never opens a file
    EXPECT_EQ(viewState.count(), 3);

    // Sets a selection and a hover first, so that entering Sub has both to clear. They belong to
    // the level being left.
    model.select(folder + "/big.iso");
    model.hoverEnter(folder + "/Sub");
    model.select(folder + "/Sub");
    EXPECT_EQ(store->lensStack(), QStringList({folder, folder + "/Sub"}));
    EXPECT_EQ(model.selectedChildID(), QString());
    EXPECT_EQ(model.hoveredID(), QString());
}

TEST_F(AnalyzeModel, HoverLeavesTheNewItemWhateverOrderTheEventsArriveIn)
{
    const QString folder = home.path("Documents");
    enterWalked(folder, {node(folder, "a", 2, false), node(folder, "b", 1, false)});
    const QString a = folder + "/a", b = folder + "/b";

    model.hoverEnter(a);
    model.hoverLeave(a);
    model.hoverEnter(b);
    EXPECT_EQ(model.hoveredID(), b);
    // No leave for b came before this, so the hover moves straight from b to a. The late leave
    // then names an item that is no longer hovered and must not clear the new one.
    model.hoverEnter(a);
    model.hoverLeave(b);  // B's leave arrives after A's enter
    EXPECT_EQ(model.hoveredID(), a);
    EXPECT_TRUE(row(a, "hovered").toBool());
    EXPECT_FALSE(row(b, "hovered").toBool());
    model.hoverLeave(a);
    EXPECT_EQ(model.hoveredID(), QString());
}

TEST_F(AnalyzeModel, TheBreadcrumbShowsEveryOpenFolderAndJumpsBack)
{
    const QString a = home.path("Documents"), b = a + "/Work", c = b + "/2026";
    store->lensEnter(a);
    store->lensEnter(b);
    store->lensEnter(c);
    auto* crumbs = model.crumbs();
    // Three open folders and the overview in front of them make four crumbs; only the last is the
    // current one.
    ASSERT_EQ(crumbs->rowCount(), 4);
    QStringList labels;
    QList<bool> current;
    for (int i = 0; i < crumbs->rowCount(); ++i) {
        labels << crumbs->value(i, "label").toString();
        current << crumbs->value(i, "current").toBool();
    }
    EXPECT_EQ(labels, QStringList({"Overview", "Documents", "Work", "2026"}));
    EXPECT_THAT(current, ElementsAre(false, false, false, true));
    EXPECT_TRUE(crumbs->value(0, "isRoot").toBool());

    // Crumb 0 is the overview, so index 1 is the first open folder: Documents stays open and the
    // two below it are closed.
    model.jump(1);
    EXPECT_EQ(store->lensStack(), QStringList{a});
    model.goBack();
    EXPECT_TRUE(store->lensStack().isEmpty());
    EXPECT_TRUE(model.atRoot());
    model.goBack();  // nothing happens at the overview
    EXPECT_TRUE(store->lensStack().isEmpty());

    // Two levels are open again, so a return that went up just one would leave Documents on the
    // stack.
    store->lensEnter(a);
    store->lensEnter(b);
    model.backToOverview();  // Back from the keyboard
    EXPECT_TRUE(store->lensStack().isEmpty());
}

TEST_F(AnalyzeModel, CopiesRevealsAndPreviewsGoThroughTheDesktopOnly)
{
    const QString folder = home.path("Documents");
    // The file on disk holds a single byte while its node says 1.5 GB; the copied "1.5 GB" below
    // shows that the size comes from the walk.
    home.write(QStringLiteral("Documents/movie.mkv"), "x");
    enterWalked(folder, {node(folder, "movie.mkv", 1'500'000'000, false), node(folder, "Sub", 20)});
    const QString movie = folder + "/movie.mkv";

    model.copySize(movie);
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->text, QStringLiteral("Size copied"));
    EXPECT_EQ(store->toast()->icon, QStringLiteral("checkmark.circle.fill"));
    EXPECT_DOUBLE_EQ(store->toast()->duration, 2.4);
    model.copyPath(movie);
    EXPECT_EQ(store->toast()->text, QStringLiteral("Path copied"));
    EXPECT_FALSE(store->toast()->action);
    EXPECT_EQ(copied, QStringList({QStringLiteral("1.5 GB"), movie}));

    model.reveal(folder + "/Sub");
    EXPECT_EQ(revealed, QStringList{folder + "/Sub"});
    // Ignored without a trace: only the movie's URL is in `previewed` afterwards.
    model.quickLook(folder + "/Sub");  // folders are not previewed
    model.quickLook(movie);
    EXPECT_THAT(previewed, ElementsAre(QUrl::fromLocalFile(movie)));
    // An action takes only paths among the children of the level on screen, so the list stays at
    // the one entry from Sub.
    model.reveal(QStringLiteral("/etc/passwd"));  // not a child of this level
    EXPECT_EQ(revealed.size(), 1);
}

// A folder of thousands: its rows arrive in one insertion, and a hover or a selection touches only
// the rows whose marks change.
TEST_F(AnalyzeModel, ABigFolderArrivesAtOnceAndMarksTouchOnlyTheirRows)
{
    const QString folder = home.path("Documents");
    QList<Node> children;
    // Sizes fall from 10000 to 5001 bytes, so the rows run largest first and row i belongs to
    // f<i>.
    for (int i = 0; i < 5000; ++i)
        children << node(folder, QStringLiteral("f%1").arg(i), 10'000 - i, false);
    // Attached before the folder is entered, so that it counts the first fill: 5000 rows have to
    // come as one insertion and not as one per row.
    QSignalSpy inserted(model.rows(), &QAbstractItemModel::rowsInserted);
    enterWalked(folder, children);
    EXPECT_EQ(model.rows()->rowCount(), 5000);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(model.body(), QStringLiteral("list"));
    // The rows are formatted by several threads: each is its own child's, in the children's order.
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(model.rows()->value(i, "path").toString(), children[i].path) << i;
        ASSERT_EQ(model.rows()->value(i, "sizeText").toString(), Formatters::bytes(children[i].bytes, 1)) << i;
        ASSERT_EQ(model.rows()->value(i, "divider").toBool(), i < 4999) << i;
    }

    QSignalSpy changedRows(model.rows(), &QAbstractItemModel::dataChanged);
    // Collects the first row of each dataChanged call and then empties the spy, so every use sees
    // only the changes since the one before.
    const auto touched = [&] {
        QList<int> rows;
        for (const auto& call : changedRows)
            rows << call.at(0).toModelIndex().row();
        changedRows.clear();
        return rows;
    };
    model.hoverEnter(folder + "/f10");
    EXPECT_EQ(touched(), QList<int>{10});
    model.hoverEnter(folder + "/f11");
    // Moving the hover touches two rows, the one that loses the mark and the one that gets it.
    EXPECT_THAT(touched(), testing::UnorderedElementsAre(10, 11));
    model.select(folder + "/f11");
    // Row 11 is hovered already and nothing was selected before, so only this one row changes;
    // both marks can be on it at once.
    EXPECT_EQ(touched(), QList<int>{11});
    EXPECT_TRUE(row(folder + "/f11", "selected").toBool());
    EXPECT_TRUE(row(folder + "/f11", "hovered").toBool());
    model.select(folder + "/f4999");
    EXPECT_THAT(touched(), testing::UnorderedElementsAre(11, 4999));

    // The store moving on elsewhere (the overview measured) leaves the level's rows alone.
    QSignalSpy removed(model.rows(), &QAbstractItemModel::rowsRemoved);
    model.shown();
    ASSERT_FALSE(pages.measures.empty());
    finish(pages.measures.back().done);
    // The one insertion is the folder's first fill. A rebuild of the rows would add a removal and
    // another insertion, and lose the view's scroll position.
    EXPECT_EQ(inserted.count() + removed.count(), 1);
    EXPECT_TRUE(touched().isEmpty());
}

// A walk that names one path twice (a strange engine line): its marks go to the first of its
// rows, as the list keeps them, and leave the other alone.
TEST_F(AnalyzeModel, APathGivenTwiceIsMarkedOnItsFirstRow)
{
    const QString folder = home.path("Documents");
    // The path a stands in rows 0 and 2 with different sizes. Both rows are kept, so a lookup by
    // path has to settle on one of them, for setting the mark and for clearing it.
    enterWalked(folder, {node(folder, "a", 30, false), node(folder, "b", 20, false), node(folder, "a", 10, false)});
    ASSERT_EQ(model.rows()->rowCount(), 3);
    model.hoverEnter(folder + "/a");
    EXPECT_TRUE(model.rows()->value(0, "hovered").toBool());
    EXPECT_FALSE(model.rows()->value(2, "hovered").toBool());
    model.hoverLeave(folder + "/a");
    EXPECT_FALSE(model.rows()->value(0, "hovered").toBool());
}

// "/" is named as the volume list names it: by the volume's own label, read off the main thread.
TEST_F(AnalyzeModel, TheRootFolderTakesTheVolumeLabel)
{
    AnalyzeDesktop desktop = recorders();
    desktop.rootLabel = [] { return QStringLiteral("Data"); };
    // A second model over the same store, because the label reader has to be given at construction
    // and the fixture's model has none.
    AnalyzePageModel labelled(desktop, nullptr);
    labelled.setAppState(store.get());
    store->lensEnter(QStringLiteral("/"));
    // Runs the queued read of the label; title and breadcrumb then both use its result.
    services.runPending();
    EXPECT_EQ(labelled.levelTitle(), QStringLiteral("Data"));
    ASSERT_EQ(labelled.crumbs()->rowCount(), 2);
    EXPECT_EQ(labelled.crumbs()->value(1, "label"), QVariant(QStringLiteral("Data")));
}

TEST(AnalyzeRules, DisplayNamesFractionsAndTheOverviewOrder)
{
    EXPECT_EQ(AnalyzePageModel::displayName(QStringLiteral("/")), QStringLiteral("Computer"));
    EXPECT_EQ(AnalyzePageModel::displayName(QStringLiteral("/"), QStringLiteral("Data")), QStringLiteral("Data"));
    EXPECT_EQ(AnalyzePageModel::displayName(QStringLiteral("/home/ann/Movies")), QStringLiteral("Movies"));
    // Nothing follows the last slash, so there is no name to take and the whole path is shown
    // instead of an empty text.
    EXPECT_EQ(AnalyzePageModel::displayName(QStringLiteral("/home/ann/")), QStringLiteral("/home/ann/"));

    const struct {
        qint64 bytes, largest;
        double fraction;
    } bars[] = {{100, 100, 1}, {50, 100, 0.5}, {0, 100, 0}, {10, 0, 0}, {200, 100, 1}, {5, -1, 0}};
    for (const auto& bar : bars)
        EXPECT_DOUBLE_EQ(AnalyzePageModel::fraction(bar.bytes, bar.largest), bar.fraction) << bar.bytes << "/" << bar.largest;

    const QList<DunlinService::OverviewLocation> locations{{"A", "/a", false}, {"B", "/b", false}, {"C", "/c", false}, {"D", "/d", false}};
    // A hash has no order of its own, so the tie between /a and /c at 5 has to be settled by the
    // list of locations. /b comes first with 9, and /d is dropped for its negative size.
    const QHash<QString, std::optional<qint64>> sizes{{"/a", 5}, {"/b", 9}, {"/c", 5}, {"/d", -3}};
    QStringList order;
    for (const Node& node : AnalyzePageModel::overviewChildren(locations, sizes))
        order << node.path;
    EXPECT_EQ(order, QStringList({"/b", "/a", "/c"}));
}

}  // namespace
