/*
 * Paints a ring chart by running the stored values through the chart geometry and filling the
 * shapes that come back. The setters hand each new list to setInput with its change signal; draw
 * reads both lists and pairs values with colours by index.
 */
#include "Pages/Overview/StorageDonut.h"

#include "Pages/Overview/StorageChartGeometry.h"

#include <QColor>
#include <QPainter>
#include <algorithm>

void StorageDonut::setValues(const QList<qreal>& values) { setInput(m_values, values, &StorageDonut::valuesChanged); }
void StorageDonut::setColors(const QVariantList& colors) { setInput(m_colors, colors, &StorageDonut::colorsChanged); }

void StorageDonut::draw(QPainter& painter, QSizeF area) const
{
    // A 200 by 100 area gives an outer radius of 50, a hole radius of 36 and a centre at (100,
    // 50).
    const double outer = std::min(area.width(), area.height()) / 2;
    if (outer <= 0)
        return;
    const QPointF centre(area.width() / 2, area.height() / 2);
    const QList<StorageChartGeometry::Sector> sectors = StorageChartGeometry::donut(m_values);
    painter.setRenderHint(QPainter::Antialiasing);
    for (qsizetype i = 0; i < sectors.size(); ++i) {
        const QPainterPath shape = StorageChartGeometry::sectorPath(centre, outer, outer * holeRatio, sectors[i], gap, cornerRadius);
        if (shape.isEmpty())
            continue;
        // The colour list may be shorter than the values: sectors past its end are grey.
        const QColor color = i < m_colors.size() ? m_colors[i].value<QColor>() : QColor(Qt::gray);
        painter.fillPath(shape, color);
        // The round pen puts back what the path left off at its edges: the rounded corners.
        painter.strokePath(shape, QPen(color, 2 * cornerRadius, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
}
