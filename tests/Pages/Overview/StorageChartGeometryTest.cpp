/*
 * Checks the arithmetic behind the two storage charts without QML or a window: how values become
 * donut sectors in degrees, how a sector becomes a painter path, which ticks the axis gets and how
 * tall a bar is. Several donut cases pass a StorageSummary through OverviewFigures::slices first,
 * so they cover the way from stored figures to angles. Zero, negative, infinite and not-a-number
 * input must still give bounded results.
 */
#include "Pages/Overview/OverviewFigures.h"
#include "Pages/Overview/StorageChartGeometry.h"

#include <gmock/gmock.h>
#include <cmath>
#include <limits>

using StorageChartGeometry::Sector;

namespace {

double total(const QList<Sector>& sectors)
{
    double sum = 0;
    for (const Sector& s : sectors)
        sum += s.span;
    return sum;
}

// Converting to double before anything is added up matters for the largest figures: a sum of
// several parts near the qint64 maximum would overflow as an integer.
QList<double> sliceValues(const StorageSummary& storage)
{
    QList<double> values;
    for (const OverviewFigures::Part& part : OverviewFigures::slices(storage))
        values.append(double(part.bytes));
    return values;
}

}  // namespace

TEST(StorageDonutGeometry, SectorsShareTheTurnInOrderFromTwelveOClock)
{
    // The values add up to 4, so one unit is 90 degrees. The zero keeps its place as an empty
    // sector at 90, so sector i still belongs to value i.
    const QList<Sector> sectors = StorageChartGeometry::donut({1, 0, 2, 1});
    EXPECT_EQ(sectors, (QList<Sector>{{0, 90}, {90, 0}, {90, 180}, {270, 90}}));
}

TEST(StorageDonutGeometry, NothingToShowGivesNoAngleAtAll)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const QList<double>& values : {QList<double>{}, QList<double>{0, 0, 0}, QList<double>{-5, 0, nan}, QList<double>{-inf}}) {
        const QList<Sector> sectors = StorageChartGeometry::donut(values);
        EXPECT_EQ(sectors.size(), values.size());
        EXPECT_EQ(total(sectors), 0);
    }
    // A value that is not a number or below zero takes no angle beside real ones.
    EXPECT_EQ(StorageChartGeometry::donut({nan, 3, -1}), (QList<Sector>{{0, 0}, {0, 360}, {360, 0}}));
}

// However large or lopsided the figures, the sectors fill the turn once and never run past it.
TEST(StorageDonutGeometry, SectorsNeverPassTheFullTurn)
{
    constexpr qint64 big = std::numeric_limits<qint64>::max();
    // In turn: an ordinary disk, parts adding up to 2,000 on a disk of 500, figures whose integer
    // sum would overflow, and a single byte beside an otherwise unused disk of the largest size.
    const StorageSummary cases[] = {
        {.totalBytes = 500, .usedBytes = 300, .systemBytes = 100, .appsBytes = 100, .mediaBytes = 50, .documentsBytes = 50},
        {.totalBytes = 500, .usedBytes = 2'000, .systemBytes = 900, .appsBytes = 900, .mediaBytes = 100, .documentsBytes = 100},
        {.totalBytes = big, .usedBytes = big, .systemBytes = big, .appsBytes = big, .mediaBytes = big, .documentsBytes = big},
        {.totalBytes = big, .usedBytes = 0, .systemBytes = 1},
    };
    for (const StorageSummary& storage : cases) {
        const QList<Sector> sectors = StorageChartGeometry::donut(sliceValues(storage));
        EXPECT_NEAR(total(sectors), 360, 1e-9) << storage.usedBytes;
        for (const Sector& s : sectors) {
            EXPECT_GE(s.span, 0);
            EXPECT_LE(s.start + s.span, 360 + 1e-9);
        }
    }
}

TEST(StorageDonutGeometry, AnOverFullDiskHasAnEmptyFreeSector)
{
    // The turn is shared by the 250 bytes in use, not the 100 the disk holds: apps get 150 / 250 *
    // 360 = 216 degrees and media 100 / 250 * 360 = 144.
    const StorageSummary storage{.totalBytes = 100, .usedBytes = 250, .appsBytes = 150, .mediaBytes = 100};
    const QList<Sector> sectors = StorageChartGeometry::donut(sliceValues(storage));
    ASSERT_EQ(sectors.size(), 5);
    EXPECT_EQ(sectors[4].span, 0);  // "Free"
    EXPECT_DOUBLE_EQ(sectors[0].span, 216);
    EXPECT_DOUBLE_EQ(sectors[1].span, 144);
}

TEST(StorageDonutGeometry, SectorShapesStayInsideTheRing)
{
    const QPointF centre(74, 74);
    // Outer radius 74, inner radius 53.28, a quarter turn from the top, gap 1.5, corner radius 4.
    // The outline therefore ends at 74 - 4 = 70 from the centre and keeps 1.5 / 2 + 4 = 4.75 away
    // from each straight edge.
    const QPainterPath quarter = StorageChartGeometry::sectorPath(centre, 74, 53.28, {0, 90}, 1.5, 4);
    ASSERT_FALSE(quarter.isEmpty());
    // Shrunk by the corner radius: the round pen of twice that width brings it back to the ring.
    const QRectF bounds = quarter.boundingRect();
    EXPECT_GE(bounds.left(), centre.x() + 0.75 + 4 - 1e-6);  // clear of the gap at twelve o'clock
    EXPECT_LE(bounds.right(), centre.x() + 70 + 1e-6);
    EXPECT_GE(bounds.top(), centre.y() - 70 - 1e-6);
    EXPECT_LE(bounds.bottom(), centre.y() - 0.75 - 4 + 1e-6);  // clear of the gap at three o'clock
    // Y grows downwards, so the quarter lies at positive x and negative y. The first point is
    // about 42 from the centre, inside the inner radius; the second is about 64, within the band.
    EXPECT_FALSE(quarter.contains(centre + QPointF(30, -30)));  // the hole
    EXPECT_TRUE(quarter.contains(centre + QPointF(45, -45)));   // the ring

    // A whole turn is a ring without a gap; a sliver narrower than its gap is not drawn.
    const QPainterPath ring = StorageChartGeometry::sectorPath(centre, 74, 53.28, {0, 360}, 1.5, 4);
    EXPECT_TRUE(ring.contains(centre + QPointF(0, -62)));
    EXPECT_FALSE(ring.contains(centre));
    // Half a degree at radius 74 is an arc of about 0.65, less than the gap of 1.5.
    EXPECT_TRUE(StorageChartGeometry::sectorPath(centre, 74, 53.28, {10, 0.5}, 1.5, 4).isEmpty());
    EXPECT_TRUE(StorageChartGeometry::sectorPath(centre, 74, 53.28, {10, 0}, 1.5, 4).isEmpty());
}

TEST(StorageBarGeometry, TheAxisEndsOnARoundStepAtOrAboveTheLargestBar)
{
    // Without a usable largest value the axis still runs from 0 to 1, so its top is never zero
    // here. 7 takes steps of 2 and ends at 8; 10 already lies on a step of 5 and gets no extra
    // one.
    const struct {
        double largest;
        double top;
        QList<double> ticks;
    } cases[] = {
        {0, 1, {0, 1}},
        {-3, 1, {0, 1}},
        {std::numeric_limits<double>::quiet_NaN(), 1, {0, 1}},
        {7, 8, {0, 2, 4, 6, 8}},
        {10, 10, {0, 5, 10}},
        {128.4e9, 150e9, {0, 50e9, 100e9, 150e9}},
        {76.3e9, 80e9, {0, 20e9, 40e9, 60e9, 80e9}},
    };
    for (const auto& c : cases) {
        const StorageChartGeometry::Axis axis = StorageChartGeometry::valueAxis(c.largest);
        EXPECT_DOUBLE_EQ(axis.top, c.top) << c.largest;
        ASSERT_EQ(axis.ticks.size(), c.ticks.size()) << c.largest;
        for (qsizetype i = 0; i < c.ticks.size(); ++i)
            EXPECT_NEAR(axis.ticks[i], c.ticks[i], c.top * 1e-12) << c.largest;
    }
}

TEST(StorageBarGeometry, BarsNeverRiseAboveThePlot)
{
    const struct {
        double value;
        double top;
        double height;
    } cases[] = {
        {50, 100, 80}, {100, 100, 80}, {250, 100, 80}, {0, 100, 80}, {-10, 100, 80},
        {std::numeric_limits<double>::infinity(), 100, 80}, {5, 0, 80}, {5, 100, 0},
    };
    // Matches the cases by index: 50 of 100 on a plot of 80 gives 40, and 250 is capped at the
    // full 80. Zero, negative and infinite values, a zero top and a zero height all give no bar.
    const double expected[] = {40, 80, 80, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_DOUBLE_EQ(StorageChartGeometry::barHeight(cases[i].value, cases[i].top, cases[i].height), expected[i]) << i;
}
