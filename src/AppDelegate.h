#pragma once

#include "Platform/Updater.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QWindow;

// The application's delegate: keeps the program running when the last window closes (it then
// lives on in the tray), brings it back on reopen, builds the tray menu and turns the tray
// menu's actions and open-URL events into in-process notifications. It never holds the store.
class AppDelegate : public QObject {
    Q_OBJECT
    Q_PROPERTY(ActivationPolicy activationPolicy READ activationPolicy NOTIFY activationPolicyChanged)

public:
    // Regular: windows and menus; accessory: the tray icon only.
    enum class ActivationPolicy { regular, accessory };
    Q_ENUM(ActivationPolicy)

    enum class DockAction { runQuickSweep, openSettings, showMenuBarCleaner };
    // One entry of the tray menu; no action means a separator.
    struct DockMenuItem {
        QString title;
        std::optional<DockAction> action;
        bool operator==(const DockMenuItem&) const = default;
    };

    explicit AppDelegate(QObject* parent = nullptr);

    Updater* updaterController() { return &m_updaterController; }
    ActivationPolicy activationPolicy() const { return m_policy; }

    void applicationDidFinishLaunching();
    // Quitting: the engine and every other child end now, so no worker keeps the exit waiting
    // for a hung one's time-out, and nothing new is launched.
    void applicationWillTerminate();
    bool applicationShouldTerminateAfterLastWindowClosed() const { return false; }
    // True: the standard reopening follows (a main window opens when none is visible).
    bool applicationShouldHandleReopen(bool hasVisibleWindows);
    // Built anew each time, in the UI language.
    QList<DockMenuItem> applicationDockMenu() const;
    void perform(DockAction action);
    void runQuickSweep();
    void openSettings();
    void showMenuBarCleaner();
    // The URLs of an open event, posted one by one in their order.
    void applicationOpenUrls(const QList<QUrl>& urls);
    // The menu-bar panel's open button: back to the regular application.
    void restoreRegularPolicy();
    // Whether a tray icon keeps the program reachable once its last window closed. Without one,
    // closing the last window quits: nothing would show that it still runs.
    void setTrayHost(bool present) { m_trayHost = present; }

    // Whether a window keeps the regular application: visible, not a panel, with content and
    // able to be a main window.
    static bool countsAsMainWindow(const QWindow* window);

Q_SIGNALS:
    void activationPolicyChanged();
    // Bring the program's windows to the front, over other applications.
    void activateRequested();
    // The last window closed with no tray to continue in.
    void quitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void windowWillClose(QWindow* window);
    void checkRemainingWindows(QPointer<QWindow> closing);
    void setActivationPolicy(ActivationPolicy policy);

    Updater m_updaterController;
    ActivationPolicy m_policy = ActivationPolicy::regular;
    bool m_trayHost = true;
};
