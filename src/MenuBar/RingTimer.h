#pragma once

#include "Kit/Paint/CachedPaintedItem.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

// The armed button's countdown: a faint full circle and, over it, the arc still to run, starting
// at the top and running clockwise; it shrinks back towards the top as `progress` falls to 0.
class RingTimer : public CachedPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY ringChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY ringChanged)
public:
    explicit RingTimer(QQuickItem* parent = nullptr) : CachedPaintedItem(parent) {}

    double progress() const { return m_progress; }
    void setProgress(double progress) { setInput(m_progress, progress, &RingTimer::ringChanged); }
    QColor color() const { return m_color; }
    void setColor(const QColor& color) { setInput(m_color, color, &RingTimer::ringChanged); }

Q_SIGNALS:
    void ringChanged();

protected:
    void draw(QPainter& painter, QSizeF area) const override;

private:
    double m_progress = 1;
    QColor m_color;
};
