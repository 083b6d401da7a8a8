/*
 * Draws a provider's mark into a Qt Quick item. The setters store a value, emit its signal and
 * request a repaint; paint() then turns the raw provider string into an enum value and draws
 * nothing if that fails. It prefers the logo from image(), which keeps parsed SVG renderers in a
 * process-wide map, and falls back to a tinted symbol from SymbolCatalogue.
 */
#include "Icon/ProviderIcon.h"

#include "Icon/SymbolCatalogue.h"
#include "Platform/Paths.h"
#include "Services/AI/AIProviders.h"
#include "Kit/AssignIfChanged.h"

#include <QFileInfo>
#include <QPainter>
#include <QQuickWindow>
#include <QSvgRenderer>
#include <cmath>
#include <map>
#include <mutex>

namespace {

// One lock for the cache and for drawing its renderers, which windows may share.
std::mutex& cacheLock()
{
    static std::mutex lock;
    return lock;
}

std::map<QString, std::shared_ptr<QSvgRenderer>>& cache()
{
    static std::map<QString, std::shared_ptr<QSvgRenderer>> logos;
    return logos;
}

constexpr int kSemibold = 600;

}  // namespace

ProviderIcon::ProviderIcon(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setImplicitSize(m_edge, m_edge);
}

void ProviderIcon::setProvider(const QString& provider)
{
    if (!assignIfChanged(m_provider, provider))
        return;
    Q_EMIT providerChanged();
    update();
}

void ProviderIcon::setEdge(qreal edge)
{
    if (!assignIfChanged(m_edge, edge))
        return;
    Q_EMIT edgeChanged();
    setImplicitSize(edge, edge);
    update();
}

void ProviderIcon::setColor(const QColor& color)
{
    if (!assignIfChanged(m_color, color))
        return;
    Q_EMIT colorChanged();
    update();
}

std::shared_ptr<QSvgRenderer> ProviderIcon::image(AIProviderID provider)
{
    const QString key = rawValue(provider);
    // The guard is released on return, and paint() locks again for drawing. The mutex is not
    // recursive, so calling this function while holding it would deadlock.
    std::lock_guard guard(cacheLock());
    if (const auto it = cache().find(key); it != cache().end())
        return it->second;
    const QString path = Paths::resources() + QLatin1Char('/') + key + QStringLiteral(".svg");
    if (!QFileInfo(path).isFile())
        return nullptr;
    auto renderer = std::make_shared<QSvgRenderer>(path);
    // An empty default size would leave logoRect() no aspect ratio to keep, so such a file counts
    // as having no logo.
    if (!renderer->isValid() || renderer->defaultSize().isEmpty())
        return nullptr;
    renderer->setAspectRatioMode(Qt::KeepAspectRatio);
    cache()[key] = renderer;
    return renderer;
}

QRectF ProviderIcon::logoRect(const QSizeF& logoSize, qreal side)
{
    // A 200 x 100 logo in a side of 22 becomes 22 x 11, placed at (0, 5.5).
    const QSizeF fitted = logoSize.scaled(side, side, Qt::KeepAspectRatio);
    return {(side - fitted.width()) / 2, (side - fitted.height()) / 2, fitted.width(), fitted.height()};
}

void ProviderIcon::paint(QPainter* painter)
{
    const auto provider = enumFromRaw<AIProviderID>(m_provider);
    if (!provider)
        return;
    const qreal side = std::min({m_edge, width(), height()});
    const QPointF origin((width() - side) / 2, (height() - side) / 2);
    if (const auto logo = image(*provider)) {
        std::lock_guard guard(cacheLock());
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        logo->render(painter, logoRect(logo->defaultSize(), side).translated(origin));
        return;
    }
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const qreal symbolSide = side * 0.75;
    // Rasterised in device pixels to stay sharp: a side of 22 gives 16.5, which at ratio 2 is 33
    // pixels. Setting the ratio on the image makes it cover 16.5 units again, inset by 2.75.
    const int pixels = static_cast<int>(std::lround(symbolSide * ratio));
    QImage symbol = SymbolCatalogue::render(AIProviders::symbol(*provider), QSize(pixels, pixels), kSemibold, m_color);
    if (symbol.isNull())
        return;
    symbol.setDevicePixelRatio(ratio);
    painter->drawImage(origin + QPointF((side - symbolSide) / 2, (side - symbolSide) / 2), symbol);
}
