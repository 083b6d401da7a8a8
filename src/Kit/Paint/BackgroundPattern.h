#pragma once

#include "Models/Enums.h"
#include "Kit/Paint/CachedPaintedItem.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

// One of the window background styles (`style` is an AppBackground raw value; an unknown one
// draws as plain), for a colour scheme ("dark" or "light") and an accent colour.
class BackgroundPattern : public CachedPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString style READ style WRITE setStyle NOTIFY styleChanged)
    Q_PROPERTY(QString colorScheme READ colorScheme WRITE setColorScheme NOTIFY colorSchemeChanged)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY accentChanged)
public:
    explicit BackgroundPattern(QQuickItem* parent = nullptr) : CachedPaintedItem(parent) {}

    QString style() const { return rawValue(m_style); }
    void setStyle(const QString& style);
    QString colorScheme() const { return m_dark ? QStringLiteral("dark") : QStringLiteral("light"); }
    void setColorScheme(const QString& scheme);
    QColor accent() const { return m_accent; }
    void setAccent(const QColor& accent);

Q_SIGNALS:
    void styleChanged();
    void colorSchemeChanged();
    void accentChanged();

protected:
    void draw(QPainter& painter, QSizeF area) const override;

private:
    AppBackground m_style = AppBackground::plain;
    bool m_dark = true;
    QColor m_accent;
};
