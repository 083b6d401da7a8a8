/*
 * Ties a window's geometry to a stored frame. Both a new name and a new scene lead to adopt(),
 * which restores the frame if this window has not yet taken the name, then listens for moves and
 * resizes. Those start a timer, and its timeout writes the frame through saveNow().
 */
#include "Shell/WindowAccessor.h"

#include "Platform/FrameAutosave.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>

namespace {

// The window's own record of the name it took, so a second accessor (or a rebuilt content)
// does not restore the frame again.
constexpr char nameProperty[] = "brimletAutosaveName";

QList<QRect> screenAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

}  // namespace

WindowAccessor::WindowAccessor(QQuickItem* parent) : QQuickItem(parent)
{
    // Moves and resizes come in bursts; the defaults file is rewritten once they settle.
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(400);
    connect(&m_saveTimer, &QTimer::timeout, this, &WindowAccessor::saveNow);
}

WindowAccessor::~WindowAccessor()
{
    // A move made less than 400 ms ago is still waiting for the timer and would be lost with it.
    if (m_saveTimer.isActive())
        saveNow();
}

void WindowAccessor::setAutosaveName(const QString& name)
{
    if (name == m_autosaveName)
        return;
    m_autosaveName = name;
    Q_EMIT autosaveNameChanged();
    adopt(window());
}

void WindowAccessor::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange)
        adopt(data.window);
}

void WindowAccessor::adopt(QQuickWindow* window)
{
    // adopt() can run again for the same window when the name changes, so the old connections go
    // first or they would double up.
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (!m_window || m_autosaveName.isEmpty())
        return;
    if (m_window->property(nameProperty).toString() != m_autosaveName) {
        // The name is recorded even when no frame was saved. Restoring comes before the
        // connections below, so signals sent during setGeometry start no save.
        m_window->setProperty(nameProperty, m_autosaveName);
        if (const auto frame = FrameAutosave::saved(m_autosaveName))
            m_window->setGeometry(FrameAutosave::placed(*frame, m_window->minimumSize(), screenAreas()));
    }
    // start() restarts a running timer: moves at 0, 100 and 300 ms give one save, at 700 ms.
    const auto later = [this] { m_saveTimer.start(); };
    connect(m_window, &QWindow::xChanged, this, later);
    connect(m_window, &QWindow::yChanged, this, later);
    connect(m_window, &QWindow::widthChanged, this, later);
    connect(m_window, &QWindow::heightChanged, this, later);
}

void WindowAccessor::saveNow()
{
    m_saveTimer.stop();
    if (m_window && !m_autosaveName.isEmpty() && m_window->isVisible())
        FrameAutosave::save(m_autosaveName, m_window->geometry());
}
