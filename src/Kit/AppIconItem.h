#pragma once

#include "Kit/Paint/CachedPaintedItem.h"

#include <QImage>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The real icon of a bundle or file, fitted into the item with its aspect kept; nothing while
// there is none. Asks the process-wide icon cache whenever `path` changes; a new path keeps the
// icon shown until its own lookup ends, and a result for a path no longer shown is dropped.
class AppIconItem : public CachedPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    // The first character of `name` as the user sees it, for the tile shown meanwhile.
    Q_PROPERTY(QString letter READ letter NOTIFY nameChanged)
public:
    explicit AppIconItem(QQuickItem* parent = nullptr);

    QString path() const { return m_path; }
    void setPath(const QString& path);
    QString name() const { return m_name; }
    void setName(const QString& name);
    bool loaded() const { return !m_icon.isNull(); }
    QString letter() const { return firstCharacter(m_name); }
    static QString firstCharacter(const QString& text);
    const QImage& icon() const { return m_icon; }

Q_SIGNALS:
    void pathChanged();
    void nameChanged();
    void loadedChanged();

protected:
    void componentComplete() override;
    void draw(QPainter& painter, QSizeF area) const override;

private:
    void load();
    void show(const QImage& icon);

    QString m_path;
    QString m_name;
    QImage m_icon;
};
