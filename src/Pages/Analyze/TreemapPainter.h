#pragma once

#include "Services/DunlinService.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

// One child (or the tile of the rest, without a path) on its squarified slot.
struct TreemapTile {
    DunlinService::LensNode node;
    QRectF slot;  // the layout's rectangle, before the tile's inset
};

// How the treemap's tiles look, apart from any item: a copy draws a whole map on a worker while
// the item keeps drawing the hovered and the selected tile with its own. Not shared between
// threads: each keeps its own symbols.
class TreemapPainter {
public:
    struct Look {
        bool dark = true;
        QString font;
        QString rounded;
    };

    Look look;

    // The tiles at rest, each on the slot given for it, as the item shows them at `ratio`.
    QImage map(const QList<TreemapTile>& tiles, const QList<QRectF>& slots, QSizeF area, qreal ratio) const;
    void drawMap(QPainter& painter, const QList<TreemapTile>& tiles, const QList<QRectF>& slots) const;
    void drawTile(QPainter& painter, const TreemapTile& tile, QRectF slot, bool lit, bool selected) const;
    void drawShadow(QPainter& painter, const TreemapTile& tile, QRectF slot, qreal ratio) const;
    // Takes the symbols another copy drew, so this one need not draw them again.
    void keepSymbols(const TreemapPainter& other) { m_glyphs.insert(other.m_glyphs); }
    // The rounded shape of a drawn tile, `inset` points in from its edges.
    static QPainterPath shape(const QRectF& rect, double inset = 0);

private:
    const QImage& glyph(const QString& name, int pixels) const;
    void drawSymbol(QPainter& painter, const QString& name, const QRectF& box) const;

    // Each symbol is drawn once per pixel size (and once large for the textures), then reused by
    // every tile: a folder can have thousands of children.
    mutable QHash<QString, QImage> m_glyphs;
};
