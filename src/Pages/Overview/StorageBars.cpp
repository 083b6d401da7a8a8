/*
 * Paints a bar chart with a labelled value axis, working in the item's own coordinates. The
 * largest value fixes the axis, and the axis labels' width and the two fonts' heights fix the plot
 * area that remains. Drawing then puts grid lines, bars and category labels into that area.
 * Measuring and drawing have to use the same fonts, ticks and label text, or the labels would no
 * longer fit the margins left for them.
 */
#include "Pages/Overview/StorageBars.h"

#include "Pages/Overview/OverviewPageModel.h"
#include "Pages/Overview/StorageChartGeometry.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int axisPixels = 11;
constexpr int categoryPixels = 12;
constexpr double labelGap = 8;

// Starts from 0, so empty or all-negative input gives 0, and a NaN value is passed over because
// the comparison with it is false.
double largest(const QList<qreal>& values)
{
    double top = 0;
    for (qreal value : values)
        top = std::max(top, double(value));
    return top;
}

}  // namespace

void StorageBars::setValues(const QList<qreal>& values) { setInput(m_values, values, &StorageBars::inputChanged); }
void StorageBars::setColors(const QVariantList& colors) { setInput(m_colors, colors, &StorageBars::inputChanged); }
void StorageBars::setLabels(const QStringList& labels) { setInput(m_labels, labels, &StorageBars::inputChanged); }
void StorageBars::setFontFamily(const QString& family) { setInput(m_fontFamily, family, &StorageBars::inputChanged); }
void StorageBars::setGridColor(const QColor& color) { setInput(m_gridColor, color, &StorageBars::inputChanged); }
void StorageBars::setLabelColor(const QColor& color) { setInput(m_labelColor, color, &StorageBars::inputChanged); }

QFont StorageBars::font(int pixelSize) const
{
    QFont font(m_fontFamily);
    font.setPixelSize(pixelSize);
    return font;
}

double StorageBars::axisWidth() const
{
    // Pixel sizes and font must match those draw uses for the ticks, as this width becomes the
    // left margin.
    const QFontMetricsF metrics(font(axisPixels));
    double width = 0;
    for (double tick : StorageChartGeometry::valueAxis(largest(m_values)).ticks)
        width = std::max(width, metrics.horizontalAdvance(OverviewPageModel::axisText(tick)));
    return width + labelGap;
}

QRectF StorageBars::plotArea(QSizeF area) const
{
    const double top = QFontMetricsF(font(axisPixels)).height() / 2;  // room for the top tick's label
    const double bottom = QFontMetricsF(font(categoryPixels)).height() + labelGap;
    const double left = axisWidth();
    // Clamped at 0 so that an item smaller than its margins gives an empty plot, not a negative
    // size; barHeight then returns 0 and no bar is drawn.
    return QRectF(left, top, std::max(0.0, area.width() - left), std::max(0.0, area.height() - top - bottom));
}

void StorageBars::draw(QPainter& painter, QSizeF area) const
{
    const QRectF plot = plotArea(area);
    const StorageChartGeometry::Axis axis = StorageChartGeometry::valueAxis(largest(m_values));
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setFont(font(axisPixels));
    const double labelHeight = QFontMetricsF(painter.font()).height();
    for (double tick : axis.ticks) {
        // Ticks and bars go through the same scaling, so a bar of exactly a tick's value ends on
        // its grid line.
        const double y = plot.bottom() - StorageChartGeometry::barHeight(tick, axis.top, plot.height());
        painter.setPen(QPen(m_gridColor, 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(m_labelColor);
        painter.drawText(QRectF(0, y - labelHeight / 2, plot.left() - labelGap, labelHeight), Qt::AlignRight | Qt::AlignVCenter,
                         OverviewPageModel::axisText(tick));
    }

    // The axis is already painted by now: without values it shows the fallback range from 0 to 1.
    if (m_values.isEmpty())
        return;
    const double slot = plot.width() / double(m_values.size());
    // Four bars in a plot 400 wide get slots of 100 and bars of 55; at 480 wide, 55% of 120 would
    // be 66 and is capped at 64.
    const double barWidth = std::min(slot * 0.55, 64.0);
    painter.setFont(font(categoryPixels));
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        const double centre = plot.left() + slot * (double(i) + 0.5);
        const double height = StorageChartGeometry::barHeight(m_values[i], axis.top, plot.height());
        if (height > 0) {
            const QRectF bar(centre - barWidth / 2, plot.bottom() - height, barWidth, height);
            // A low bar cannot hold the full radius: one 3 high is rounded by 1.5.
            const double radius = std::min({cornerRadius, bar.width() / 2, bar.height() / 2});
            QPainterPath shape;
            shape.addRoundedRect(bar, radius, radius);
            painter.fillPath(shape, i < m_colors.size() ? m_colors[i].value<QColor>() : QColor(Qt::gray));
        }
        // Outside the height test, so a category of size 0 keeps its name under the gap.
        if (i < m_labels.size()) {
            painter.setPen(m_labelColor);
            painter.drawText(QRectF(centre - slot / 2, plot.bottom() + labelGap / 2, slot, area.height() - plot.bottom() - labelGap / 2),
                             Qt::AlignHCenter | Qt::AlignTop, m_labels[i]);
        }
    }
}
