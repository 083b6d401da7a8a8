/*
 * Checks the reduction of 16 bit premultiplied images to 8 bit: dithering may move single pixels,
 * but the mean over a 4 x 4 block must hold, and fully opaque or fully transparent pixels must not
 * change at all.
 */
#include "Kit/Paint/Dither.h"

#include <QRgba64>
#include <gmock/gmock.h>

TEST(Dither, KeepsTheMeanOfFaintGradientsAndStaysPremultiplied)
{
    // A faint white-to-pink ramp of alpha 0 ... 0.05, the range where plain rounding bands.
    QImage wide(256, 16, QImage::Format_RGBA64_Premultiplied);
    for (int y = 0; y < wide.height(); ++y)
        for (int x = 0; x < wide.width(); ++x) {
            const double a = 0.05 * x / 255.0;
            wide.setPixelColor(x, y, QColor::fromRgbF(1.0f, 0.4f, 0.67f, static_cast<float>(a)));
        }
    const QImage out = Dither::toArgb32(wide);
    ASSERT_EQ(out.format(), QImage::Format_ARGB32_Premultiplied);
    // The ramp spans only 0 to 12.75 in 8 bit steps, so each block is compared by its mean; a
    // single pixel can land on either neighbouring step.
    for (int x0 = 0; x0 < 256; x0 += 4) {
        double want = 0, got = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = x0; x < x0 + 4; ++x) {
                // Dividing by 257 maps 0 ... 65535 onto 0 ... 255 exactly, since 65535 / 257 =
                // 255.
                want += reinterpret_cast<const QRgba64*>(wide.constScanLine(y))[x].alpha() / 257.0;
                got += qAlpha(out.pixel(x, y));
            }
        EXPECT_NEAR(got / 16, want / 16, 0.5) << x0;
    }
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = out.pixel(x, y);
            // In premultiplied data a channel above its alpha is invalid, so colour must not be
            // rounded up past the dithered alpha.
            ASSERT_LE(qRed(p), qAlpha(p));
            ASSERT_LE(qGreen(p), qAlpha(p));
            ASSERT_LE(qBlue(p), qAlpha(p));
        }
}

TEST(Dither, OpaqueAndEmptyPixelsStayExact)
{
    QImage wide(8, 8, QImage::Format_RGBA64_Premultiplied);
    wide.fill(QColor(12, 200, 99));
    wide.setPixelColor(3, 3, Qt::transparent);
    const QImage out = Dither::toArgb32(wide);
    EXPECT_EQ(out.pixel(0, 0), qRgb(12, 200, 99));
    EXPECT_EQ(out.pixel(7, 5), qRgb(12, 200, 99));
    // All four channels have to be 0, not just the alpha.
    EXPECT_EQ(out.pixel(3, 3), 0u);
}
