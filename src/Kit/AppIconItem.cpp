/*
 * Shows an application's icon in a painted item. Setting the path, or completing the component,
 * starts load(), which asks the shared cache; the answer reaches show(), which swaps the image and
 * invalidates the cached painting, and draw() fits it into the area.
 */
#include "Kit/AppIconItem.h"

#include "Kit/AppIconCache.h"

#include <QIcon>
#include <QPainter>
#include <QTextBoundaryFinder>

AppIconItem::AppIconItem(QQuickItem* parent) : CachedPaintedItem(parent) {}

void AppIconItem::setPath(const QString& path)
{
    if (m_path == path)
        return;
    m_path = path;
    Q_EMIT pathChanged();
    // Until the component is complete the name may not be set yet, so the first lookup waits for
    // componentComplete().
    if (isComponentComplete())
        load();
}

void AppIconItem::setName(const QString& name)
{
    if (m_name == name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
}

QString AppIconItem::firstCharacter(const QString& text)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    // Grapheme boundaries keep a letter and its combining accent together; empty text has no next
    // boundary and gives an empty string.
    const qsizetype end = graphemes.toNextBoundary();
    return end <= 0 ? QString() : text.left(end);
}

void AppIconItem::componentComplete()
{
    CachedPaintedItem::componentComplete();
    load();
}

void AppIconItem::load()
{
    if (m_path.isEmpty()) {
        show({});
        return;
    }
    const QString key = AppIconCache::keyOf(m_path);
    AppIconCache::shared().load({m_path, m_name, QIcon::themeName()}, this, [this, key](const QImage& icon) {
        // The path may have changed during the lookup. Keys are compared, so another spelling of
        // the same path still accepts the icon.
        if (AppIconCache::keyOf(m_path) == key)
            show(icon);
    });
}

void AppIconItem::show(const QImage& icon)
{
    const bool wasLoaded = loaded();
    // Copies of one image share a cache key, so showing the same icon again costs no repaint.
    if (icon.cacheKey() == m_icon.cacheKey())
        return;
    m_icon = icon;
    invalidate();
    if (wasLoaded != loaded())
        Q_EMIT loadedChanged();
}

void AppIconItem::draw(QPainter& painter, QSizeF area) const
{
    if (m_icon.isNull())
        return;
    QSizeF fitted = QSizeF(m_icon.size()).scaled(area, Qt::KeepAspectRatio);
    const QRectF target(QPointF((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_icon);
}
