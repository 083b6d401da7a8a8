#include "Pages/Analyze/AnalyzeTreemap.h"
#include "Formatters/Formatters.h"
#include "State/PageStoreFixture.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gmock/gmock.h>
#include <algorithm>

namespace {

using Node = DunlinService::LensNode;
using Label = AnalyzeTreemap::Label;

TEST(AnalyzeTreemapRules, WeightsKeepSmallChildrenVisible)
{
    const struct {
        qint64 bytes, largest;
        double weight;
    } cases[] = {
        {1000, 1000, 1},     {250, 1000, 0.5},   {144, 10000, 0.12}, {100, 10000, 0.12},
        {0, 0, 0.12},        {0, 1000, 0.12},    {-5, 1000, 0.12},   {7, -3, std::sqrt(7.0)},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(AnalyzeTreemap::tileWeight(c.bytes, c.largest), c.weight) << c.bytes << " of " << c.largest;
}

TEST(AnalyzeTreemapRules, TheSlotDecidesTheLabelAndItsScale)
{
    const struct {
        QSizeF slot;
        Label label;
        double scale;
    } cases[] = {
        {{130, 88}, Label::full, 88.0 / 90},  {{129.9, 88}, Label::brief, 88.0 / 90}, {{130, 87.9}, Label::brief, 87.9 / 90},
        {{72, 56}, Label::brief, 0.75},       {{71.9, 56}, Label::compact, 0.75},     {{300, 90}, Label::full, 1.0},
        {{67.5, 200}, Label::compact, 0.75},  {{94.5, 400}, Label::brief, 1.05},       {{1000, 1000}, Label::full, 1.05},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnalyzeTreemap::labelFor(c.slot), c.label) << c.slot.width() << "x" << c.slot.height();
        EXPECT_DOUBLE_EQ(AnalyzeTreemap::labelScale(c.slot), c.scale) << c.slot.width() << "x" << c.slot.height();
    }
}

TEST(AnalyzeTreemapRules, TilesSitThreeInFromTheSidesAndFlushWithTheTop)
{
    EXPECT_EQ(AnalyzeTreemap::tileRect({10, 20, 100, 50}), QRectF(13, 20, 94, 44));
    EXPECT_EQ(AnalyzeTreemap::tileRect({0, 0, 5, 4}), QRectF(3, 0, 0, 0));
}

// Many children of about the same size: the largest that fit get tiles, the rest share one.
TEST(AnalyzeTreemapRules, ChildrenBeyondTheRoomShareOneTile)
{
    QList<Node> children;
    for (int i = 0; i < 100'000; ++i)
        children.append(Node{QStringLiteral("f%1").arg(i), QStringLiteral("/d/f%1").arg(i), false, 5000 - i / 20'000, std::nullopt});
    const auto tiles = AnalyzeTreemap::layoutTiles(children, {600, 400});
    ASSERT_GE(tiles.size(), 2);
    qint64 bytes = 0;
    for (const auto& tile : tiles) {
        EXPECT_GE(std::min(tile.slot.width(), tile.slot.height()), AnalyzeTreemap::smallestSlot) << tile.node.name.toStdString();
        bytes += tile.node.bytes;
    }
    EXPECT_EQ(bytes, AnalyzePageModel::totalBytes(children));
    const auto rest = std::find_if(tiles.begin(), tiles.end(), [](const auto& tile) { return tile.node.path.isEmpty(); });
    ASSERT_NE(rest, tiles.end());
    const qsizetype hidden = children.size() - (tiles.size() - 1);
    EXPECT_EQ(rest->node.name, QStringLiteral("%1 more items").arg(hidden));
    EXPECT_FALSE(rest->node.isDirectory);
    // The shown children are the largest.
    for (const auto& tile : tiles) {
        if (!tile.node.path.isEmpty()) {
            EXPECT_GE(tile.node.bytes, children[tiles.size() - 1].bytes);
        }
    }

    // A few children all fit and no tile of the rest is added.
    EXPECT_EQ(AnalyzeTreemap::layoutTiles(children.mid(0, 12), {600, 400}).size(), 12);
    // A pane smaller than the smallest slot still draws no more than the one tile of the rest.
    EXPECT_LE(AnalyzeTreemap::layoutTiles(children, {20, 20}).size(), 1);
}

// The largest children get the tiles whatever order the list gives them in, equal sizes in list order.
TEST(AnalyzeTreemapRules, TheLargestChildrenGetTilesInAnyOrder)
{
    QList<Node> children;
    for (int i = 0; i < 100'000; ++i)
        children.append(Node{QStringLiteral("f%1").arg(i), QStringLiteral("/d/f%1").arg(i), false, 1000 + i / 2, std::nullopt});
    const auto tiles = AnalyzeTreemap::layoutTiles(children, {600, 400});
    ASSERT_GE(tiles.size(), 2);
    const qsizetype shown = tiles.size() - 1;
    QStringList paths;
    for (const auto& tile : tiles)
        if (!tile.node.path.isEmpty())
            paths << tile.node.path;
    QStringList largest;
    for (qsizetype i = 0; i < shown; ++i)
        largest << children[children.size() - 1 - (i ^ 1)].path;  // pairs of equal sizes, the first of each pair first
    paths.sort();
    largest.sort();
    EXPECT_EQ(paths, largest);
    qint64 bytes = 0;
    for (const auto& tile : tiles)
        bytes += tile.node.bytes;
    EXPECT_EQ(bytes, AnalyzePageModel::totalBytes(children));
}

TEST(AnalyzeTreemapRules, SizeTextsShortenOrGoRatherThanBeingCut)
{
    QFont font;
    font.setPixelSize(12);
    const QFontMetricsF metrics(font);
    const QString full = Formatters::bytes(1'540'000'000, 1);
    const QString whole = Formatters::bytes(1'540'000'000, 0);
    ASSERT_LT(metrics.horizontalAdvance(whole), metrics.horizontalAdvance(full));
    EXPECT_EQ(AnalyzeTreemap::fittedSize(1'540'000'000, 1, metrics, 500), full);
    EXPECT_EQ(AnalyzeTreemap::fittedSize(1'540'000'000, 1, metrics, metrics.horizontalAdvance(whole)), whole);
    EXPECT_EQ(AnalyzeTreemap::fittedSize(1'540'000'000, 0, metrics, metrics.horizontalAdvance(whole) - 1), QString());
    EXPECT_EQ(AnalyzeTreemap::fittedSize(1'540'000'000, 1, metrics, 0), QString());
}

// The item in a window over a real page model and a store whose folder walks the test resolves.
class AnalyzeTreemapView : public PageStoreFixture {
protected:
    void SetUp() override
    {
        store = makeStore();
        page = std::make_unique<AnalyzePageModel>(AnalyzeDesktop{}, nullptr);
        page->setAppState(store.get());
        treemap.setParentItem(window.contentItem());
        treemap.setPage(page.get());
        treemap.setAnimated(false);
        treemap.setSize({600, 400});
        window.resize(600, 400);
        window.show();
        QTest::qWait(20);
    }
    void enter(const QList<Node>& children)
    {
        store->lensEnter(folder);
        finish(pages.walks.back().result, DunlinService::Subtree{{folder, children}});
    }
    // The window as its next frame shows it, and once the worker has drawn every map asked for.
    QImage shownNow() { return window.grabWindow(); }
    QImage shownOnceDrawn()
    {
        for (int i = 0; i < 3; ++i) {
            window.grabWindow();
            services.runPending();
        }
        return window.grabWindow();
    }
    QPointF centreOf(const QString& path) const
    {
        for (const auto& tile : treemap.tiles())
            if (tile.node.path == path)
                return AnalyzeTreemap::tileRect(tile.slot).center();
        return {};
    }

    QString folder = home.path("Documents");
    std::unique_ptr<AppState> store;
    std::unique_ptr<AnalyzePageModel> page;
    QQuickWindow window;
    AnalyzeTreemap treemap;
};

TEST_F(AnalyzeTreemapView, TheMapTouchesTheTopAndStopsSixAboveTheBottom)
{
    enter({node(folder, "a", 900), node(folder, "b", 400, false), node(folder, "c", 100, false), node(folder, "d", 0, false)});
    ASSERT_EQ(treemap.tileCount(), 4);
    double top = 1e9, bottom = 0, left = 1e9, right = 0;
    for (const auto& tile : treemap.tiles()) {
        const QRectF rect = AnalyzeTreemap::tileRect(tile.slot);
        top = std::min(top, rect.top());
        bottom = std::max(bottom, rect.bottom());
        left = std::min(left, rect.left());
        right = std::max(right, rect.right());
    }
    EXPECT_NEAR(top, 0, 1e-9);
    EXPECT_NEAR(bottom, 394, 1e-9);
    EXPECT_NEAR(left, 3, 1e-9);
    EXPECT_NEAR(right, 597, 1e-9);
    EXPECT_FALSE(treemap.render({600, 400}).isNull());

    treemap.setSize({0, 400});
    EXPECT_EQ(treemap.tileCount(), 0);  // no room, no tiles, though the children are known
}

TEST_F(AnalyzeTreemapView, AFolderOfManyLikeFilesStillDrawsTiles)
{
    QList<Node> children;
    for (int i = 0; i < 100'000; ++i)
        children.append(node(folder, QStringLiteral("f%1.log").arg(i), 4096, false));
    enter(children);
    ASSERT_GT(treemap.tileCount(), 1);
    const auto& rest = treemap.tiles().back();
    EXPECT_TRUE(rest.node.path.isEmpty());
    // The tile of the rest is not a child: pointing at it hovers nothing, clicking selects nothing.
    const QPoint inRest = AnalyzeTreemap::tileRect(rest.slot).center().toPoint();
    QTest::mouseMove(&window, inRest);
    EXPECT_EQ(page->hoveredID(), QString());
    QTest::mouseClick(&window, Qt::LeftButton, {}, inRest);
    EXPECT_EQ(page->selectedChildID(), QString());
}

TEST_F(AnalyzeTreemapView, HoverAndClicksReachThePageTheListShares)
{
    enter({node(folder, "Big", 900), node(folder, "notes.txt", 400, false), node(folder, "other.txt", 300, false)});
    const QString big = folder + "/Big", notes = folder + "/notes.txt";

    QTest::mouseMove(&window, centreOf(notes).toPoint());
    EXPECT_EQ(page->hoveredID(), notes);
    QTest::mouseMove(&window, centreOf(folder + "/other.txt").toPoint());
    EXPECT_EQ(page->hoveredID(), folder + "/other.txt");

    QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(notes).toPoint());
    EXPECT_EQ(page->selectedChildID(), notes);
    QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(notes).toPoint());
    EXPECT_EQ(page->selectedChildID(), QString());

    QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(big).toPoint());
    EXPECT_EQ(store->lensStack(), QStringList({folder, big}));
    EXPECT_EQ(page->hoveredID(), QString());
    EXPECT_EQ(treemap.tileCount(), 0);  // Big is being walked
}

// Laying out a big level is the costly part: it runs when the children or the size change, never
// for a hover, a selection or a store change that leaves the level alone.
TEST_F(AnalyzeTreemapView, OnlyNewChildrenOrANewSizeLayTheTilesOutAgain)
{
    QList<Node> children;
    for (int i = 0; i < 5000; ++i)
        children.append(node(folder, QStringLiteral("f%1.log").arg(i), 100'000 - i, false));
    enter(children);
    ASSERT_GT(treemap.tileCount(), 1);
    const QString first = treemap.tiles().first().node.path;
    QSignalSpy layouts(&treemap, &AnalyzeTreemap::tilesChanged);

    QTest::mouseMove(&window, centreOf(first).toPoint());
    ASSERT_EQ(page->hoveredID(), first);
    QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(first).toPoint());
    ASSERT_EQ(page->selectedChildID(), first);
    store->startAnalyzeScan();  // the overview measures again, below this level
    services.runPending();
    store->setLanguage(QStringLiteral("de"));
    EXPECT_EQ(layouts.size(), 0);

    treemap.setSize({500, 400});
    EXPECT_EQ(layouts.size(), 1);
    store->lensRescan();
    finish(pages.walks.back().result, DunlinService::Subtree{{folder, children.mid(0, 4000)}});
    EXPECT_GE(layouts.size(), 2);
}

// Hundreds of tiles take longer than a frame to draw: a worker draws the map, and the last map
// stays on screen until the next one is done.
TEST_F(AnalyzeTreemapView, AWorkerDrawsTheMapWhileTheLastOneStays)
{
    const QImage empty = shownOnceDrawn();
    enter({node(folder, "a", 900), node(folder, "b", 400, false)});
    EXPECT_EQ(shownNow(), empty);
    const QImage first = shownOnceDrawn();
    EXPECT_NE(first, empty);

    const QString other = folder + "/a";
    store->lensEnter(other);
    finish(pages.walks.back().result, DunlinService::Subtree{{other, {node(other, "c", 500, false)}}});
    ASSERT_EQ(treemap.tileCount(), 1);
    EXPECT_EQ(shownNow(), first);
    EXPECT_NE(shownOnceDrawn(), first);
}

// Hover and selection fade in over a short ease-out and come to rest; without animation they jump.
TEST_F(AnalyzeTreemapView, HoverAndSelectionFadeOnlyWhileTheyMove)
{
    enter({node(folder, "notes.txt", 400, false), node(folder, "other.txt", 300, false)});
    const QString notes = folder + "/notes.txt";
    treemap.setAnimated(true);
    EXPECT_FALSE(treemap.fading());
    QTest::mouseMove(&window, centreOf(notes).toPoint());
    EXPECT_TRUE(treemap.fading());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !treemap.fading(); }, 3000));
    QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(notes).toPoint());
    EXPECT_EQ(page->selectedChildID(), notes);
    EXPECT_TRUE(treemap.fading());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !treemap.fading(); }, 3000));
    EXPECT_FALSE(treemap.render({600, 400}).isNull());

    treemap.setAnimated(false);
    QTest::mouseMove(&window, centreOf(folder + "/other.txt").toPoint());
    EXPECT_FALSE(treemap.fading());
}

// At the overview, sizes arriving add tiles, which travel; new sizes alone only jump.
TEST_F(AnalyzeTreemapView, OnlyANewNumberOfChildrenSetsTheTilesMoving)
{
    pages.locations = {{QStringLiteral("Documents"), home.path("Documents"), false},
                       {QStringLiteral("Music"), home.path("Music"), false},
                       {QStringLiteral("Videos"), home.path("Videos"), false}};
    treemap.setAnimated(true);
    page->shown();
    auto& measure = pages.measures.at(0);
    measure.onResult(pages.locations[0].path, 900);
    EXPECT_EQ(treemap.tileCount(), 1);
    EXPECT_FALSE(treemap.moving());  // the first tiles appear where they belong
    measure.onResult(pages.locations[1].path, 400);
    EXPECT_EQ(treemap.tileCount(), 2);
    EXPECT_TRUE(treemap.moving());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !treemap.moving(); }, 5000));

    store->startAnalyzeScan();  // the same two sizes again, then a new one for the first
    pages.measures.at(1).onResult(pages.locations[0].path, 950);
    EXPECT_FALSE(treemap.moving());
}

}  // namespace
