/*
 * Renders background styles into images and probes single pixels for opacity and colour. render()
 * sets up a new BackgroundPattern for each call, so no state passes from one image to the next,
 * and the tests vary style, scheme, accent and size through its arguments. maxAlpha() tells
 * whether anything was drawn, and opaque() compares the ink apart from its strength. The probe
 * positions are tied to the default 300 x 200 area, except for mesh, which uses 400 x 400.
 */
#include "Support/QtPrinters.h"
#include "Kit/Paint/BackgroundPattern.h"

#include <gmock/gmock.h>

namespace {

QImage render(const QString& style, const QString& scheme, QColor accent = QColor(0xFF66AA), QSizeF area = {300, 200})
{
    BackgroundPattern pattern;
    pattern.setStyle(style);
    pattern.setColorScheme(scheme);
    pattern.setAccent(accent);
    return pattern.render(area);
}

int maxAlpha(const QImage& image)
{
    int m = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            m = std::max(m, qAlpha(image.pixel(x, y)));
    return m;
}

// The colour of a pixel without its opacity.
QColor opaque(const QImage& image, int x, int y)
{
    // pixelColor() undoes the premultiplication, so a faint white pixel reads as white; only its
    // alpha has to be replaced before comparing with a solid colour.
    QColor c = image.pixelColor(x, y);
    c.setAlpha(255);
    return c;
}

}  // namespace

TEST(BackgroundPattern, EveryStyleDrawsInBothSchemesButPlain)
{
    // Looping over allCases() brings a newly added style under this test without an edit here: it
    // must leave visible ink in both schemes unless it is plain.
    for (const AppBackground style : allCases<AppBackground>())
        for (const QString& scheme : {QStringLiteral("dark"), QStringLiteral("light")}) {
            const int alpha = maxAlpha(render(rawValue(style), scheme));
            if (style == AppBackground::plain)
                EXPECT_EQ(alpha, 0) << qPrintable(scheme);
            else
                EXPECT_GT(alpha, 0) << qPrintable(rawValue(style)) << " " << qPrintable(scheme);
        }
    // An unknown style name draws nothing, just as plain does.
    EXPECT_EQ(maxAlpha(render(QStringLiteral("no-such-style"), QStringLiteral("dark"))), 0);
}

TEST(BackgroundPattern, InkIsWhiteOnDarkAndBlackOnLight)
{
    for (const QString& style : {QStringLiteral("grid"), QStringLiteral("noise"), QStringLiteral("waves"), QStringLiteral("constellation")}) {
        for (const auto& [scheme, ink] : {std::pair{QStringLiteral("dark"), QColor(Qt::white)}, std::pair{QStringLiteral("light"), QColor(Qt::black)}}) {
            const QImage image = render(style, scheme);
            int x = -1, y = -1;
            // Finds the first pixel in row order with an alpha above 4. The break leaves only the
            // inner loop; the x < 0 condition ends the outer one. If no pixel qualifies, x stays
            // -1 and the assertion below stops the test before a pixel outside the image is read.
            for (int j = 0; j < image.height() && x < 0; ++j)
                for (int i = 0; i < image.width(); ++i)
                    if (qAlpha(image.pixel(i, j)) > 4) {
                        x = i;
                        y = j;
                        break;
                    }
            ASSERT_GE(x, 0) << qPrintable(style);
            EXPECT_EQ(opaque(image, x, y), ink) << qPrintable(style) << " " << qPrintable(scheme);
        }
    }
}

TEST(BackgroundPattern, LatticeProbes)
{
    const QImage dots = render(QStringLiteral("dots"), QStringLiteral("dark"));
    EXPECT_GT(qAlpha(dots.pixel(22, 22)), 0);  // a dot on every 22 point lattice point
    EXPECT_EQ(qAlpha(dots.pixel(11, 11)), 0);
    // 5.5 % of 255 is 14.03, so 15 leaves room for rounding up.
    EXPECT_LE(qAlpha(dots.pixel(22, 22)), 15);  // at most the ink at 5.5 %

    const QImage noise = render(QStringLiteral("noise"), QStringLiteral("light"));
    EXPECT_EQ(qAlpha(noise.pixel(0, 0)), 0);  // v = 0: no grain
    // v = 2 * 93 = 186 gives 186 / 255 * 0.09 = 0.0656, about 16.7 of 255.
    EXPECT_NEAR(qAlpha(noise.pixel(2, 0)), 0.0656 * 255, 1.0);
    EXPECT_EQ(qAlpha(noise.pixel(3, 0)), 0);  // grains are 1 point wide, 2 apart

    const QImage grid = render(QStringLiteral("grid"), QStringLiteral("dark"));
    // y = 10 lies between the horizontal lines, so only the vertical line at x = 32 can colour
    // this pixel; (16, 10) is clear of both directions.
    EXPECT_GT(qAlpha(grid.pixel(32, 10)), 0);
    EXPECT_EQ(qAlpha(grid.pixel(16, 10)), 0);
}

TEST(BackgroundPattern, AccentStylesFollowTheAccent)
{
    for (const QString& style : {QStringLiteral("spotlight"), QStringLiteral("aurora"), QStringLiteral("blueprint")}) {
        const QImage red = render(style, QStringLiteral("dark"), QColor(255, 0, 0));
        const QImage blue = render(style, QStringLiteral("dark"), QColor(0, 0, 255));
        EXPECT_NE(red, blue) << qPrintable(style);
    }
    // Alpha starts at 0.2 in the centre and drops by 0.15 over the first half of the radius. At
    // (150, 0) that makes 0.2 - 0.0136 = 0.186, or about 47.5 of 255.
    const QImage spot = render(QStringLiteral("spotlight"), QStringLiteral("dark"), QColor(255, 0, 0));
    EXPECT_EQ(opaque(spot, 150, 0), QColor(255, 0, 0));
    // 10 below the centre, which lies just above the top edge; the radius is 1.1 H = 220.
    EXPECT_NEAR(qAlpha(spot.pixel(150, 0)), (0.2 - 0.15 * (10.0 / 220) / 0.5) * 255, 2);
    EXPECT_LT(qAlpha(spot.pixel(150, 199)), qAlpha(spot.pixel(150, 0)));
}

TEST(BackgroundPattern, MeshSwapsItsColourSetWithTheScheme)
{
    const QImage dark = render(QStringLiteral("mesh"), QStringLiteral("dark"), QColor(255, 0, 0), {400, 400});
    const QImage light = render(QStringLiteral("mesh"), QStringLiteral("light"), QColor(255, 0, 0), {400, 400});
    // The centre control point: black (dark) or white (light), drawn at 85 %.
    EXPECT_EQ(opaque(dark, 200, 200), QColor(Qt::black));
    // Black stays exact at any opacity because its premultiplied channels are 0. White can lose a
    // little when the premultiplication is undone, hence a lower bound on the smallest channel
    // instead of equality.
    EXPECT_GE(qMin(qMin(opaque(light, 200, 200).red(), opaque(light, 200, 200).green()), opaque(light, 200, 200).blue()), 252);
    EXPECT_NEAR(qAlpha(dark.pixel(200, 200)), 0.85 * 255, 3);
    // The top-left corner is the accent.
    EXPECT_GT(light.pixelColor(1, 1).red(), 200);
    // Low blue is what tells the red accent from the white used in the light scheme, which has
    // high red as well.
    EXPECT_LT(light.pixelColor(1, 1).blue(), 60);
}

TEST(BackgroundPattern, TakesNoPointerInput)
{
    BackgroundPattern pattern;
    // An item that accepts buttons, hover or touch could take those events from items beneath it.
    EXPECT_EQ(pattern.acceptedMouseButtons(), Qt::NoButton);
    EXPECT_FALSE(pattern.acceptHoverEvents());
    EXPECT_FALSE(pattern.acceptTouchEvents());
}

TEST(BackgroundPattern, SameDrawingEveryTime)
{
    // The two images come from separate BackgroundPattern objects, so randomness or a seed kept
    // per object would make them differ.
    for (const AppBackground style : allCases<AppBackground>())
        EXPECT_EQ(render(rawValue(style), QStringLiteral("dark")), render(rawValue(style), QStringLiteral("dark")))
            << qPrintable(rawValue(style));
}
