#include "Pages/Analyze/AnalyzeTreemap.h"
#include "State/PageStoreFixture.h"

#include <QQuickWindow>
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
