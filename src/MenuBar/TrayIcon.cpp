/*
 * Ties a system tray icon to a panel window and a context menu. A trigger click goes through
 * togglePanel(), which hides a visible panel or calls showPanel(); that gets the window from
 * panel(), places it and activates it. Losing that activation hides the panel and starts
 * m_sinceAutoHide, which togglePanel() reads at the next click.
 */
#include "MenuBar/TrayIcon.h"

#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWindow>
#include <algorithm>

bool TrayIcon::isAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

TrayIcon::TrayIcon(const QString& iconPath, QObject* parent)
    : QObject(parent), m_icon(std::make_unique<QSystemTrayIcon>(QIcon(iconPath))), m_menu(std::make_unique<QMenu>())
{
    m_icon->setToolTip(QStringLiteral("Brimlet"));
    m_icon->setContextMenu(m_menu.get());
    connect(m_menu.get(), &QMenu::aboutToShow, this, [this] {
        m_menu->clear();
        if (m_builder)
            m_builder(*m_menu);
    });
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            togglePanel();
    });
    m_icon->show();
}

// Defaulted here, where QMenu and QSystemTrayIcon are complete types, as unique_ptr needs to
// delete them.
TrayIcon::~TrayIcon() = default;

void TrayIcon::setPanel(std::function<QWindow*()> make) { m_makePanel = std::move(make); }

QWindow* TrayIcon::panel()
{
    // The window is made once and kept; a factory that returned null is asked again next time.
    if (m_panel || !m_makePanel)
        return m_panel;
    QWindow* panel = m_makePanel();
    if (!panel)
        return nullptr;
    m_panel = panel;
    connect(panel, &QWindow::activeChanged, this, [this, panel] {
        // A panel that is already hidden is skipped, so its loss of focus does not start the
        // timer.
        if (panel->isActive() || !panel->isVisible())
            return;
        panel->hide();
        m_sinceAutoHide.start();
    });
    return panel;
}

void TrayIcon::setMenuBuilder(std::function<void(QMenu&)> builder)
{
    m_builder = std::move(builder);
    // Some trays read the menu once, before it is ever opened.
    m_menu->clear();
    m_builder(*m_menu);
}

void TrayIcon::togglePanel()
{
    if (m_panel && m_panel->isVisible()) {
        m_panel->hide();
        return;
    }
    // Clicking the icon can take the focus and hide the panel before this runs; within 300 ms the
    // click counts as that close.
    if (m_sinceAutoHide.isValid() && m_sinceAutoHide.elapsed() < 300)
        return;
    showPanel();
}

void TrayIcon::showPanel()
{
    QWindow* shown = panel();
    if (!shown)
        return;
    const QPoint pointer = QCursor::pos();
    const QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    shown->setPosition(panelPosition(m_icon->geometry(), shown->size(), screen->availableGeometry(), pointer));
    shown->show();
    shown->requestActivate();
}

QPoint TrayIcon::panelPosition(const QRect& iconGeometry, const QSize& panelSize, const QRect& screen, const QPoint& pointer)
{
    const QRect anchor = iconGeometry.isValid() ? iconGeometry : QRect(pointer, QSize(1, 1));
    int x = anchor.x() + anchor.width() / 2 - panelSize.width() / 2;
    int y = anchor.bottom() + 1;
    // With an available area 1056 high, an icon at y 1056 and a panel 400 high, below does not
    // fit, so y becomes 656.
    if (y + panelSize.height() > screen.bottom() + 1)
        y = anchor.top() - panelSize.height();
    // The inner max keeps the upper bound from dropping under the lower one, which std::clamp
    // requires; a panel wider than the screen starts at its left edge.
    x = std::clamp(x, screen.left(), std::max(screen.left(), screen.right() + 1 - panelSize.width()));
    y = std::clamp(y, screen.top(), std::max(screen.top(), screen.bottom() + 1 - panelSize.height()));
    return {x, y};
}
