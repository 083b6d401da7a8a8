#include "Kit/Paint/Dither.h"

#include <QRgba64>
#include <array>

namespace Dither {

QImage toArgb32(const QImage& image)
{
    // The 4 x 4 Bayer matrix, as thresholds in (0, 1).
    static constexpr std::array<int, 16> bayer{0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    const QImage wide = image.convertToFormat(QImage::Format_RGBA64_Premultiplied);
    QImage out(wide.size(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(image.devicePixelRatio());
    for (int y = 0; y < wide.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgba64*>(wide.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < wide.width(); ++x) {
            // One threshold for all four channels keeps every colour channel at or under alpha.
            const double t = (bayer[static_cast<std::size_t>((y % 4) * 4 + x % 4)] + 0.5) / 16.0;
            const auto reduce = [t](quint16 v) { return std::min(255, static_cast<int>(v / 257.0 + t)); };
            const QRgba64 p = in[x];
            line[x] = qRgba(reduce(p.red()), reduce(p.green()), reduce(p.blue()), reduce(p.alpha()));
        }
    }
    return out;
}

}  // namespace Dither
