#pragma once

#include "Kit/Paint/CachedPaintedItem.h"

#include <QColor>
#include <QPainterPath>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// A symbol, or a short text, filled with a linear gradient from the top-leading to the
// bottom-trailing corner of its box through `colors`, over its own blurred shadow. The glyph is
// centred in the item, which should leave room around it for the shadow's blur and offset.
class GradientGlyph : public CachedPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A symbol at `glyphSize` and `weight`, or, when `text` is set, that text in `fontFamily` at
    // `glyphSize` pixels, `weight` and `letterSpacing`.
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol NOTIFY glyphChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY glyphChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY glyphChanged)
    Q_PROPERTY(qreal glyphSize READ glyphSize WRITE setGlyphSize NOTIFY glyphChanged)
    Q_PROPERTY(int weight READ weight WRITE setWeight NOTIFY glyphChanged)
    Q_PROPERTY(qreal letterSpacing READ letterSpacing WRITE setLetterSpacing NOTIFY glyphChanged)
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY glyphChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor NOTIFY glyphChanged)
    Q_PROPERTY(qreal shadowRadius READ shadowRadius WRITE setShadowRadius NOTIFY glyphChanged)
    Q_PROPERTY(qreal shadowOffsetY READ shadowOffsetY WRITE setShadowOffsetY NOTIFY glyphChanged)
public:
    explicit GradientGlyph(QQuickItem* parent = nullptr) : CachedPaintedItem(parent) {}

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol);
    QString text() const { return m_text; }
    void setText(const QString& text);
    QString fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString& family);
    qreal glyphSize() const { return m_glyphSize; }
    void setGlyphSize(qreal size);
    int weight() const { return m_weight; }
    void setWeight(int weight);
    qreal letterSpacing() const { return m_letterSpacing; }
    void setLetterSpacing(qreal spacing);
    QVariantList colors() const { return m_colors; }
    void setColors(const QVariantList& colors);
    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor& color);
    qreal shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(qreal radius);
    qreal shadowOffsetY() const { return m_shadowOffsetY; }
    void setShadowOffsetY(qreal offset);

Q_SIGNALS:
    void glyphChanged();

protected:
    void draw(QPainter& painter, QSizeF area) const override;

private:
    // The glyph's coverage as a black mask of the device's pixels, and the box it fills.
    QImage mask(QSize pixels, qreal ratio, QSizeF area, QRectF& box) const;

    QString m_symbol;
    QString m_text;
    QString m_fontFamily;
    qreal m_glyphSize = 16;
    int m_weight = 400;
    qreal m_letterSpacing = 0;
    QVariantList m_colors;
    QColor m_shadowColor = Qt::transparent;
    qreal m_shadowRadius = 0;
    qreal m_shadowOffsetY = 0;
};
