#include "Pages/Analyze/AnalyzeTreemap.h"

#include "Formatters/Formatters.h"
#include "Icon/SymbolCatalogue.h"
#include "Kit/Paint/AlphaBlur.h"
#include "Kit/Paint/TileTexture.h"
#include "Models/JunkItem.h"
#include "Models/L10n.h"
#include "Pages/Analyze/Treemap.h"
#include "Theme/ThemeTokens.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

constexpr double cornerRadius = 14;
constexpr double gap = 6;
constexpr double springSeconds = 0.6;  // long enough for the spring below to come to rest
constexpr int textureGlyphPixels = 512;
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
    return 1 - std::exp(-decay * seconds) * (std::cos(damped * seconds) + decay / damped * std::sin(damped * seconds));
}

QRectF lerp(const QRectF& from, const QRectF& to, double t)
{
    auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return {mix(from.x(), to.x()), mix(from.y(), to.y()), mix(from.width(), to.width()), mix(from.height(), to.height())};
}

QColor white(double alpha)
{
    QColor colour(Qt::white);
    colour.setAlphaF(float(alpha));
    return colour;
}

QPainterPath roundedTile(const QRectF& rect, double inset = 0)
{
    const QRectF r = rect.adjusted(inset, inset, -inset, -inset);
    const double radius = std::max(0.0, std::min({cornerRadius - inset, r.width() / 2, r.height() / 2}));
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// A font at a size in points of this program (one point is one logical pixel).
QFont fontAt(const QString& family, double points, const QPaintDevice* device)
{
    QFont font(family);
    font.setWeight(QFont::DemiBold);
    font.setPointSizeF(points * 72.0 / (device ? device->logicalDpiY() : 96));
    return font;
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
    connect(&m_hoverFade, &TileFade::stepped, this, [this] { update(); });
    connect(&m_selectionFade, &TileFade::stepped, this, [this] { update(); });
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

void AnalyzeTreemap::setDark(bool dark) { setInput(m_dark, dark, &AnalyzeTreemap::lookChanged); }
void AnalyzeTreemap::setFontFamily(const QString& family) { setInput(m_font, family, &AnalyzeTreemap::lookChanged); }
void AnalyzeTreemap::setRoundedFontFamily(const QString& family) { setInput(m_rounded, family, &AnalyzeTreemap::lookChanged); }
void AnalyzeTreemap::setAnimated(bool animated) { setInput(m_animated, animated, &AnalyzeTreemap::lookChanged); }

// ---- Rules of a tile ----

double AnalyzeTreemap::tileWeight(qint64 bytes, qint64 largest)
{
    constexpr double smallest = 0.12;
    if (bytes <= 0)
        return smallest;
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
    return std::max(std::min(std::min(slot.width(), slot.height()) / 90, 1.05), 0.75);
}

QRectF AnalyzeTreemap::tileRect(const QRectF& slot)
{
    return {slot.x() + gap / 2, slot.y(), std::max(slot.width() - gap, 0.0), std::max(slot.height() - gap, 0.0)};
}

QString AnalyzeTreemap::fittedSize(qint64 bytes, int digits, const QFontMetricsF& metrics, double width)
{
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
        const qsizetype middle = low + (high - low + 1) / 2;
        if (allFit(placeTiles(candidates, middle, size)))
            low = middle;
        else
            high = middle - 1;
    }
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
    invalidate();
}

void AnalyzeTreemap::step()
{
    const double seconds = double(m_clock.elapsed()) / 1000;
    m_progress = seconds >= springSeconds ? 1 : spring(seconds);
    if (m_progress >= 1 && seconds >= springSeconds) {
        m_ticker.stop();
        m_from.clear();
    }
    invalidate();
}

QRectF AnalyzeTreemap::shownSlot(qsizetype index) const
{
    const QRectF& target = m_tiles[index].slot;
    if (m_from.size() != m_tiles.size() || m_progress >= 1)
        return target;
    return lerp(m_from[index], target, m_progress);
}

// ---- Pointer ----

QString AnalyzeTreemap::tileAt(QPointF point) const
{
    for (qsizetype i = 0; i < m_tiles.size(); ++i) {
        const QRectF rect = tileRect(shownSlot(i));
        if (rect.contains(point) && roundedTile(rect).contains(point))
            return m_tiles[i].node.path;  // empty for the tile of the rest, which is not a child
    }
    return {};
}

void AnalyzeTreemap::pointAt(const QString& path)
{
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

// Each symbol is drawn once per pixel size (and once large for the textures), then reused by
// every tile: a folder can have thousands of children.
const QImage& AnalyzeTreemap::glyph(const QString& name, int pixels) const
{
    const QString key = name + QLatin1Char('@') + QString::number(pixels);
    auto it = m_glyphs.find(key);
    if (it == m_glyphs.end())
        it = m_glyphs.insert(key, SymbolCatalogue::render(name, QSize(pixels, pixels), 600, Qt::white));
    return *it;
}

void AnalyzeTreemap::drawSymbol(QPainter& painter, const QString& name, const QRectF& box) const
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QImage image = glyph(name, std::max(1, int(std::lround(box.height() * ratio))));
    if (image.isNull())
        return;
    image.setDevicePixelRatio(ratio);
    painter.drawImage(box.topLeft(), image);
}

void AnalyzeTreemap::draw(QPainter& painter, QSizeF) const
{
    for (qsizetype i = 0; i < m_tiles.size(); ++i)
        drawTile(painter, m_tiles[i], shownSlot(i), false, false);
}

void AnalyzeTreemap::paint(QPainter* painter)
{
    CachedPaintedItem::paint(painter);
    if (!m_page)
        return;
    for (qsizetype i = 0; i < m_tiles.size(); ++i) {
        const Tile& tile = m_tiles[i];
        const double lit = m_hoverFade.weight(tile.node.path);
        const double chosen = m_selectionFade.weight(tile.node.path);
        if (lit <= 0 && chosen <= 0)
            continue;
        painter->save();
        if (lit > 0) {
            painter->setOpacity(lit);
            drawShadow(*painter, tile, shownSlot(i));
        }
        painter->setOpacity(std::max(lit, chosen));
        drawTile(*painter, tile, shownSlot(i), true, chosen > 0);
        painter->restore();
    }
}

void AnalyzeTreemap::drawShadow(QPainter& painter, const Tile& tile, QRectF slot) const
{
    constexpr double blur = 14;
    const QRectF rect = tileRect(slot);
    if (rect.isEmpty())
        return;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QRectF area = rect.adjusted(-blur, -blur, blur, blur);
    const QPainterPath shape = roundedTile(rect.translated(-area.topLeft()));
    QImage shadow = AlphaBlur::blurredPath(shape, (area.size() * ratio).toSize(), ratio, blur);
    QPainter tint(&shadow);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    QColor colour = ThemeTokens::zestColor(tile.node.name);
    colour.setAlphaF(0.5f);
    tint.fillRect(QRectF(QPointF(0, 0), area.size()), colour);
    tint.end();
    painter.drawImage(area.topLeft() + QPointF(0, 4), shadow);
}

void AnalyzeTreemap::drawTile(QPainter& painter, const Tile& tile, QRectF slot, bool lit, bool selected) const
{
    const QRectF rect = tileRect(slot);
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const Label label = labelFor(slot.size());
    const QString symbol = tile.node.isDirectory ? QStringLiteral("folder.fill") : QStringLiteral("doc.fill");
    const QPainterPath shape = roundedTile(rect);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, ThemeTokens::zestColor(tile.node.name));
    QLinearGradient sheen(rect.topLeft(), rect.bottomRight());
    QColor shade(Qt::black);
    shade.setAlphaF(m_dark ? 0.28f : 0.10f);
    sheen.setColorAt(0, white(m_dark ? 0.14 : 0.28));
    sheen.setColorAt(1, shade);
    painter.fillPath(shape, sheen);
    painter.setClipPath(shape, Qt::IntersectClip);

    painter.save();
    painter.translate(rect.topLeft());
    TileTexture::paint(painter, rect.size(), glyph(symbol, textureGlyphPixels), label == Label::full ? 1.0 : 0.5);
    painter.restore();

    if (lit)
        painter.fillPath(shape, white(0.08));
    const double border = selected ? 1.5 : 1;
    painter.strokePath(roundedTile(rect, border / 2), QPen(white(selected ? 0.55 : 0.10), border));

    // The label: the symbol at the top-left, the texts at the bottom-left (or, when there is
    // little room, symbol and size in one line at the top-left).
    const double scale = labelScale(slot.size());
    painter.setPen(Qt::white);
    if (label == Label::compact) {
        constexpr double inset = 8;
        const QFont font = fontAt(m_rounded, 11 * scale, painter.device());
        const QFontMetricsF metrics(font);
        const double line = std::max(11.0, metrics.height());
        drawSymbol(painter, symbol, QRectF(rect.left() + inset, rect.top() + inset + (line - 11) / 2, 11, 11));
        painter.setFont(font);
        const double top = rect.top() + inset + (line - metrics.height()) / 2;
        const double left = rect.left() + inset + 11 + 6;
        painter.drawText(QPointF(left, top + metrics.ascent()), fittedSize(tile.node.bytes, 0, metrics, rect.right() - inset - left));
    } else {
        const bool full = label == Label::full;
        const double inset = full ? 14 : 10;
        const double symbolSize = (full ? 18 : 14) * scale;
        drawSymbol(painter, symbol, QRectF(rect.left() + inset, rect.top() + inset, symbolSize, symbolSize));
        const double width = rect.width() - 2 * inset;
        QFont sizeFont = fontAt(m_rounded, (full ? 18 : 13) * scale, painter.device());
        sizeFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
        const QFontMetricsF sizeMetrics(sizeFont);
        const double sizeBaseline = rect.bottom() - inset - sizeMetrics.descent();
        painter.setFont(sizeFont);
        painter.drawText(QPointF(rect.left() + inset, sizeBaseline), fittedSize(tile.node.bytes, full ? 1 : 0, sizeMetrics, width));
        if (full) {
            const QFont nameFont = fontAt(m_font, 13 * scale, painter.device());
            const QFontMetricsF nameMetrics(nameFont);
            const double nameBaseline = sizeBaseline - sizeMetrics.ascent() - gap - nameMetrics.descent();
            painter.setFont(nameFont);
            painter.drawText(QPointF(rect.left() + inset, nameBaseline), nameMetrics.elidedText(tile.node.name, Qt::ElideMiddle, width));
        }
    }
    painter.restore();
}
