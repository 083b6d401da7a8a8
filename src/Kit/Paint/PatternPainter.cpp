/*
 * Paints one background pattern, chosen by style, with the accent colour or with an ink that is
 * white on dark and black on light. Positions and paths come from PatternGeometry, while the
 * helpers here set colours, pens and brushes. They change the painter freely, because draw() saves
 * its state before the switch and restores it afterwards. No base colour is laid down, so the
 * marks go over what the caller has already painted.
 */
#include "Kit/Paint/PatternPainter.h"

#include "Theme/Theme.h"
#include "Kit/Paint/BlurredDisc.h"
#include "Kit/Paint/MeshGradient.h"
#include "Kit/Paint/PatternGeometry.h"

#include <QFont>
#include <QRadialGradient>
#include <cmath>

namespace {

QColor faded(QColor c, double opacity)
{
    // Scales the alpha instead of replacing it: a colour at 0.5 faded by 0.2 ends at 0.1.
    c.setAlphaF(static_cast<float>(c.alphaF() * opacity));
    return c;
}

QColor srgb(double r, double g, double b, double opacity)
{
    return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
                            static_cast<float>(opacity));
}

void stroke(QPainter& p, const QPainterPath& path, const QColor& color, double width)
{
    p.strokePath(path, QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

void dots(QPainter& p, const QColor& color, QSizeF area)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // The loops run a step beyond the area, so a dot centred just past the right or bottom edge
    // still shows the part that reaches in.
    for (double y = 0; y < area.height() + 22; y += 22)
        for (double x = 0; x < area.width() + 22; x += 22)
            p.drawEllipse(QRectF(x - 0.7, y - 0.7, 1.4, 1.4));
}

void spotlight(QPainter& p, const QColor& accent, QSizeF area)
{
    // The centre lies 0.05 heights above the top edge and the radius is 1.1 heights, so straight
    // down the light ends at 1.05 heights, just past the bottom.
    QRadialGradient gradient(QPointF(0.5 * area.width(), -0.05 * area.height()), 1.1 * area.height());
    gradient.setColorAt(0, faded(accent, 0.2));
    gradient.setColorAt(0.5, faded(accent, 0.05));
    gradient.setColorAt(1, faded(accent, 0));
    p.fillRect(QRectF(QPointF(0, 0), area), gradient);
}

void aurora(QPainter& p, const QColor& accent, QSizeF area)
{
    const double w = area.width();
    const double h = area.height();
    const QPointF middle(w / 2, h / 2);
    // Offsets count from the middle, so this centre is at a quarter of the width and height; the
    // next two are at (0.85 w, 0.35 h) and (0.6 w, 0.85 h). The third argument grows with the
    // width, while the fourth is fixed whatever the area.
    BlurredDisc::draw(p, middle + QPointF(-0.25 * w, -0.25 * h), 0.3 * w, 120, faded(accent, 0.28));
    BlurredDisc::draw(p, middle + QPointF(0.35 * w, -0.15 * h), 0.25 * w, 130, srgb(0.55, 0.30, 0.90, 0.22));
    BlurredDisc::draw(p, middle + QPointF(0.1 * w, 0.35 * h), 0.275 * w, 140, srgb(0.15, 0.65, 0.55, 0.18));
}

void mesh(QPainter& p, const QColor& accent, bool dark, QSizeF area)
{
    const QColor black = Qt::black;
    const QColor white = Qt::white;
    // Both tables put the accent at the top left and the middle right. The order is that of
    // MeshGradient::Colors, so moving an entry moves its colour on screen.
    const MeshGradient::Colors colors =
        dark ? MeshGradient::Colors{faded(accent, 0.35), faded(black, 0.5), srgb(0.55, 0.20, 0.85, 0.35),
                                    srgb(0.10, 0.35, 0.85, 0.3), black, faded(accent, 0.3),
                                    faded(black, 0.6), srgb(0.15, 0.55, 0.55, 0.28), faded(black, 0.5)}
             : MeshGradient::Colors{faded(accent, 0.55), white, srgb(0.55, 0.30, 0.90, 0.45),
                                    srgb(0.30, 0.55, 0.95, 0.4), white, faded(accent, 0.45),
                                    white, srgb(0.30, 0.75, 0.70, 0.4), white};
    // The colours vary slowly: a quarter-size image scaled smoothly looks the same.
    const QSize small(std::max(2, static_cast<int>(area.width() / 4)), std::max(2, static_cast<int>(area.height() / 4)));
    // An 800 × 600 area is rendered at 200 × 150; the floor of 2 pixels a side keeps both edges of
    // the mesh in a tiny one. The state is saved here so that the opacity and smoothing apply to
    // this image alone.
    p.save();
    p.setOpacity(0.85);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(QPointF(0, 0), area), MeshGradient::render(colors, small));
    p.restore();
}

void noise(QPainter& p, const QColor& ink, QSizeF area)
{
    // Grain fills one unit of each 2 × 2 cell. The cost grows with the area: 800 × 600 means
    // 120,000 hash lookups, and points with zero opacity skip the fill.
    for (int y = 0; y < area.height(); y += 2)
        for (int x = 0; x < area.width(); x += 2)
            if (const double alpha = PatternGeometry::noiseAlpha(x, y); alpha > 0)
                p.fillRect(QRectF(x, y, 1, 1), faded(ink, alpha));
}

void constellation(QPainter& p, const QColor& ink, QSizeF area)
{
    // An outline would enlarge the stars, the smallest of which have a radius of only 0.7.
    p.setPen(Qt::NoPen);
    const int n = PatternGeometry::starCount(area);
    for (int i = 0; i < n; ++i) {
        // The same area must go to starCount() and star(), since both the number and the positions
        // depend on it.
        const PatternGeometry::Star s = PatternGeometry::star(i, area);
        p.setBrush(faded(ink, s.alpha));
        p.drawEllipse(s.centre, s.radius, s.radius);
    }
}

void blueprint(QPainter& p, const QColor& accent, const QColor& ink, QSizeF area)
{
    stroke(p, PatternGeometry::gridPath(area, 32), faded(ink, 0.07), 0.5);
    // The glow is centred near the top right and drawn after the grid, so it tints the lines
    // beneath it. Beyond its radius the last stop, at zero alpha, carries on and leaves the rest
    // unchanged.
    QRadialGradient glow(QPointF(0.85 * area.width(), 0.15 * area.height()), 0.45 * area.width());
    glow.setColorAt(0, faded(accent, 0.18));
    glow.setColorAt(1, faded(accent, 0));
    p.fillRect(QRectF(QPointF(0, 0), area), glow);
}

void ascii(QPainter& p, const QColor& ink, QSizeF area)
{
    QFont font(Theme::monoFontFamily());
    // A pixel size, unlike a point size, does not depend on the screen's DPI, so the glyphs keep
    // their proportion to the 22-unit cells.
    font.setPixelSize(10);
    p.setFont(font);
    for (int y = 0; y < area.height(); y += 22)
        for (int x = 0; x < area.width(); x += 22) {
            // The hash takes the position itself, not a row and column number, so changing the
            // step of 22 also changes which glyphs and opacities appear.
            const PatternGeometry::Glyph g = PatternGeometry::asciiGlyph(x, y);
            p.setPen(faded(ink, g.alpha));
            // The cell is centred on the lattice point, so glyphs of the first row and column
            // straddle the area's edge.
            p.drawText(QRectF(x - 11, y - 11, 22, 22), Qt::AlignCenter, g.text);
        }
}

}  // namespace

namespace PatternPainter {

void draw(QPainter& p, AppBackground style, bool dark, const QColor& accent, QSizeF area)
{
    const QColor ink = dark ? Qt::white : Qt::black;
    p.save();
    // Set after save(), so the caller's own render hints return with restore().
    p.setRenderHint(QPainter::Antialiasing);
    // There is no default case, which lets a compiler's switch warning point out a new style that
    // has none; `plain` draws nothing.
    switch (style) {
    case AppBackground::plain: break;
    case AppBackground::dots: dots(p, faded(ink, 0.055), area); break;
    case AppBackground::grid: stroke(p, PatternGeometry::gridPath(area, 32), faded(ink, 0.05), 0.5); break;
    case AppBackground::spotlight: spotlight(p, accent, area); break;
    case AppBackground::aurora: aurora(p, accent, area); break;
    case AppBackground::mesh: mesh(p, accent, dark, area); break;
    case AppBackground::noise: noise(p, ink, area); break;
    case AppBackground::stripes: stroke(p, PatternGeometry::diagonalsPath(area, 22, false), faded(ink, 0.045), 0.6); break;
    case AppBackground::crosshatch: stroke(p, PatternGeometry::diagonalsPath(area, 26, true), faded(ink, 0.045), 0.5); break;
    case AppBackground::constellation: constellation(p, ink, area); break;
    case AppBackground::blueprint: blueprint(p, accent, ink, area); break;
    case AppBackground::waves: stroke(p, PatternGeometry::wavesPath(area), faded(ink, 0.06), 0.5); break;
    case AppBackground::ascii: ascii(p, ink, area); break;
    }
    p.restore();
}

}  // namespace PatternPainter
