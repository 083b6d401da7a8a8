/*
 * Decides what becomes of the application when its windows close, when it is reopened and when the
 * tray menu is used. Close events reach an application-wide filter, which queues a check of the
 * windows that remain; with none left, the check either asks to quit or switches the policy to
 * accessory. Reopening without a visible window goes the other way, back to regular, followed by a
 * request to activate. Sweep, settings and URL requests leave as notifications, so their handlers
 * need no link to this class.
 */
#include "AppDelegate.h"

#include "Models/L10n.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Subprocess.h"
#include "Services/AppLog.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace {

// Panels: the tray popup, the About and update windows and other dialogs; none of them can
// be the main window.
bool isPanel(const QWindow* window)
{
    switch (window->type()) {
    case Qt::Dialog:
    case Qt::Popup:
    case Qt::Tool:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Drawer:
    case Qt::Sheet:
        return true;
    default:
        return false;
    }
}

// A window that shows something of ours: a Qt Quick window or any other that has been given a
// surface; bare helper windows of the platform are left out.
bool hasContent(const QWindow* window) { return window->inherits("QQuickWindow") || window->handle(); }

}  // namespace

AppDelegate::AppDelegate(QObject* parent) : QObject(parent)
{
    m_updaterController.start();
    m_updaterController.makeShared();
}

// Until this has run no close event is seen here, so the check for remaining windows never starts.
void AppDelegate::applicationDidFinishLaunching() { QGuiApplication::instance()->installEventFilter(this); }

bool AppDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && watched->isWindowType())
        windowWillClose(static_cast<QWindow*>(watched));
    // The base filter returns false, so the close event still goes on to its window.
    return QObject::eventFilter(watched, event);
}

bool AppDelegate::countsAsMainWindow(const QWindow* window)
{
    return window && window->isVisible() && !isPanel(window) && hasContent(window);
}

void AppDelegate::windowWillClose(QWindow* window)
{
    // Closing a panel or a bare helper window starts no check, so dismissing a dialog while the
    // program sits in the tray changes nothing.
    if (!window || isPanel(window) || !hasContent(window))
        return;
    // After the close has finished, so the closing window is hidden by then.
    QTimer::singleShot(0, this, [this, closing = QPointer<QWindow>(window)] { checkRemainingWindows(closing); });
}

void AppDelegate::checkRemainingWindows(QPointer<QWindow> closing)
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    // The closing window is passed over even if it still reports itself visible. If it has been
    // deleted meanwhile, the pointer is null and matches nothing in the list.
    for (const QWindow* window : windows) {
        if (window != closing.data() && countsAsMainWindow(window))
            return;
    }
    if (!m_trayHost) {
        AppLog::info(QStringLiteral("app"), QStringLiteral("last window closed with no tray — quitting"));
        Q_EMIT quitRequested();
        return;
    }
    // Already continuing in the tray: leaving here keeps the log to one line for each switch.
    if (m_policy == ActivationPolicy::accessory)
        return;
    setActivationPolicy(ActivationPolicy::accessory);
    AppLog::info(QStringLiteral("app"), QStringLiteral("last window closed — continuing in the menu bar"));
}

bool AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows)
{
    if (hasVisibleWindows)
        return true;
    restoreRegularPolicy();
    return true;
}

void AppDelegate::applicationWillTerminate()
{
    AppLog::info(QStringLiteral("app"), QStringLiteral("quitting"));
    Subprocess::stopAll();
}

void AppDelegate::restoreRegularPolicy()
{
    // The policy changes first, so whoever handles activateRequested() already finds the regular
    // one.
    setActivationPolicy(ActivationPolicy::regular);
    Q_EMIT activateRequested();
}

QList<AppDelegate::DockMenuItem> AppDelegate::applicationDockMenu() const
{
    return {
        {L10n::tr("Run Quick Sweep"), DockAction::runQuickSweep},
        {L10n::tr("Open Settings…"), DockAction::openSettings},
        {QString(), std::nullopt},
        {L10n::tr("Show Menu Bar Cleaner"), DockAction::showMenuBarCleaner},
    };
}

void AppDelegate::perform(DockAction action)
{
    switch (action) {
    case DockAction::runQuickSweep: runQuickSweep(); break;
    case DockAction::openSettings: openSettings(); break;
    case DockAction::showMenuBarCleaner: showMenuBarCleaner(); break;
    }
}

void AppDelegate::runQuickSweep()
{
    NotificationCenter::defaultCenter().post(NotificationName::runQuickSweep);
    Q_EMIT activateRequested();
}

void AppDelegate::openSettings()
{
    NotificationCenter::defaultCenter().post(NotificationName::openSettings);
    Q_EMIT activateRequested();
}

void AppDelegate::showMenuBarCleaner() { Q_EMIT activateRequested(); }

void AppDelegate::applicationOpenUrls(const QList<QUrl>& urls)
{
    for (const QUrl& url : urls)
        NotificationCenter::defaultCenter().post(NotificationName::handleURL, url);
}

void AppDelegate::setActivationPolicy(ActivationPolicy policy)
{
    // Listeners hear of real changes only; setting the current policy again emits nothing.
    if (m_policy == policy)
        return;
    m_policy = policy;
    Q_EMIT activationPolicyChanged();
}
