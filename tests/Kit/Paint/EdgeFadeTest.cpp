/*
 * Checks the fade mask from its numbers to its pixels, and then the blur for alpha masks. The
 * first tests pin the arch depth, the blur radius and the outline derived from the two band
 * heights and the arc. The next ones render an EdgeFade with and without a top band and read alpha
 * down the image. The AlphaBlur tests compare the box widths with the wanted Gaussian and check
 * that blurring spreads alpha without losing its total.
 */
#include "Kit/Paint/AlphaBlur.h"
#include "Kit/Paint/EdgeFade.h"

#include <gmock/gmock.h>
#include <numeric>

TEST(EdgeFade, ArchDepthAndBlurFollowTheThinnerBand)
{
    struct Case {
        qreal top, bottom, arc, depth, blur;
    };
    // With m as the thinner band, the depth is m - 2, at most the arc and at least 0, and the blur
    // is 0.55 * m. For 18 and 32 this gives 16 and 9.9; for 40 and 60 the depth stops at 22.
    const std::vector<Case> cases{
        {18, 32, 22, 16, 9.9},   // the page scaffold
        {14, 22, 22, 12, 7.7},
        {12, 20, 22, 10, 6.6},
        {40, 60, 22, 22, 22},    // wide bands: the arc as given
        {0, 32, 22, 0, 0},       // no top band: a straight, hard bottom edge
        {22, 0, 22, 0, 0},
        {1, 1, 22, 0, 0.55},     // bands thinner than 2 never bow outwards
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EdgeFade::archDepth(c.top, c.bottom, c.arc), c.depth, 1e-9) << c.top << "/" << c.bottom;
        EXPECT_NEAR(EdgeFade::blurRadius(c.top, c.bottom), c.blur, 1e-9) << c.top << "/" << c.bottom;
    }
}

TEST(EdgeFade, MaskPathBowsIntoBothBands)
{
    const QPainterPath path = EdgeFade::maskPath(QSizeF(300, 200), 18, 32, 22);
    // A quad is stored as a cubic of three elements, so the upper edge ends at index 3, the line
    // down the right side at 4 and the lower edge at 7.
    ASSERT_EQ(path.elementCount(), 9);  // move, quad (as cubic), line, quad (as cubic), close
    EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(0, 18));
    EXPECT_EQ(QPointF(path.elementAt(3)), QPointF(300, 18));
    EXPECT_EQ(QPointF(path.elementAt(4)), QPointF(300, 168));
    EXPECT_EQ(QPointF(path.elementAt(7)), QPointF(0, 168));
    // The upper edge reaches halfway to its control point (150, 2) at the middle.
    EXPECT_TRUE(path.contains(QPointF(150, 11)));
    EXPECT_FALSE(path.contains(QPointF(150, 9)));
    // The lower edge starts at 200 - 32 = 168 with its control point 16 further down at 184, so
    // its middle lies at 176, between these two probes.
    EXPECT_TRUE(path.contains(QPointF(150, 175)));
    EXPECT_FALSE(path.contains(QPointF(150, 177)));
    EXPECT_FALSE(path.contains(QPointF(5, 12)));
}

TEST(EdgeFade, HardEdgeWithoutTopBand)
{
    EdgeFade mask;
    mask.setSize(QSizeF(100, 100));
    // A top band of 0 makes both depth and blur 0, so the lower edge is exact: 100 - 32 = 68, with
    // row 67 opaque and row 69 clear across the width.
    mask.setFadeTop(0);
    mask.setFadeBottom(32);
    const QImage image = mask.render(mask.size());
    EXPECT_EQ(qAlpha(image.pixel(50, 0)), 255);   // nothing hidden at the top
    EXPECT_EQ(qAlpha(image.pixel(50, 67)), 255);
    EXPECT_EQ(qAlpha(image.pixel(50, 69)), 0);    // the bottom 32 points cut off straight
    EXPECT_EQ(qAlpha(image.pixel(5, 69)), 0);
}

TEST(EdgeFade, BlurredBandsFadeTowardsTheEdges)
{
    EdgeFade mask;
    mask.setSize(QSizeF(200, 200));
    mask.setFadeTop(18);
    mask.setFadeBottom(32);
    const QImage image = mask.render(mask.size());
    const auto alphaAt = [&](int y) { return qAlpha(image.pixel(100, y)); };
    EXPECT_LT(alphaAt(0), 40);
    EXPECT_GT(alphaAt(24), alphaAt(8));
    EXPECT_EQ(alphaAt(100), 255);
    EXPECT_GT(alphaAt(160), alphaAt(190));
    EXPECT_LT(alphaAt(199), 40);
}

TEST(AlphaBlur, BoxesMatchTheGaussiansVariance)
{
    for (const qreal sigma : {1.0, 2.5, 4.95, 11.0}) {
        const auto widths = AlphaBlur::boxWidths(sigma);
        // Variances add up when boxes are applied one after another, and a box of width w has (w *
        // w - 1) / 12; a width of 3 gives 2 / 3. The tolerance is wide because whole odd widths
        // only approximate a small sigma.
        const qreal variance = std::accumulate(widths.begin(), widths.end(), 0.0,
                                               [](qreal sum, int w) { return sum + (qreal(w) * w - 1) / 12; });
        EXPECT_NEAR(std::sqrt(variance), sigma, 0.35 * sigma) << sigma;
        // An odd box has a middle pixel, so it blurs without shifting the mask.
        for (const int w : widths)
            EXPECT_EQ(w % 2, 1) << sigma;
    }
}

TEST(AlphaBlur, SpreadsADotAndKeepsItsWeight)
{
    // The 5 x 5 dot covers 18 to 22 and leaves 18 clear pixels on each side, so the blur has room
    // to spread before weight could be lost at the border.
    QImage image(41, 41, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = 18; y < 23; ++y)
        for (int x = 18; x < 23; ++x)
            image.setPixel(x, y, qRgba(0, 0, 0, 255));
    const auto weight = [](const QImage& im) {
        long sum = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                sum += qAlpha(im.pixel(x, y));
        return sum;
    };
    const long before = weight(image);
    // The blur works in place, so the weight has to be taken before it. The dot starts at 25 * 255
    // = 6375 and may drift by 3 %.
    AlphaBlur::blurMask(image, 6);
    EXPECT_NEAR(double(weight(image)), double(before), 0.03 * double(before));
    EXPECT_LT(qAlpha(image.pixel(20, 20)), 255);
    EXPECT_GT(qAlpha(image.pixel(20, 26)), 0);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}
