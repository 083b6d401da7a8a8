/*
 * Checks the treemap layout as plain geometry: values and a rectangle go in, slots tied to their
 * values come out, largest value first. A table pins exact slots and the inputs that give none.
 * The tests after it check rules for scaled, extreme and numerous values, where exact slots would
 * be impractical to list. The last one goes through the call that takes a caller's own items with
 * a weight function.
 */
#include "Pages/Analyze/Treemap.h"

#include <gmock/gmock.h>
#include <cmath>
#include <limits>

namespace {

// At global scope this name would clash with the C library's nan function; inside the unnamed
// namespace it hides it.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double dmax = std::numeric_limits<double>::max();

// One row of the table below. An empty expected list means that nothing may be laid out.
struct Case {
    const char* name;
    QList<double> values;
    QRectF rect;
    // (index of the value, expected rectangle), in the order laid out.
    QList<std::pair<qsizetype, QRectF>> expected;
};

// Slots such as 12/7 have no exact double, so each edge may be off by 1e-9. The name and position
// tell which slot of which row failed.
void expectNear(const QRectF& actual, const QRectF& expected, const char* name, qsizetype at)
{
    constexpr double eps = 1e-9;
    EXPECT_NEAR(actual.x(), expected.x(), eps) << name << " slot " << at;
    EXPECT_NEAR(actual.y(), expected.y(), eps) << name << " slot " << at;
    EXPECT_NEAR(actual.width(), expected.width(), eps) << name << " slot " << at;
    EXPECT_NEAR(actual.height(), expected.height(), eps) << name << " slot " << at;
}

TEST(Treemap, LaysOutTheWorkedExamplesAndTheDegenerateCases)
{
    // The published example traced: the values add up to 24, the area of 6 by 4, so each value is
    // its slot's area. The shorter side, 4, takes 6 and 6 as a column 12/4 = 3 wide. In the 3 by 4
    // left over, 4 and 3 form a strip 7/3 high, with widths 12/7 and 9/7. That leaves a height of
    // 5/3, where 2, 2 and 1 each stand alone, 1.2, 1.2 and 0.6 wide.
    const Case cases[] = {
        {"no items", {}, {0, 0, 10, 10}, {}},
        {"a total of 0", {0, 0}, {0, 0, 10, 10}, {}},
        {"only negative values", {-1, -3}, {0, 0, 10, 10}, {}},
        {"no width", {1, 2}, {0, 0, 0, 10}, {}},
        {"no height", {1, 2}, {0, 0, 10, 0}, {}},
        {"one item at the rectangle's own origin", {5}, {10, 20, 30, 40}, {{0, {10, 20, 30, 40}}}},
        {"a tie joins the row; a square lays a strip along the top", {1, 1}, {0, 0, 2, 2},
         {{0, {0, 0, 1, 2}}, {1, {1, 0, 1, 2}}}},
        {"the published example",
         {6, 6, 4, 3, 2, 2, 1},
         {0, 0, 6, 4},
         {{0, {0, 0, 3, 2}},
          {1, {0, 2, 3, 2}},
          {2, {3, 0, 12.0 / 7, 7.0 / 3}},
          {3, {3 + 12.0 / 7, 0, 9.0 / 7, 7.0 / 3}},
          {4, {3, 7.0 / 3, 1.2, 5.0 / 3}},
          {5, {4.2, 7.0 / 3, 1.2, 5.0 / 3}},
          {6, {5.4, 7.0 / 3, 0.6, 5.0 / 3}}}},
        {"sorted largest first, equal values in input order", {1, 6, 4, 6}, {0, 0, 17, 1},
         {{1, {0, 0, 6, 1}}, {3, {6, 0, 6, 1}}, {2, {12, 0, 4, 1}}, {0, {16, 0, 1, 1}}}},
        {"a zero beside a positive item gets a slot without width", {3, 1, 0}, {0, 0, 4, 1},
         {{0, {0, 0, 3, 1}}, {1, {3, 0, 1, 1}}, {2, {4, 0, 0, 1}}}},
        {"a zero alone in its row gets no slot", {4, 0}, {0, 0, 2, 2}, {{0, {0, 0, 2, 2}}}},
        {"not finite or negative counts as 0", {nan, 1, -5, inf, -inf}, {0, 0, 2, 2}, {{1, {0, 0, 2, 2}}}},
        {"a rectangle given with negative extents is taken in its standard form", {1}, {4, 6, -4, -6}, {{0, {0, 0, 4, 6}}}},
    };
    for (const Case& c : cases) {
        const auto laidOut = Treemap::layoutValues(c.values, c.rect);
        // Ends the test on a mismatch, since the loop uses one index for both lists. There can be
        // fewer slots than values: with {4, 0} the 4 fills the square and nothing is left for the
        // 0.
        ASSERT_EQ(laidOut.size(), c.expected.size()) << c.name;
        for (qsizetype i = 0; i < laidOut.size(); ++i) {
            EXPECT_EQ(laidOut[i].first, c.expected[i].first) << c.name << " slot " << i;
            expectNear(laidOut[i].second, c.expected[i].second, c.name, i);
        }
    }
}

TEST(Treemap, ScalingEveryValueLeavesTheSlotsAlone)
{
    const QList<double> values{6, 6, 4, 3, 2, 2, 1};
    QList<double> scaled;
    for (double v : values)
        scaled << v * 1e6;
    // Only a value's share of the total counts: 6 of 24 and 6e6 of 24e6 both take a quarter of the
    // area.
    const auto plain = Treemap::layoutValues(values, {0, 0, 6, 4});
    const auto big = Treemap::layoutValues(scaled, {0, 0, 6, 4});
    ASSERT_EQ(plain.size(), big.size());
    for (qsizetype i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(plain[i].first, big[i].first);
        expectNear(big[i].second, plain[i].second, "scaled", i);
    }
}

// Extreme inputs give finite slots inside the rectangle, never an infinite or NaN one.
TEST(Treemap, ExtremeRatiosStayFiniteAndInside)
{
    // The rows aim at the limits of double: dmax + dmax is infinite, and 1e300 times an area of
    // 1e9 would be 1e309, beyond the largest double of about 1.8e308.
    const struct {
        const char* name;
        QList<double> values;
        QRectF rect;
    } cases[] = {
        {"a total beyond the largest double", {dmax, dmax, 1}, {0, 0, 100, 50}},
        {"the largest double alone", {dmax}, {0, 0, 100, 50}},
        {"the largest double beside a small value", {dmax, 1}, {0, 0, 100, 50}},
        {"a value whose product with the area overflows", {1e300, 1}, {0, 0, 1e5, 1e4}},
        {"a huge and a tiny value", {1e300, 1e-300, 0, nan}, {0, 0, 300, 200}},
        {"a sliver of a rectangle", {5, 4, 3, 2, 1}, {0, 0, 1e-300, 1}},
        {"many values in a long strip", QList<double>(500, 1.0), {0, 0, 10000, 1}},
    };
    for (const auto& c : cases) {
        const auto laidOut = Treemap::layoutValues(c.values, c.rect);
        // An empty layout would skip the loop below and pass without checking anything.
        EXPECT_FALSE(laidOut.isEmpty()) << c.name;
        for (const auto& [index, rect] : laidOut) {
            EXPECT_TRUE(std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
                        && std::isfinite(rect.height()))
                << c.name << " item " << index;
            EXPECT_GE(rect.width(), 0) << c.name;
            EXPECT_GE(rect.height(), 0) << c.name;
            // The slack grows with the rectangle, 1e-4 at a right edge of 1e5, and the fixed 1e-9
            // covers edges close to 0.
            EXPECT_LE(rect.right(), c.rect.right() * (1 + 1e-9) + 1e-9) << c.name;
            EXPECT_LE(rect.bottom(), c.rect.bottom() * (1 + 1e-9) + 1e-9) << c.name;
        }
    }
}

// Thousands of items: each gets one slot and together they cover the rectangle.
TEST(Treemap, ManyItemsTileTheWholeRectangle)
{
    QList<double> values;
    // 7919 and 1000 share no factor, so the weights run through 1 to 1000 in mixed order, five
    // times each. None is 0, so no item may lose its slot.
    for (int i = 0; i < 5000; ++i)
        values << 1 + (i * 7919) % 1000;
    const auto laidOut = Treemap::layoutValues(values, {0, 0, 800, 600});
    ASSERT_EQ(laidOut.size(), values.size());
    double area = 0;
    QList<bool> seen(values.size(), false);
    for (const auto& [index, rect] : laidOut) {
        // No index twice, together with the equal sizes above, means that each value has exactly
        // one slot.
        EXPECT_FALSE(seen[index]);
        seen[index] = true;
        area += rect.width() * rect.height();
    }
    EXPECT_NEAR(area, 800.0 * 600.0, 1e-6 * 800 * 600);
}

TEST(Treemap, ItemsKeepTheirIdentityThroughTheLayout)
{
    struct Item {
        QString path;
        double weight;
    };
    const QList<Item> items{{QStringLiteral("/a"), 1}, {QStringLiteral("/b"), 3}};
    const auto laidOut = Treemap::layout(items, [](const Item& item) { return item.weight; }, QRectF(0, 0, 4, 1));
    ASSERT_EQ(laidOut.size(), 2);
    // Given second but laid out first, as its weight is larger: 3 of a total of 4 takes 3 of the
    // width of 4.
    EXPECT_EQ(laidOut[0].item.path, QStringLiteral("/b"));
    EXPECT_EQ(laidOut[0].rect, QRectF(0, 0, 3, 1));
    EXPECT_EQ(laidOut[1].item.path, QStringLiteral("/a"));
}

}  // namespace
