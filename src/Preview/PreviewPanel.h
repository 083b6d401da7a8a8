#pragma once

#include "Platform/FilePreview.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickView>
#include <QUrl>
#include <qqmlintegration.h>


// The preview window of the main window's engine: once placed in the view tree it takes the
// previews that QuickLookService hands out and shows them one at a time in a window of its own
// (PreviewContent.qml).
class PreviewPanel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    Q_PROPERTY(QString details READ details NOTIFY changed)
    Q_PROPERTY(QString textHead READ textHead NOTIFY changed)
    Q_PROPERTY(QUrl imageSource READ imageSource NOTIFY changed)

public:
    explicit PreviewPanel(QObject* parent = nullptr);
    ~PreviewPanel() override;

    void classBegin() override {}
    void componentComplete() override;

    // Shows the files that exist, the first one in front.
    void show(const QList<QUrl>& urls);

    int count() const { return static_cast<int>(m_items.size()); }
    int index() const { return m_index; }
    void setIndex(int index);
    QString name() const;
    QString kind() const;  // "image", "text" or "other"
    QString details() const;  // kind, size and date on one line
    QString textHead() const;
    QUrl imageSource() const;

    Q_INVOKABLE void close();
    QQuickView* window() const { return m_window; }

Q_SIGNALS:
    void changed();

private:
    const FilePreview* current() const;

    QList<FilePreview> m_items;
    int m_index = 0;
    QPointer<QQuickView> m_window;
};
