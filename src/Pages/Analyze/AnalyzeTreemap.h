#pragma once

#include "Kit/Paint/CachedPaintedItem.h"
#include "Pages/Analyze/AnalyzePageModel.h"
#include "Pages/Analyze/TileFade.h"
#include "Pages/Analyze/TreemapPainter.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <qqmlintegration.h>

// The treemap of the current level, painted as one item: a coloured, labelled tile per child on
// its squarified slot. The tiles at rest are drawn into an image on a worker, and the last image
// is shown until the next is ready: hundreds of tiles take longer than a frame. The hovered and the
// selected tile are drawn over it on every frame, so pointing at tiles never paints the whole map
// again; their looks fade in and out while hover or selection moves.
// Hover and clicks go to the page model, which the list shares.
class AnalyzeTreemap : public CachedPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AnalyzePageModel* page READ page WRITE setPage NOTIFY pageChanged REQUIRED)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY lookChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY lookChanged)
    Q_PROPERTY(QString roundedFontFamily READ roundedFontFamily WRITE setRoundedFontFamily NOTIFY lookChanged)
    // Tiles move to their new slots with a spring when the number of children changes.
    Q_PROPERTY(bool animated READ animated WRITE setAnimated NOTIFY lookChanged)
    // Told after each layout, which runs only for new children or a new size.
    Q_PROPERTY(int tileCount READ tileCount NOTIFY tilesChanged)

public:
    using LensNode = DunlinService::LensNode;
    enum class Label { full, brief, compact };
    using Tile = TreemapTile;

    explicit AnalyzeTreemap(QQuickItem* parent = nullptr);

    AnalyzePageModel* page() const { return m_page; }
    void setPage(AnalyzePageModel* page);
    bool dark() const { return m_painter.look.dark; }
    void setDark(bool dark);
    QString fontFamily() const { return m_painter.look.font; }
    void setFontFamily(const QString& family);
    QString roundedFontFamily() const { return m_painter.look.rounded; }
    void setRoundedFontFamily(const QString& family);
    bool animated() const { return m_animated; }
    void setAnimated(bool animated);
    int tileCount() const { return int(m_tiles.size()); }

    const QList<Tile>& tiles() const { return m_tiles; }
    // Whether tiles are on their way to new slots.
    bool moving() const { return m_ticker.isActive(); }
    // Whether the hovered or the selected look is on its way from one tile to another.
    bool fading() const { return m_hoverFade.running() || m_selectionFade.running(); }
    // The path of the tile under a point of the item, or an empty text.
    QString tileAt(QPointF point) const;

    // The rules of a tile, from its slot.
    // A child's weight against the first (largest) child: small ones keep a minimum size.
    static double tileWeight(qint64 bytes, qint64 largest);
    static Label labelFor(QSizeF slot);
    static double labelScale(QSizeF slot);
    // The drawn tile: 3 pt in from the slot's sides, flush with its top, 6 pt less each way.
    static QRectF tileRect(const QRectF& slot);
    // The tiles of children (largest first) in a pane: every child while each slot keeps at least
    // `smallestSlot` each way; otherwise the most children that do, and after them one tile
    // without a path for the rest ("12 more items").
    static constexpr double smallestSlot = 28;
    static QList<Tile> layoutTiles(const QList<LensNode>& children, QSizeF size);
    // The size text in a width: as asked, else with fewer digits, else none (never cut short).
    static QString fittedSize(qint64 bytes, int digits, const QFontMetricsF& metrics, double width);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void pageChanged();
    void lookChanged();
    void tilesChanged();

protected:
    void draw(QPainter& painter, QSizeF area) const override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void relayout();
    void step();
    void pointAt(const QString& path);
    QRectF shownSlot(qsizetype index) const;
    QList<QRectF> shownSlots() const;
    // The map changed: drawn again, on a worker when there is one.
    void redraw();
    void drawMap(qreal ratio);
    void mapDrawn(const QImage& map, const TreemapPainter& drawn, quint64 generation);

    QPointer<AnalyzePageModel> m_page;
    TreemapPainter m_painter;
    bool m_animated = true;
    QList<Tile> m_tiles;
    // While tiles travel: where each started (by index of m_tiles) and how far the spring is.
    QList<QRectF> m_from;
    double m_progress = 1;
    QElapsedTimer m_clock;
    QTimer m_ticker;
    QString m_pointed;  // the tile under the pointer, as this item last told the page
    QString m_pressed;
    TileFade m_hoverFade;
    TileFade m_selectionFade;
    // The last map drawn, the state of the map it shows, and whether a worker is drawing one.
    QImage m_map;
    quint64 m_mapGeneration = 0;
    quint64 m_generation = 1;
    bool m_drawing = false;
};
