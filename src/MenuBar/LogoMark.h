#pragma once

#include "Kit/Paint/CachedPaintedItem.h"

#include <QSvgRenderer>
#include <QtQml/qqmlregistration.h>

// The app's logo from the resources folder ("Logo.svg") in its own colours, scaled to fit and
// centred; nothing when the resources hold none.
class LogoMark : public CachedPaintedItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit LogoMark(QQuickItem* parent = nullptr);

protected:
    void draw(QPainter& painter, QSizeF area) const override;

private:
    mutable QSvgRenderer m_logo;  // rendering is not const, though it changes nothing
};
