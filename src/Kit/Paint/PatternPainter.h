#pragma once

#include "Models/Enums.h"

#include <QColor>
#include <QPainter>
#include <QSizeF>

// Draws one window background style over an area of the given size (in points). `plain` draws
// nothing; the line and lattice styles use white ink on the dark scheme and black on the light.
namespace PatternPainter {

void draw(QPainter& painter, AppBackground style, bool dark, const QColor& accent, QSizeF area);

}  // namespace PatternPainter
