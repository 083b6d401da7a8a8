#pragma once

#include "Services/AI/AIProviderID.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QSvgRenderer;

// The mark of a language-model provider in a square of `edge`: its logo from the resources
// ("<raw value>.svg") in its own colours, scaled to fit, or else its symbol at three quarters of
// the edge in `color`. `provider` is the raw value.
class ProviderIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(qreal edge READ edge WRITE setEdge NOTIFY edgeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit ProviderIcon(QQuickItem* parent = nullptr);

    QString provider() const { return m_provider; }
    void setProvider(const QString& provider);
    qreal edge() const { return m_edge; }
    void setEdge(qreal edge);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

    // The provider's logo, read once and kept for the whole run; nothing when the resources
    // hold none or it cannot be read (a failed read is tried again next time). Any thread.
    static std::shared_ptr<QSvgRenderer> image(AIProviderID provider);
    // Where a logo of `logoSize` goes in a square of `side`: scaled to fit, centred.
    static QRectF logoRect(const QSizeF& logoSize, qreal side);

Q_SIGNALS:
    void providerChanged();
    void edgeChanged();
    void colorChanged();

private:
    QString m_provider;
    qreal m_edge = 22;
    QColor m_color = Qt::black;
};
