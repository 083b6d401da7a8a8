#pragma once

#include "Kit/AssignIfChanged.h"

#include <QImage>
#include <QQuickPaintedItem>

// A static drawing kept in an image: drawn again only when its inputs or its pixel size change,
// the same under every scene-graph renderer. Takes no clicks or hovers, so it never stands in the
// way of what lies above or below it.
class CachedPaintedItem : public QQuickPaintedItem {
    Q_OBJECT
public:
    explicit CachedPaintedItem(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

    // The drawing at a size in points and a device pixel ratio, as the item shows it.
    QImage render(QSizeF area, qreal ratio = 1.0) const;

protected:
    virtual void draw(QPainter& painter, QSizeF area) const = 0;
    // Inputs changed: draw again at the next frame.
    void invalidate();
    // Sets one input of the drawing; a change notifies `changed` and draws again.
    template <typename Item, typename T>
    void setInput(T& field, const T& value, void (Item::*changed)())
    {
        if (!assignIfChanged(field, value))
            return;
        Q_EMIT(static_cast<Item*>(this)->*changed)();
        invalidate();
    }

private:
    QImage m_cache;
};
