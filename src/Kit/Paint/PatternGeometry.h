#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QString>

// Where the background patterns put their marks: pure functions of size, index or position, so
// every redraw gives the same picture and nothing holds random state.
namespace PatternGeometry {

struct Star {
    QPointF centre;
    double radius;
    double alpha;
};

struct Glyph {
    QString text;
    double alpha;
};

// Stars for an area: one per 12,000 square points, 30 ... 200.
int starCount(QSizeF area);
Star star(int index, QSizeF area);

// Opacity of the grain at a lattice point; 0 where no grain is drawn.
double noiseAlpha(int x, int y);

// The glyph at a lattice point of the ascii pattern.
Glyph asciiGlyph(int x, int y);

// One path for each line pattern, stroked once.
QPainterPath gridPath(QSizeF area, double pitch);
QPainterPath diagonalsPath(QSizeF area, double pitch, bool crossed);
QPainterPath wavesPath(QSizeF area);

inline constexpr int waveCount = 15;

}  // namespace PatternGeometry
