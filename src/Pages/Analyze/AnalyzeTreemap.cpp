/*
 * Draws the current level of an AnalyzePageModel as a treemap and passes hover and clicks on its
 * tiles back to that model. New children or a new pane size lead to a new layout, which jumps into
 * place or moves there on a timer. With an executor at hand the map is painted as an image on a
 * worker, one at a time, and marked with the generation it was started for. Painting shows the
 * last finished image and lays the hovered and selected tiles over it. Drawing and hit testing
 * read the same moving slots, so both follow a move.
 */
#include "Pages/Analyze/AnalyzeTreemap.h"

#include "Async/Executor.h"
#include "Formatters/Formatters.h"
#include "Models/JunkItem.h"
#include "Models/L10n.h"
#include "Pages/Analyze/Treemap.h"

#include <QCursor>
#include <QHash>
#include <QPainter>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

constexpr double gap = 6;
constexpr double springSeconds = 0.6;  // long enough for the spring below to come to rest
// Beyond this many tiles a new layout jumps: drawing every frame of the move would stall the pane.
constexpr qsizetype mostTilesThatMove = 400;

// A spring of response 0.35 s and damping fraction 0.88 from 0 to 1, released at rest.
double spring(double seconds)
{
    constexpr double pi = 3.14159265358979323846;
    constexpr double damping = 0.88;
    const double omega = 2 * pi / 0.35;
    const double decay = damping * omega;
    const double damped = omega * std::sqrt(1 - damping * damping);
    // Closed form of a damped spring that starts at rest: at 0 s it gives 1 - 1 * (1 + 0) = 0. It
    // passes 1 by about 0.3 percent near 0.37 s and is within about 0.0001 of it at 0.6 s.
    return 1 - std::exp(-decay * seconds) * (std::cos(damped * seconds) + decay / damped * std::sin(damped * seconds));
}

QRectF lerp(const QRectF& from, const QRectF& to, double t)
{
    auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return {mix(from.x(), to.x()), mix(from.y(), to.y()), mix(from.width(), to.width()), mix(from.height(), to.height())};
}

}  // namespace

AnalyzeTreemap::AnalyzeTreemap(QQuickItem* parent) : CachedPaintedItem(parent)
{
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    m_ticker.setInterval(16);
    connect(&m_ticker, &QTimer::timeout, this, &AnalyzeTreemap::step);
    connect(this, &QQuickItem::widthChanged, this, &AnalyzeTreemap::relayout);
    connect(this, &QQuickItem::heightChanged, this, &AnalyzeTreemap::relayout);
    // A fade repaints without calling redraw: the lit and chosen tiles lie over the finished map,
    // so no new map is needed.
    connect(&m_hoverFade, &TileFade::stepped, this, [this] { update(); });
    connect(&m_selectionFade, &TileFade::stepped, this, [this] { update(); });
    connect(this, &AnalyzeTreemap::lookChanged, this, &AnalyzeTreemap::redraw);
}

void AnalyzeTreemap::setPage(AnalyzePageModel* page)
{
    if (m_page == page)
        return;
    if (m_page)
        disconnect(m_page, nullptr, this, nullptr);
    m_page = page;
    if (page) {
        connect(page, &AnalyzePageModel::childrenChanged, this, &AnalyzeTreemap::relayout);
        connect(page, &AnalyzePageModel::viewStateChanged, this, [this] {
            m_hoverFade.moveTo(m_page->hoveredID(), m_animated);
            m_selectionFade.moveTo(m_page->selectedChildID(), m_animated);
            update();
        });
    }
    Q_EMIT pageChanged();
    relayout();
}

void AnalyzeTreemap::setDark(bool dark) { setInput(m_painter.look.dark, dark, &AnalyzeTreemap::lookChanged); }
void AnalyzeTreemap::setFontFamily(const QString& family) { setInput(m_painter.look.font, family, &AnalyzeTreemap::lookChanged); }
void AnalyzeTreemap::setRoundedFontFamily(const QString& family)
{
    setInput(m_painter.look.rounded, family, &AnalyzeTreemap::lookChanged);
}
void AnalyzeTreemap::setAnimated(bool animated) { setInput(m_animated, animated, &AnalyzeTreemap::lookChanged); }

// ---- Rules of a tile ----

double AnalyzeTreemap::tileWeight(qint64 bytes, qint64 largest)
{
    constexpr double smallest = 0.12;
    if (bytes <= 0)
        return smallest;
    // The square root keeps small children visible: 100 bytes against a largest of 400 weigh 0.5,
    // not 0.25, and a result under 0.12 is lifted to that.
    return std::max(std::sqrt(double(bytes) / double(std::max<qint64>(largest, 1))), smallest);
}

AnalyzeTreemap::Label AnalyzeTreemap::labelFor(QSizeF slot)
{
    if (slot.width() >= 130 && slot.height() >= 88)
        return Label::full;
    if (slot.width() >= 72 && slot.height() >= 56)
        return Label::brief;
    return Label::compact;
}

double AnalyzeTreemap::labelScale(QSizeF slot)
{
    // The shorter side decides: 90 gives 1, 45 would give 0.5 and is held at 0.75, and 200 is held
    // at 1.05.
    return std::max(std::min(std::min(slot.width(), slot.height()) / 90, 1.05), 0.75);
}

QRectF AnalyzeTreemap::tileRect(const QRectF& slot)
{
    // The gap is split between left and right but taken whole at the bottom: a slot of 100 by 80
    // at (0, 0) gives a tile of 94 by 74 at (3, 0).
    return {slot.x() + gap / 2, slot.y(), std::max(slot.width() - gap, 0.0), std::max(slot.height() - gap, 0.0)};
}

QString AnalyzeTreemap::fittedSize(qint64 bytes, int digits, const QFontMetricsF& metrics, double width)
{
    // Gives up decimals one by one until the text fits; the result is empty when even the text
    // without decimals is too wide.
    for (int shown = digits; shown >= 0; --shown) {
        QString text = Formatters::bytes(bytes, shown);
        if (metrics.horizontalAdvance(text) <= width)
            return text;
    }
    return {};
}

// ---- Layout and motion ----

namespace {

using Tiles = QList<AnalyzeTreemap::Tile>;
using LensNode = DunlinService::LensNode;

// The children that may get a tile of their own, largest first (equal sizes in list order), and
// the bytes of all the others: a big folder sorts only as many children as the pane has room for.
struct Candidates {
    QList<LensNode> largest;
    qint64 otherBytes = 0;
    qsizetype others = 0;
};

Candidates largestChildren(const QList<LensNode>& children, qsizetype wanted)
{
    std::vector<qsizetype> order(children.size());
    std::iota(order.begin(), order.end(), 0);
    const auto middle = order.begin() + std::clamp<qsizetype>(wanted, 0, children.size());
    // Sorts places rather than nodes, and only as many as are wanted. partial_sort does not keep
    // equal items in order, so the comparison falls back on the place.
    std::partial_sort(order.begin(), middle, order.end(), [&](qsizetype a, qsizetype b) {
        return children[a].bytes != children[b].bytes ? children[a].bytes > children[b].bytes : a < b;
    });
    Candidates candidates;
    candidates.largest.reserve(middle - order.begin());
    for (auto it = order.begin(); it != middle; ++it)
        candidates.largest.append(children[*it]);
    for (auto it = middle; it != order.end(); ++it)
        candidates.otherBytes = saturatingAdd(candidates.otherBytes, children[*it].bytes);
    candidates.others = order.end() - middle;
    return candidates;
}

// The first `shown` candidates, and the rest as one tile no larger than the largest child's.
Tiles placeTiles(const Candidates& candidates, qsizetype shown, QSizeF size)
{
    const QList<LensNode>& children = candidates.largest;
    const qint64 largest = children.isEmpty() ? 1 : children.first().bytes;
    QList<double> weights;
    weights.reserve(shown + 1);
    for (qsizetype i = 0; i < shown; ++i)
        weights.append(AnalyzeTreemap::tileWeight(children[i].bytes, largest));
    LensNode rest;
    // With 10 candidates, 6 of them shown, and 90 others, the tile of the rest stands for 4 + 90 =
    // 94 children. Its path stays empty, which is how the pointer code knows it is no child.
    const qint64 count = children.size() - shown + candidates.others;
    if (count > 0) {
        rest.bytes = candidates.otherBytes;
        for (qsizetype i = shown; i < children.size(); ++i)
            rest.bytes = saturatingAdd(rest.bytes, children[i].bytes);
        rest.name = L10n::formatPlural(QStringLiteral("%lld more items"), count, count);
        weights.append(std::min(AnalyzeTreemap::tileWeight(rest.bytes, largest), 1.0));
    }
    Tiles tiles;
    for (const auto& [index, slot] : Treemap::layoutValues(weights, QRectF(QPointF(0, 0), size)))
        tiles.append({index < shown ? children[index] : rest, slot});
    return tiles;
}

bool allFit(const Tiles& tiles)
{
    return std::all_of(tiles.begin(), tiles.end(), [](const AnalyzeTreemap::Tile& tile) {
        return std::min(tile.slot.width(), tile.slot.height()) >= AnalyzeTreemap::smallestSlot;
    });
}

}  // namespace

QList<AnalyzeTreemap::Tile> AnalyzeTreemap::layoutTiles(const QList<LensNode>& children, QSizeF size)
{
    // Every shown child needs a smallest slot, so the room bounds how many can be shown; the
    // largest child is always among the candidates, as it sets the others' weights.
    const double room = std::max(size.width(), 0.0) * std::max(size.height(), 0.0) / (smallestSlot * smallestSlot);
    const qsizetype most = std::min<qsizetype>(children.size(), qsizetype(std::min(room, 1e9)));
    const Candidates candidates = largestChildren(children, std::max<qsizetype>(most, 1));
    if (most == children.size()) {
        Tiles all = placeTiles(candidates, children.size(), size);
        if (allFit(all))
            return all;
    }
    // Halve towards the most children that still fit beside the tile of the rest.
    qsizetype low = 0;
    qsizetype high = std::min<qsizetype>(children.size() - 1, most);
    while (low < high) {
        // Rounded up so that `middle` is above `low`: with 3 and 4 it tries 4 and ends at 4 or 3.
        // Rounded down it would try 3 again and, if that fits, never end.
        const qsizetype middle = low + (high - low + 1) / 2;
        if (allFit(placeTiles(candidates, middle, size)))
            low = middle;
        else
            high = middle - 1;
    }
    // `low` may still be 0, which no round has tried: in a pane too small for one child beside it,
    // the tile of the rest stands alone, however small.
    return placeTiles(candidates, low, size);
}

void AnalyzeTreemap::relayout()
{
    const QList<LensNode> children = m_page ? m_page->children() : QList<LensNode>{};
    QList<Tile> next = layoutTiles(children, size());

    // Only a change in the number of children moves the tiles; new sizes and a new pane size jump.
    const bool travels = m_animated && next.size() != m_tiles.size() && !m_tiles.isEmpty() && !next.isEmpty()
                         && next.size() <= mostTilesThatMove;
    QList<QRectF> from;
    if (travels) {
        QHash<QString, QRectF> shown;
        // Takes the slots as they are on screen now, so a move cut short goes on from there.
        // m_tiles and m_from must still be the old ones at this point.
        for (qsizetype i = 0; i < m_tiles.size(); ++i)
            shown.insert(m_tiles[i].node.path, shownSlot(i));
        for (const Tile& tile : next)
            from.append(shown.value(tile.node.path, tile.slot));
    }
    m_tiles = std::move(next);
    m_from = std::move(from);
    if (travels) {
        m_progress = 0;
        m_clock.start();
        m_ticker.start();
    } else {
        m_progress = 1;
        m_ticker.stop();
    }
    Q_EMIT tilesChanged();
    redraw();
}

void AnalyzeTreemap::step()
{
    const double seconds = double(m_clock.elapsed()) / 1000;
    m_progress = seconds >= springSeconds ? 1 : spring(seconds);
    // The spring passes 1 before it has come to rest, so progress alone is not enough; the time
    // has to be up as well.
    if (m_progress >= 1 && seconds >= springSeconds) {
        m_ticker.stop();
        m_from.clear();
    }
    redraw();
}

QRectF AnalyzeTreemap::shownSlot(qsizetype index) const
{
    const QRectF& target = m_tiles[index].slot;
    // m_from is empty unless a move is on, and its places match those of m_tiles. Past 1 the
    // target itself is used, so the spring's small overshoot is not drawn.
    if (m_from.size() != m_tiles.size() || m_progress >= 1)
        return target;
    return lerp(m_from[index], target, m_progress);
}

// ---- Pointer ----

QString AnalyzeTreemap::tileAt(QPointF point) const
{
    for (qsizetype i = 0; i < m_tiles.size(); ++i) {
        const QRectF rect = tileRect(shownSlot(i));
        // The plain rectangle is tested first, so the tile's exact shape is built only for a tile
        // the pointer is close to hitting.
        if (rect.contains(point) && TreemapPainter::shape(rect).contains(point))
            return m_tiles[i].node.path;  // empty for the tile of the rest, which is not a child
    }
    return {};
}

void AnalyzeTreemap::pointAt(const QString& path)
{
    // Moves within one tile end here, so the model hears of the pointer only when it passes from
    // one tile to another or off them.
    if (path == m_pointed)
        return;
    const QString left = std::exchange(m_pointed, path);
    if (path.isEmpty())
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
    if (!m_page)
        return;
    if (!left.isEmpty())
        m_page->hoverLeave(left);
    if (!path.isEmpty())
        m_page->hoverEnter(path);
}

void AnalyzeTreemap::hoverEnterEvent(QHoverEvent* event) { pointAt(tileAt(event->position())); }
void AnalyzeTreemap::hoverMoveEvent(QHoverEvent* event) { pointAt(tileAt(event->position())); }
void AnalyzeTreemap::hoverLeaveEvent(QHoverEvent*) { pointAt({}); }

void AnalyzeTreemap::mousePressEvent(QMouseEvent* event)
{
    m_pressed = tileAt(event->position());
    // An ignored press goes on to the item beneath, and the release then does not come here.
    if (m_pressed.isEmpty())
        event->ignore();
}

void AnalyzeTreemap::mouseReleaseEvent(QMouseEvent* event)
{
    const QString pressed = std::exchange(m_pressed, QString());
    if (!pressed.isEmpty() && tileAt(event->position()) == pressed && m_page)
        m_page->select(pressed);
}

// ---- Drawing ----

QList<QRectF> AnalyzeTreemap::shownSlots() const
{
    QList<QRectF> slots;
    slots.reserve(m_tiles.size());
    for (qsizetype i = 0; i < m_tiles.size(); ++i)
        slots.append(shownSlot(i));
    return slots;
}

void AnalyzeTreemap::draw(QPainter& painter, QSizeF) const { m_painter.drawMap(painter, m_tiles, shownSlots()); }

void AnalyzeTreemap::redraw()
{
    // The new number makes the finished map out of date; the update leads to paint, which asks for
    // the next one.
    ++m_generation;
    update();
}

// One map at a time is drawn, from a copy of the tiles and the look; a change meanwhile is drawn
// when it is done.
void AnalyzeTreemap::drawMap(qreal ratio)
{
    // A finished map is kept while neither the generation nor the pixel ratio has changed, as when
    // only a fade repaints.
    if (m_drawing || (m_mapGeneration == m_generation && qFuzzyCompare(m_map.devicePixelRatio(), ratio)))
        return;
    const std::shared_ptr<Executor> executor = m_page ? m_page->executor() : nullptr;
    if (!executor) {  // a page without a store: no tiles, nothing worth a worker
        m_map = m_painter.map(m_tiles, shownSlots(), size(), ratio);
        m_mapGeneration = m_generation;
        return;
    }
    m_drawing = true;
    // What the worker needs is copied here on the main thread, so tiles and look may change while
    // it paints; `self` is looked at again only once the result is back on the main thread.
    executor->runInBackground([weak = std::weak_ptr(executor), self = QPointer(this), painter = m_painter, tiles = m_tiles,
                               slots = shownSlots(), area = size(), ratio, generation = m_generation] {
        QImage map = painter.map(tiles, slots, area, ratio);
        if (const auto executor = weak.lock())
            executor->postToMain([self, map = std::move(map), painter, generation] {
                if (self)
                    self->mapDrawn(map, painter, generation);
            });
    });
}

void AnalyzeTreemap::mapDrawn(const QImage& map, const TreemapPainter& drawn, quint64 generation)
{
    m_drawing = false;
    m_painter.keepSymbols(drawn);  // the hovered tile needs them at once
    m_map = map;
    // This is the number the map was started for, not the current one: if 7 was drawn while
    // changes led to 9, the next paint sees the difference and starts on 9, leaving out 8.
    m_mapGeneration = generation;
    update();  // and the next map, if the tiles moved on meanwhile
}

void AnalyzeTreemap::paint(QPainter* painter)
{
    // With an executor this only starts the work, so the lines below show the last finished map
    // until mapDrawn asks for another paint.
    drawMap(window() ? window()->effectiveDevicePixelRatio() : 1.0);
    if (!m_map.isNull())
        painter->drawImage(QPointF(0, 0), m_map);
    if (!m_page)
        return;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    for (qsizetype i = 0; i < m_tiles.size(); ++i) {
        const Tile& tile = m_tiles[i];
        const double lit = m_hoverFade.weight(tile.node.path);
        const double chosen = m_selectionFade.weight(tile.node.path);
        if (lit <= 0 && chosen <= 0)
            continue;
        painter->save();
        if (lit > 0) {
            painter->setOpacity(lit);
            m_painter.drawShadow(*painter, tile, shownSlot(i), ratio);
        }
        // A tile both hovered and selected takes the stronger of the two weights, while the shadow
        // above follows the hover alone.
        painter->setOpacity(std::max(lit, chosen));
        m_painter.drawTile(*painter, tile, shownSlot(i), true, chosen > 0);
        painter->restore();
    }
}
