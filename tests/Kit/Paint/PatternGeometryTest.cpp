/*
 * Checks the formulas behind the patterns without painting: star count and placement, noise
 * grains, glyph choice, and the grid, diagonal and wave paths. The hash tests repeat the integer
 * arithmetic and demand the same result, so changing a constant or an integer width changes the
 * drawing and fails here. For the path tests, lines() splits a QPainterPath into its strokes,
 * whose end points and counts are then compared with the spacing asked for.
 */
#include "Support/QtPrinters.h"
#include "Kit/Paint/PatternGeometry.h"

#include <gmock/gmock.h>

using namespace PatternGeometry;

namespace {

// The subpaths of a path (one per moveTo) with their first and last points.
struct Line {
    QPointF from, to;
    // Counts path elements including the moveTo, so a straight line has 2.
    int points;
};

std::vector<Line> lines(const QPainterPath& path)
{
    std::vector<Line> out;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo())
            out.push_back({e, e, 1});
        else {
            // There is always an entry to extend, because QPainterPath puts a moveTo in front when
            // drawing starts without one.
            out.back().to = e;
            ++out.back().points;
        }
    }
    return out;
}

}  // namespace

TEST(PatternGeometry, StarCountIsClamped)
{
    // The cases fit one star per 12000 square points, cut to a whole number and held between 30
    // and 200: 1200 x 800 gives 80, 1100 x 1100 gives 100.8 and so 100, and 3000 x 2000 would give
    // 500.
    const std::vector<std::pair<QSizeF, int>> cases{
        {{1200, 800}, 80}, {{300, 300}, 30}, {{3000, 2000}, 200}, {{0, 0}, 30}, {{-10, 500}, 30}, {{1100, 1100}, 100}};
    for (const auto& [size, count] : cases)
        EXPECT_EQ(starCount(size), count) << size.width() << "x" << size.height();
}

TEST(PatternGeometry, StarsArePlacedByHashing)
{
    const QSizeF area(1200, 800);
    const Star first = star(0, area);
    // Index 0 makes both products 0, so x is 0 and y is the constant alone modulo the height: 559.
    EXPECT_EQ(first.centre, QPointF(0, 0xDEADBEEFu % 800));
    EXPECT_DOUBLE_EQ(first.radius, 0.7);
    EXPECT_DOUBLE_EQ(first.alpha, 0.15);

    // i = 1: a = 73856093, b = 19349663.
    const Star second = star(1, area);
    EXPECT_EQ(second.centre, QPointF(73856093u % 1200, (19349663u ^ 0xDEADBEEFu) % 800));
    // The alpha uses bits 8 to 15 of the first product. Here they hold 244, so t = 0.957 and the
    // alpha is about 0.485.
    const double t = ((73856093u >> 8) & 255u) / 255.0;
    EXPECT_DOUBLE_EQ(second.alpha, 0.15 + 0.35 * t);

    // The products wrap modulo 2^32; a degenerate area still places stars.
    const Star wrapped = star(199, QSizeF(0.5, 0));
    // An extent below 1 must not reach the integer modulo as 0, which is undefined; a modulus of 1
    // yields this point.
    EXPECT_EQ(wrapped.centre, QPointF(0, 0));
    for (int i = 0; i < 200; ++i) {
        const Star s = star(i, area);
        EXPECT_TRUE(s.radius == 0.7 || s.radius == 1.1 || s.radius == 1.6);
        EXPECT_GE(s.alpha, 0.15);
        EXPECT_LE(s.alpha, 0.5);
        EXPECT_LT(s.centre.x(), 1200);
        EXPECT_LT(s.centre.y(), 800);
        EXPECT_EQ(s.centre, star(i, area).centre);  // the same on every draw
    }
}

TEST(PatternGeometry, NoiseGrain)
{
    EXPECT_EQ(noiseAlpha(0, 0), 0.0);  // v = 0
    EXPECT_NEAR(noiseAlpha(2, 0), 186 / 255.0 * 0.09, 1e-12);  // v = 186: drawn
    EXPECT_NEAR(noiseAlpha(2, 0), 0.0656, 1e-4);
    // v = (0 ^ 2 * 159) & 255 = 62: alpha 0.0219 is under the threshold.
    EXPECT_EQ(noiseAlpha(0, 2), 0.0);
    // 372 ^ 954 = 718, whose low byte is 206, so the grain is drawn at about 0.0727.
    EXPECT_NEAR(noiseAlpha(4, 6), (((4 * 93) ^ (6 * 159)) & 255) / 255.0 * 0.09, 1e-12);
}

TEST(PatternGeometry, AsciiGlyphs)
{
    const Glyph origin = asciiGlyph(0, 0);
    EXPECT_EQ(origin.text, QStringLiteral("."));
    EXPECT_DOUBLE_EQ(origin.alpha, 0.1);

    const std::vector<std::pair<int, int>> points{{22, 0}, {0, 22}, {44, 66}, {1232, 770}};
    const QStringList glyphs{".", "+", "-", ":", "*", QString(QChar(0x00B7)), "/", "\\"};
    for (const auto& [x, y] : points) {
        // The products stay in 64 bits here, unlike the wrapping ones for the stars: 1232 *
        // 73856093 is far beyond 32 bits. For (22, 0), h = 1624834046; shifted by 4 and taken
        // modulo 8 it picks index 7, the backslash, and its low byte 254 gives an alpha of 0.299.
        const std::int64_t h = (std::int64_t{x} * 73856093) ^ (std::int64_t{y} * 19349663);
        const Glyph g = asciiGlyph(x, y);
        EXPECT_EQ(g.text, glyphs[static_cast<int>((std::llabs(h) >> 4) % 8)]) << x << "," << y;
        EXPECT_DOUBLE_EQ(g.alpha, (h & 255) / 255.0 * 0.2 + 0.1);
        EXPECT_GE(g.alpha, 0.1);
        EXPECT_LE(g.alpha, 0.3);
    }
}

TEST(PatternGeometry, GridLines)
{
    const std::vector<std::tuple<QSizeF, int, int>> cases{
        {{100, 64}, 4, 3},  // x = 0, 32, 64, 96; y = 0, 32, 64
        {{-5, 40}, 0, 2},  // nothing in a direction of negative extent
        {{40, -5}, 2, 0},
    };
    for (const auto& [size, vertical, horizontal] : cases) {
        const std::vector<Line> all = lines(gridPath(size, 32));
        // A vertical line keeps its x and starts at y = 0. Whatever fails this is counted as
        // horizontal below, so a stray stroke shows up as a wrong horizontal count.
        const auto isVertical = [](const Line& l) { return l.from.x() == l.to.x() && l.from.y() == 0 && l.points == 2; };
        const auto v = std::count_if(all.begin(), all.end(), isVertical);
        EXPECT_EQ(v, vertical) << size.width() << "x" << size.height();
        EXPECT_EQ(static_cast<long>(all.size()) - v, horizontal) << size.width() << "x" << size.height();
    }
}

TEST(PatternGeometry, Diagonals)
{
    // x = -100, -78, ..., while x < 200: 14 lines, each from (x, 0) to (x + H, H).
    const std::vector<Line> stripes = lines(diagonalsPath(QSizeF(200, 100), 22, false));
    ASSERT_EQ(stripes.size(), 14u);
    EXPECT_EQ(stripes.front().from, QPointF(-100, 0));
    EXPECT_EQ(stripes.front().to, QPointF(0, 100));
    // The last stripe starts at -100 + 13 * 22 = 186; the next would start at 208, past the width.
    EXPECT_EQ(stripes.back().from, QPointF(186, 0));

    const std::vector<Line> hatch = lines(diagonalsPath(QSizeF(200, 100), 26, true));
    ASSERT_EQ(hatch.size(), 24u);  // 12 positions, two lines each
    // The two lines of a position follow each other in the path. The second mirrors the first,
    // running from (x + H, 0) down to (x, H), here with x = -100.
    EXPECT_EQ(hatch[1].from, QPointF(0, 0));
    EXPECT_EQ(hatch[1].to, QPointF(-100, 100));
}

TEST(PatternGeometry, FifteenWaves)
{
    const QSizeF area(300, 700);
    const std::vector<Line> waves = lines(wavesPath(area));
    ASSERT_EQ(waves.size(), 15u);
    EXPECT_EQ(waves.front().from, QPointF(0, 0));
    EXPECT_EQ(waves.back().from, QPointF(0, 700));
    for (std::size_t i = 0; i < waves.size(); ++i) {
        EXPECT_GE(waves[i].points, 101) << i;  // x = 0, 3, ..., 300 (a first point on the baseline merges)
        // The 15 baselines divide the height into 14 equal gaps, 50 each here, with the first at
        // the top and the last at the bottom edge. Each wave is shifted by 12 from the one before;
        // wave 0 ends at 6 * sin(7.5) = 5.63.
        const double y0 = 700.0 * static_cast<double>(i) / 14;
        EXPECT_NEAR(waves[i].to.y(), y0 + 6 * std::sin((300 + 12.0 * static_cast<double>(i)) / 40), 1e-9);
    }
    const QPainterPath none = wavesPath(QSizeF(-1, 100));  // only moves: nothing is stroked
    for (int i = 0; i < none.elementCount(); ++i)
        EXPECT_TRUE(none.elementAt(i).isMoveTo());
}
