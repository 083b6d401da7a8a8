#pragma once

#include "Kit/Paint/CachedPaintedItem.h"

#include <QPainterPath>
#include <QtQml/qqmlregistration.h>

// The mask of the edge fade: opaque where content stays visible, clear in a band of `fadeTop` points
// at the top and `fadeBottom` points at the bottom, each band less an arch that bows into it, with the
// edges softened by a blur. FadeEdges.qml lays it over live content.
class EdgeFade : public CachedPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal fadeTop READ fadeTop WRITE setFadeTop NOTIFY maskChanged)
    Q_PROPERTY(qreal fadeBottom READ fadeBottom WRITE setFadeBottom NOTIFY maskChanged)
    Q_PROPERTY(qreal arc READ arc WRITE setArc NOTIFY maskChanged)
public:
    explicit EdgeFade(QQuickItem* parent = nullptr) : CachedPaintedItem(parent) {}

    // How far the arches bow into the bands: `arc`, but at least 2 points short of the thinner band.
    static qreal archDepth(qreal top, qreal bottom, qreal arc);
    static qreal blurRadius(qreal top, qreal bottom);
    // The visible region before the blur, for a view of `area`.
    static QPainterPath maskPath(QSizeF area, qreal top, qreal bottom, qreal arc);

    qreal fadeTop() const { return m_top; }
    void setFadeTop(qreal top);
    qreal fadeBottom() const { return m_bottom; }
    void setFadeBottom(qreal bottom);
    qreal arc() const { return m_arc; }
    void setArc(qreal arc);

Q_SIGNALS:
    void maskChanged();

protected:
    void draw(QPainter& painter, QSizeF area) const override;

private:
    qreal m_top = 0;
    qreal m_bottom = 0;
    qreal m_arc = 22;
};
