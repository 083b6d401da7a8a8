/*
 * Paints the bar from back to front: full-width track, used part, then the translucent cleanable
 * part.
 */
#include "MenuBar/StorageBar.h"

#include "MenuBar/StorageCard.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

QPainterPath capsule(const QRectF& rect)
{
    QPainterPath path;
    // Half the shorter side rounds the ends fully; a part 4 wide and 8 high gets radius 2, not 4.
    const qreal radius = std::min(rect.width(), rect.height()) / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

}  // namespace

void StorageBar::draw(QPainter& painter, QSizeF area) const
{
    // A temporary card carries just the two fractions, enough to borrow its layout rule.
    StorageCard card;
    card.usedFraction = m_used;
    card.cleanableFraction = m_cleanable;
    const StorageCard::Segments s = card.segments(area.width());
    const qreal h = area.height();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(capsule({0, 0, area.width(), h}), m_track);

    const QRectF used(0, 0, s.usedWidth, h);
    QLinearGradient gradient(used.topLeft(), used.bottomRight());
    gradient.setColorAt(0, m_accentStrong);
    gradient.setColorAt(0.5, m_accent);
    gradient.setColorAt(1, m_accentPressed);
    painter.fillPath(capsule(used), gradient);

    if (s.cleanableWidth > 0) {
        QColor cleanable = m_accent;
        // Scales the accent's own alpha, so 0.8 becomes 0.44.
        cleanable.setAlphaF(0.55f * cleanable.alphaF());
        painter.fillPath(capsule({s.cleanableX, 0, s.cleanableWidth, h}), cleanable);
    }
}
