/*
 * Softens shapes by blurring their alpha alone. blurredPath() fills the path at device resolution
 * and hands the image to blurMask(), which copies the alpha into a byte plane, runs a row pass and
 * a column pass for each width from boxWidths(), and writes the plane back as black pixels.
 */
#include "Kit/Paint/AlphaBlur.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One running-sum box pass over `count` values spaced `stride` apart, zero outside.
void boxPass(uchar* first, int count, int stride, int width, std::vector<int>& scratch)
{
    const int half = width / 2;
    // The pass writes over its input, so the sums read from a copy of the original values.
    scratch.assign(std::size_t(count), 0);
    for (int i = 0; i < count; ++i)
        scratch[std::size_t(i)] = first[std::ptrdiff_t(i) * stride];
    int sum = 0;
    // Preloads indices 0 to half - 1; the loop adds i + half before writing, so the window for i
    // spans i - half to i + half.
    for (int i = 0; i < std::min(half, count); ++i)
        sum += scratch[std::size_t(i)];
    for (int i = 0; i < count; ++i) {
        if (const int enter = i + half; enter < count)
            sum += scratch[std::size_t(enter)];
        if (const int leave = i - half - 1; leave >= 0)
            sum -= scratch[std::size_t(leave)];
        // Dividing by the full width even at the ends is what counts outside values as zero; width
        // / 2 rounds to nearest. With width 3, the values 0, 255, 0 become 85, 85, 85.
        first[std::ptrdiff_t(i) * stride] = uchar((sum + width / 2) / width);
    }
}

}  // namespace

std::array<int, 3> AlphaBlur::boxWidths(qreal sigma)
{
    if (sigma <= 0)
        return {1, 1, 1};
    // Three boxes whose combined variance matches sigma² (widths wl and wl + 2, all odd).
    const qreal ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    // The number of boxes that take the narrower width. For sigma 2, ideal is about 4.12 and lower
    // becomes 3, m is 1.5 and rounds to 2, so the widths are 3, 3 and 5.
    const qreal m = (12 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9) / (-4.0 * lower - 4);
    const int narrow = int(std::lround(m));
    std::array<int, 3> widths{};
    for (int i = 0; i < 3; ++i)
        widths[std::size_t(i)] = std::max(1, i < narrow ? lower : lower + 2);
    return widths;
}

void AlphaBlur::blurMask(QImage& mask, qreal radiusInPixels)
{
    if (radiusInPixels <= 0 || mask.isNull())
        return;
    // The loops below read and write each pixel as one 32-bit QRgb, so the format must match.
    if (mask.format() != QImage::Format_ARGB32_Premultiplied)
        mask = mask.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = mask.width();
    const int h = mask.height();
    // Alpha lives in the fourth byte of each pixel on little-endian machines and the first on
    // big-endian ones; work on a plane of alpha bytes so the passes stay simple.
    std::vector<uchar> alpha(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[std::size_t(y) * std::size_t(w) + std::size_t(x)] = uchar(qAlpha(line[x]));
    }
    std::vector<int> scratch;
    for (const int width : boxWidths(radiusInPixels / 2)) {
        if (width <= 1)
            continue;
        for (int y = 0; y < h; ++y)
            boxPass(alpha.data() + std::ptrdiff_t(y) * w, w, 1, width, scratch);
        for (int x = 0; x < w; ++x)
            boxPass(alpha.data() + x, h, w, width, scratch);
    }
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgba(0, 0, 0, alpha[std::size_t(y) * std::size_t(w) + std::size_t(x)]);
    }
}

QImage AlphaBlur::blurredPath(const QPainterPath& path, QSize pixels, qreal ratio, qreal radius)
{
    QImage mask(pixels, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        // The inner scope ends the painter before blurMask() changes the pixels.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ratio, ratio);
        painter.fillPath(path, Qt::black);
    }
    blurMask(mask, radius * ratio);
    // Set only after painting: a painter on an image that already has a ratio scales by it, which
    // would add to the explicit scale() above.
    mask.setDevicePixelRatio(ratio);
    return mask;
}
