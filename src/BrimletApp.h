#pragma once

#include "AppDelegate.h"
#include "Platform/CrashReporter.h"
#include "StartupTask.h"
#include "Shell/MenuCommands.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>

class AppState;
class MenuBarModel;
class TrayIcon;

// The application: the one store, the delegate, the crash reporter decision and the launch
// line; the windows ("main", the tray panel, "shortcuts", About and the update check), each
// rebuilt when the UI language changes; the start-up task of every main window.
class BrimletApp : public QObject {
    Q_OBJECT

public:
    struct Options {
        std::function<std::unique_ptr<AppState>()> makeState;  // the live store when empty
        std::function<StartupTask::Steps(AppState&)> startupSteps = StartupTask::live;
        QString crashEndpoint = QStringLiteral(BRIMLET_CRASH_ENDPOINT);
        bool tray = true;  // only where a QApplication runs and the session has a tray
    };

    BrimletApp();
    explicit BrimletApp(Options options);
    ~BrimletApp() override;

    // Opens the first main window and the tray icon.
    void launch();

    AppState& appState() { return *m_appState; }
    AppDelegate& delegate() { return m_delegate; }
    MenuCommands& commands() { return *m_commands; }
    const CrashReporter& crashReporter() const { return m_crashReporter; }
    QQmlEngine& engine() { return m_engine; }

    QQuickWindow* mainWindow() const { return m_mainWindow; }
    QQuickWindow* shortcutsWindow() const { return m_shortcutsWindow; }
    QQuickWindow* aboutWindow() const { return m_aboutWindow; }
    QQuickWindow* updateWindow() const { return m_updateWindow; }
    QQuickWindow* menuBarPanel() const { return m_menuBarPanel; }
    MenuBarModel& menuBarModel() { return *m_menuBarModel; }

    // The main window, brought forward, or a new one (which runs the start-up task).
    QQuickWindow* openMainWindow();
    void showShortcutsWindow();
    void showAboutPanel();
    void showUpdateWindow();
    // The menu-bar panel: by the tray icon, or as a window of its own where there is no tray.
    void showMenuBarCleaner();
    // A later launch's message: its URLs, or a plain reopen when there are none.
    void handleMessage(const QList<QUrl>& urls);

private Q_SLOTS:
    // The panel's ways to the main window: back to the regular application, with a main window.
    void openFromPanel();

private:
    QQuickWindow* createWindow(const QString& type, QVariantMap properties = {});
    QQuickWindow* createMenuBarPanel();
    QQuickWindow* showSingleWindow(QPointer<QQuickWindow>& slot, const QString& type);
    void perform(MenuCommands::Action action);
    void startQuickSweep();
    void applyLanguage();
    void activate();
    void setUpTray();

    QQmlEngine m_engine;
    std::unique_ptr<AppState> m_appState;
    AppDelegate m_delegate;
    CrashReporter m_crashReporter;
    std::unique_ptr<MenuCommands> m_commands;
    std::function<StartupTask::Steps(AppState&)> m_startupSteps;
    bool m_wantsTray;
    QString m_language;
    std::unique_ptr<MenuBarModel> m_menuBarModel;
    QPointer<QQuickWindow> m_mainWindow;
    QPointer<QQuickWindow> m_shortcutsWindow;
    QPointer<QQuickWindow> m_aboutWindow;
    QPointer<QQuickWindow> m_updateWindow;
    QPointer<QQuickWindow> m_menuBarPanel;
    std::unique_ptr<TrayIcon> m_tray;
};
