#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>

// A filled circle under a Gaussian blur, drawn as one radial gradient whose stops follow the
// exact blurred profile. Much cheaper than blurring pixels, and the same on every renderer.
namespace BlurredDisc {

// Coverage (0...1) at distance `d` from the centre of a disc of `radius` blurred with `sigma`.
double coverage(double d, double radius, double sigma);

// Draws the disc; `blurRadius` is the blur's radius (twice its standard deviation).
void draw(QPainter& painter, QPointF centre, double radius, double blurRadius, const QColor& color);

}  // namespace BlurredDisc
