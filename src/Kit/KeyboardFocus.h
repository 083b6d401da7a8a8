#pragma once

#include <QObject>
#include <qqmlintegration.h>

// Whether focus rings show: the keyboard was used last. A key press turns them on, a press of the
// pointer or a touch turns them off, so a click never leaves a ring behind while Tab always
// shows where the focus went.
class KeyboardFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)

public:
    explicit KeyboardFocus(QObject* parent = nullptr);

    bool visible() const { return m_visible; }

Q_SIGNALS:
    void visibleChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setVisible(bool visible);

    bool m_visible = false;
};
