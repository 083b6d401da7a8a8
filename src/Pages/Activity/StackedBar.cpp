/*
 * Lays out and paints a horizontal capsule of coloured parts. The setters pass each input on with
 * barChanged, and draw() turns the fractions into parts through layout(), then fills them inside a
 * rounded clip.
 */
#include "Pages/Activity/StackedBar.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

void StackedBar::setFractions(const QVariantList& fractions) { setInput(m_fractions, fractions, &StackedBar::barChanged); }
void StackedBar::setColors(const QVariantList& colors) { setInput(m_colors, colors, &StackedBar::barChanged); }
void StackedBar::setRestColor(const QColor& color) { setInput(m_rest, color, &StackedBar::barChanged); }
// A negative gap becomes 0, so parts never overlap.
void StackedBar::setGap(qreal gap) { setInput(m_gap, std::max(0.0, gap), &StackedBar::barChanged); }

// Width 100, gap 2 and fractions 0.5 and 0.25 give parts at 0 (50 wide) and 52 (25 wide), with the
// rest at 79 (21 wide). The gaps come out of the rest, not out of the shares.
QList<StackedBar::Part> StackedBar::layout(const QList<qreal>& fractions, qreal width, qreal gap)
{
    QList<Part> parts;
    qreal x = 0;
    for (const qreal fraction : fractions) {
        // A part of nothing still keeps its gaps; a nonsense share counts as nothing.
        const qreal w = std::isfinite(fraction) ? std::max(0.0, width * fraction) : 0.0;
        parts.append({x, w});
        x += w + gap;
    }
    // Appended even at width 0, so the result always has one part more than there are fractions;
    // draw() relies on that to find the rest.
    parts.append({x, std::max(0.0, width - x)});
    return parts;
}

void StackedBar::draw(QPainter& painter, QSizeF area) const
{
    QList<qreal> fractions;
    for (const QVariant& fraction : m_fractions)
        fractions.append(fraction.toDouble());
    const QList<Part> parts = layout(fractions, area.width(), m_gap);

    QPainterPath capsule;
    const qreal radius = std::min(area.width(), area.height()) / 2;
    capsule.addRoundedRect(QRectF(QPointF(0, 0), area), radius, radius);
    painter.setRenderHint(QPainter::Antialiasing);
    // The clip must be set before the fills, as it rounds the bar's ends.
    painter.setClipPath(capsule);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QColor color = i < fractions.size() ? m_colors.value(i).value<QColor>() : m_rest;
        if (parts[i].width > 0 && parts[i].x < area.width())
            painter.fillRect(QRectF(parts[i].x, 0, parts[i].width, area.height()), color);
    }
}
