/*
 * Collects previews for a list of URLs and shows one of them at a time in a window that is created
 * on first use and then reused. Once QML has completed the object, QuickLookService calls show(),
 * which replaces the items, resets the index and emits changed(). The property getters go through
 * current(), so that one signal refreshes them together.
 */
#include "Preview/PreviewPanel.h"

#include "Formatters/Formatters.h"
#include "Platform/QuickLookService.h"

#include <QQmlEngine>

PreviewPanel::PreviewPanel(QObject* parent) : QObject(parent) {}

PreviewPanel::~PreviewPanel()
{
    // The presenter captures this object, so it has to be cleared before the object goes away.
    QuickLookService::setPresenter({});
    delete m_window;
}

void PreviewPanel::componentComplete()
{
    QuickLookService::setPresenter([this](const QList<QUrl>& urls) { show(urls); });
}

void PreviewPanel::show(const QList<QUrl>& urls)
{
    QList<FilePreview> items;
    for (const QUrl& url : urls) {
        if (auto preview = FilePreview::of(url.toLocalFile()))
            items.append(std::move(*preview));
    }
    // With nothing to preview, the earlier items and window stay as they were.
    if (items.isEmpty())
        return;
    m_items = std::move(items);
    m_index = 0;
    Q_EMIT changed();
    if (!m_window) {
        QQmlEngine* engine = qmlEngine(this);
        if (!engine)
            return;
        m_window = new QQuickView(engine, nullptr);
        m_window->setFlag(Qt::Dialog);
        m_window->setResizeMode(QQuickView::SizeRootObjectToView);
        m_window->setMinimumSize(QSize(320, 240));
        // Initial properties have to be set before setSource(), which creates the root object.
        m_window->setInitialProperties({{QStringLiteral("panel"), QVariant::fromValue<QObject*>(this)}});
        m_window->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Brimlet/PreviewContent.qml")));
    }
    m_window->setTitle(name());
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

void PreviewPanel::setIndex(int index)
{
    if (index < 0 || index >= count() || index == m_index)
        return;
    m_index = index;
    Q_EMIT changed();
    if (m_window)
        m_window->setTitle(name());
}

void PreviewPanel::close()
{
    if (m_window)
        m_window->close();
}

// The index is valid whenever the list is not empty: show() resets it to 0 and setIndex() rejects
// values out of range. The pointer holds until show() replaces the list.
const FilePreview* PreviewPanel::current() const { return m_items.isEmpty() ? nullptr : &m_items[m_index]; }

QString PreviewPanel::name() const { return current() ? current()->name : QString(); }

QString PreviewPanel::kind() const
{
    if (!current())
        return QStringLiteral("other");
    switch (current()->kind) {
    case FilePreview::Kind::image: return QStringLiteral("image");
    case FilePreview::Kind::text: return QStringLiteral("text");
    case FilePreview::Kind::other: break;
    }
    return QStringLiteral("other");
}

QString PreviewPanel::details() const
{
    const FilePreview* item = current();
    if (!item)
        return {};
    QStringList parts{item->kindDescription, Formatters::bytes(item->sizeBytes)};
    if (item->modified)
        parts.append(Formatters::date(*item->modified));
    // Empty parts would leave a stray separator in the line.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" \u00b7 "));
}

QString PreviewPanel::textHead() const { return current() ? current()->textHead : QString(); }

QUrl PreviewPanel::imageSource() const
{
    const FilePreview* item = current();
    return item && item->kind == FilePreview::Kind::image ? QUrl::fromLocalFile(item->path) : QUrl();
}
