#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// One system symbol by name, drawn monochrome in a square of `edge` at a font weight; `filled`
// draws the filled form of an icon of the set that has one. An unknown name draws nothing. Takes
// no pointer input.
class SymbolImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol NOTIFY symbolChanged)
    Q_PROPERTY(qreal edge READ edge WRITE setEdge NOTIFY edgeChanged)
    Q_PROPERTY(bool filled READ filled WRITE setFilled NOTIFY filledChanged)
    Q_PROPERTY(int weight READ weight WRITE setWeight NOTIFY weightChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit SymbolImage(QQuickItem* parent = nullptr);

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol);
    qreal edge() const { return m_edge; }
    void setEdge(qreal edge);
    bool filled() const { return m_filled; }
    void setFilled(bool filled);
    int weight() const { return m_weight; }
    void setWeight(int weight);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

    // The symbol drawn for a name: the filled form when asked and the name is an icon of the set
    // that has one, else the name itself.
    static QString drawnSymbol(const QString& symbol, bool filled);

Q_SIGNALS:
    void symbolChanged();
    void edgeChanged();
    void filledChanged();
    void weightChanged();
    void colorChanged();

private:
    QString m_symbol;
    qreal m_edge = 16;
    bool m_filled = false;
    int m_weight = 400;
    QColor m_color = Qt::black;
};
