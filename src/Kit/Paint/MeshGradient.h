#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <array>

// A 3 x 3 mesh of colours at the corners, edge middles and centre of an area, smoothly
// interpolated (Catmull-Rom in both directions, premultiplied) into an image.
namespace MeshGradient {

using Colors = std::array<QColor, 9>;  // row by row, top left first

QImage render(const Colors& colors, QSize size);

}  // namespace MeshGradient
