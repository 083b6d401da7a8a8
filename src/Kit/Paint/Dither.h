#pragma once

#include <QImage>

// Reduces a 16-bit-per-channel drawing to 8 bits with ordered dithering. The faint gradients of
// the backgrounds span only a dozen alpha levels; rounded plainly they show as rings.
namespace Dither {

// `image` in any format; the result is ARGB32 premultiplied, with the same device pixel ratio.
QImage toArgb32(const QImage& image);

}  // namespace Dither
