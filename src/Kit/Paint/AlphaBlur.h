#pragma once

#include <QImage>
#include <QPainterPath>
#include <array>

// A Gaussian blur of an image's alpha, approximated by three box blurs (linear time whatever the
// radius). Pixels outside the image count as transparent, so a shape touching the border fades
// there too. `radius` follows the usual blur-radius convention: twice the standard deviation.
namespace AlphaBlur {

// The widths of the three boxes for a standard deviation in pixels (odd, at least 1).
std::array<int, 3> boxWidths(qreal sigma);

// Blurs the alpha of a premultiplied black mask in place; the colour channels stay black.
void blurMask(QImage& mask, qreal radiusInPixels);

// A path filled black on an image of `pixels` at `ratio` pixels per point, blurred by a radius in
// points: the soft mask or silhouette that a painted item draws.
QImage blurredPath(const QPainterPath& path, QSize pixels, qreal ratio, qreal radius);

}  // namespace AlphaBlur
