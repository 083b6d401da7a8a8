#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTimer>
#include <qqmlintegration.h>


// Gives the window that hosts it a frame autosave name: the window's last frame under that name
// is put back once, and later moves and resizes are saved under it.
class WindowAccessor : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString autosaveName READ autosaveName WRITE setAutosaveName NOTIFY autosaveNameChanged)

public:
    explicit WindowAccessor(QQuickItem* parent = nullptr);
    ~WindowAccessor() override;

    QString autosaveName() const { return m_autosaveName; }
    void setAutosaveName(const QString& name);

Q_SIGNALS:
    void autosaveNameChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void adopt(QQuickWindow* window);
    void saveNow();

    QString m_autosaveName;
    QPointer<QQuickWindow> m_window;
    QTimer m_saveTimer;
};
