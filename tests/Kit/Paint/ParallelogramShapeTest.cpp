#include "Kit/Paint/ParallelogramShape.h"

#include <QPainterPath>
#include <cmath>
#include <gmock/gmock.h>

namespace {

bool finite(const QPainterPath& path)
{
    for (int i = 0; i < path.elementCount(); ++i)
        if (!std::isfinite(path.elementAt(i).x) || !std::isfinite(path.elementAt(i).y))
            return false;
    return true;
}

}  // namespace

TEST(ParallelogramShape, RadiusIsTheCornerRadiusAtMostHalfTheShorterSideAndNeverNegative)
{
    struct Case {
        QRectF rect;
        qreal slant, cornerRadius, expected;
    };
    const std::vector<Case> cases{
        {{0, 0, 200, 40}, 0, 6, 6},       // plain rounded rectangle
        {{0, 0, 200, 10}, 0, 6, 5},       // limited by half the height
        {{0, 0, 8, 40}, 0, 6, 4},         // limited by half the width
        {{0, 0, 200, 40}, 0.18, 6, 6},    // the button's shape
        {{0, 0, 20, 40}, 0.18, 6, 2.8},   // width less twice the slant offset (20 - 14.4) / 2
        {{0, 0, 10, 40}, 0.18, 6, 0},     // narrower than its slant: sharp, not negative
        {{0, 0, 200, 40}, 0.18, -3, 0},   // a negative radius asked for
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ParallelogramShape::effectiveRadius(c.rect, c.slant, c.cornerRadius), c.expected, 1e-9)
            << c.rect.width() << "x" << c.rect.height() << " slant " << c.slant;
}

TEST(ParallelogramShape, OutlineLeansRightGoingUp)
{
    const QRectF rect(0, 0, 200, 50);
    const QPainterPath path = ParallelogramShape::path(rect, 0.2, 0, 0);  // offset 10, sharp corners
    EXPECT_EQ(path.boundingRect(), rect);
    EXPECT_TRUE(path.contains(QPointF(100, 25)));
    EXPECT_TRUE(path.contains(QPointF(12, 1)));      // just inside the top-left corner at x = 10
    EXPECT_FALSE(path.contains(QPointF(5, 1)));      // left of it
    EXPECT_TRUE(path.contains(QPointF(1, 49)));      // the bottom-left corner stays at x = 0
    EXPECT_TRUE(path.contains(QPointF(199, 1)));     // the top-right corner stays at maxX
    EXPECT_FALSE(path.contains(QPointF(195, 49)));   // the bottom-right one is at maxX - 10
}

TEST(ParallelogramShape, SlantZeroIsARoundedRectangle)
{
    const QRectF rect(0, 0, 100, 40);
    const QPainterPath path = ParallelogramShape::path(rect, 0, 10, 0);
    EXPECT_EQ(path.boundingRect(), rect);
    EXPECT_FALSE(path.contains(QPointF(1, 1)));      // cut off by the rounding
    EXPECT_TRUE(path.contains(QPointF(10, 1)));
    EXPECT_TRUE(path.contains(QPointF(50, 20)));
    // The arc passes 10 * (1 - 1/sqrt(2)) ≈ 2.93 in from each corner along the diagonal.
    EXPECT_FALSE(path.contains(QPointF(2.5, 2.5)));
    EXPECT_TRUE(path.contains(QPointF(3.4, 3.4)));
}

TEST(ParallelogramShape, InsetShrinksTheOutlineOnEverySide)
{
    const QRectF rect(0, 0, 120, 40);
    EXPECT_EQ(ParallelogramShape::path(rect, 0.18, 0, 1).boundingRect(), rect.adjusted(1, 1, -1, -1));
    EXPECT_TRUE(rect.adjusted(1, 1, -1, -1).contains(ParallelogramShape::path(rect, 0.18, 6, 1).boundingRect()));
}

TEST(ParallelogramShape, DegenerateRectanglesGiveValidPaths)
{
    struct Case {
        QRectF rect;
        qreal inset;
        bool empty;
    };
    const std::vector<Case> cases{
        {{0, 0, 6, 40}, 0, false},     // narrower than the slant offset
        {{0, 0, 200, 0.5}, 0, false},  // a sliver
        {{0, 0, 0, 40}, 0, true},
        {{0, 0, 40, 40}, 20, true},    // inset to nothing
        {{0, 0, 40, 40}, 30, true},    // inset past its size
    };
    for (const Case& c : cases) {
        const QPainterPath path = ParallelogramShape::path(c.rect, 0.18, 6, c.inset);
        EXPECT_EQ(path.isEmpty(), c.empty) << c.rect.width() << "x" << c.rect.height() << " inset " << c.inset;
        EXPECT_TRUE(finite(path));
    }
}

TEST(ParallelogramShape, ItemHitTestsFollowTheOutline)
{
    ParallelogramShape shape;
    shape.setSize(QSizeF(200, 50));
    shape.setSlant(0.2);
    shape.setCornerRadius(0);
    EXPECT_TRUE(shape.contains(QPointF(100, 25)));
    EXPECT_FALSE(shape.contains(QPointF(3, 2)));
    EXPECT_FALSE(shape.contains(QPointF(197, 48)));
}

TEST(ParallelogramShape, DrawsFillSheenAndStrokeInsideItsBounds)
{
    ParallelogramShape shape;
    shape.setSize(QSizeF(120, 40));
    shape.setFillColor(QColor(0, 0, 255));
    shape.setSheenOpacity(0.5);
    shape.setStrokeColor(QColor(255, 0, 0));
    const QImage image = shape.render(shape.size());
    const QColor top = image.pixelColor(60, 3);
    const QColor middle = image.pixelColor(60, 30);
    EXPECT_EQ(middle, QColor(0, 0, 255));            // below mid-height the sheen is gone
    EXPECT_GT(top.red(), 100);                       // white sheen over blue near the top
    EXPECT_GT(image.pixelColor(60, 0).red(), 200);   // the stroke on the top edge
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);         // outside the slanted corner
}
