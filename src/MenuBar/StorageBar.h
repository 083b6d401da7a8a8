/*
 * Declares a QML item whose picture depends on two fractions and four colours. Each setter hands
 * its field, the new value and the shared signal to setInput of the cached base class, and draw
 * later reads the fields. A new property that affects the picture should take the same path, or
 * the cached image could go stale.
 */
#pragma once

#include "Kit/Paint/CachedPaintedItem.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

// The storage card's bar: the track, the used part in the accent gradient and the cleanable part
// laid over its end, placed by StorageCard::segments so neither reaches past the track.
class StorageBar : public CachedPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double usedFraction READ usedFraction WRITE setUsedFraction NOTIFY barChanged)
    Q_PROPERTY(double cleanableFraction READ cleanableFraction WRITE setCleanableFraction NOTIFY barChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY barChanged)
    Q_PROPERTY(QColor accentStrong READ accentStrong WRITE setAccentStrong NOTIFY barChanged)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY barChanged)
    Q_PROPERTY(QColor accentPressed READ accentPressed WRITE setAccentPressed NOTIFY barChanged)
public:
    explicit StorageBar(QQuickItem* parent = nullptr) : CachedPaintedItem(parent) {}

    double usedFraction() const { return m_used; }
    // The fraction is passed on as given, with no range check in the setter; the layout is left to
    // draw.
    void setUsedFraction(double fraction) { setInput(m_used, fraction, &StorageBar::barChanged); }
    double cleanableFraction() const { return m_cleanable; }
    void setCleanableFraction(double fraction) { setInput(m_cleanable, fraction, &StorageBar::barChanged); }
    QColor trackColor() const { return m_track; }
    void setTrackColor(const QColor& color) { setInput(m_track, color, &StorageBar::barChanged); }
    QColor accentStrong() const { return m_accentStrong; }
    void setAccentStrong(const QColor& color) { setInput(m_accentStrong, color, &StorageBar::barChanged); }
    QColor accent() const { return m_accent; }
    void setAccent(const QColor& color) { setInput(m_accent, color, &StorageBar::barChanged); }
    QColor accentPressed() const { return m_accentPressed; }
    void setAccentPressed(const QColor& color) { setInput(m_accentPressed, color, &StorageBar::barChanged); }

Q_SIGNALS:
    // One signal serves the six properties, so a change of one makes bindings on the others read
    // again too.
    void barChanged();

protected:
    void draw(QPainter& painter, QSizeF area) const override;

private:
    double m_used = 0;
    double m_cleanable = 0;
    // A default QColor is invalid, so the four colours need to be set from outside before the bar
    // shows its intended look.
    QColor m_track, m_accentStrong, m_accent, m_accentPressed;
};
