/*
 * Renders TileTexture into images and checks its white corner glow and the symbol drawn with it.
 * An empty symbol name gives the glow alone, which serves as the baseline: an unknown name must
 * match it exactly, and a known one must differ. Further tests check that intensity scales the
 * glow, that its size follows the longer side, and that the item takes no mouse or hover input.
 */
#include "Support/QtPrinters.h"
#include "Kit/Paint/TileTexture.h"

#include <gmock/gmock.h>

namespace {

QImage render(const QString& symbol, double intensity, QSizeF area)
{
    TileTexture texture;
    texture.setSymbol(symbol);
    texture.setIntensity(intensity);
    return texture.render(area);
}

}  // namespace

TEST(TileTexture, GlowStrengthFollowsIntensity)
{
    const std::vector<std::pair<double, double>> cases{{1.0, 0.10}, {0.5, 0.05}};
    for (const auto& [intensity, glow] : cases) {
        // No symbol: the glow alone, at its centre (0.95 W, 0.05 H).
        const QImage image = render(QString(), intensity, {200, 200});
        const QColor centre = image.pixelColor(190, 10);
        // The tolerance of 0.01 is about 2.5 steps of an 8 bit alpha, enough for rounding but not
        // for mixing up 0.10 and 0.05.
        EXPECT_NEAR(centre.alphaF(), glow, 0.01) << intensity;
        EXPECT_EQ(centre.red(), 255);
        EXPECT_EQ(centre.blue(), 255);
        EXPECT_LT(qAlpha(image.pixel(10, 190)), qAlpha(image.pixel(190, 10)));
    }
}

TEST(TileTexture, SizesFromTheLongerSide)
{
    // Tall: s = 300, the glow reaches 240 from (95, 15) and covers (0, 200); sized from W it would not.
    EXPECT_GT(qAlpha(render(QString(), 1.0, {100, 300}).pixel(0, 200)), 0);
    // Wide: the centre is (285, 5), and (100, 90) lies about 204 away, inside the reach of 240.
    // Sized from the height, the reach would be only 80.
    EXPECT_GT(qAlpha(render(QString(), 1.0, {300, 100}).pixel(100, 90)), 0);
}

TEST(TileTexture, SymbolLightensTheCornerAndUnknownOnesDrawNone)
{
    const QImage glow = render(QString(), 1.0, {200, 120});
    EXPECT_EQ(render(QStringLiteral("no.such.symbol"), 1.0, {200, 120}), glow);
    const QImage folder = render(QStringLiteral("folder.fill"), 1.0, {200, 120});
    EXPECT_NE(folder, glow);
    // Only white is drawn.
    for (int y = 0; y < folder.height(); y += 7)
        for (int x = 0; x < folder.width(); x += 7) {
            // A fully transparent pixel carries no usable colour, so only pixels with some alpha
            // are compared.
            if (const QColor c = folder.pixelColor(x, y); c.alpha() > 0) {
                ASSERT_EQ(c.rgb(), QColor(Qt::white).rgb()) << x << "," << y;
            }
        }
}

TEST(TileTexture, TakesNoPointerInput)
{
    TileTexture texture;
    EXPECT_EQ(texture.acceptedMouseButtons(), Qt::NoButton);
    EXPECT_FALSE(texture.acceptHoverEvents());
}
