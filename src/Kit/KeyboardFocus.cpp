/*
 * Sees input through an event filter on the application object, so presses count whichever object
 * they are meant for, and announces only real changes of the flag.
 */
#include "Kit/KeyboardFocus.h"

#include <QCoreApplication>
#include <QEvent>

KeyboardFocus::KeyboardFocus(QObject* parent) : QObject(parent)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: setVisible(true); break;
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::TabletPress: setVisible(false); break;
    default: break;
    }
    // The base implementation returns false, so watching an event never consumes it.
    return QObject::eventFilter(watched, event);
}

void KeyboardFocus::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    Q_EMIT visibleChanged();
}
