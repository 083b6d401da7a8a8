/*
 * Builds the store, the delegate and the menu commands and connects them, so that requests from
 * menus, tray, panel, updater and later launches end in a window being opened or raised. Windows
 * come from createWindow, which gives the QML the store, the commands and the language. Each is
 * held in a QPointer that turns null when its window is deleted, so an empty slot means the next
 * request builds a new one. After construction, launch sets up the tray, tells the delegate
 * whether there is one, and opens the main window.
 */
#include "BrimletApp.h"

#include "Async/QtTimers.h"
#include "Kit/Localizer.h"
#include "MenuBar/MenuBarModel.h"
#include "Models/L10n.h"
#include "Platform/BuildInfo.h"
#include "Platform/Defaults.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Paths.h"
#include "MenuBar/TrayIcon.h"
#include "Services/AppLog.h"
#include "State/AppState.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QQmlComponent>
#include <QScreen>
#include <QtQml/QQmlExtensionPlugin>

// Static QML plugins register only when something refers to them; without these lines the linker
// could drop the modules.
Q_IMPORT_QML_PLUGIN(BrimletPlugin)
Q_IMPORT_QML_PLUGIN(Brimlet_KitPlugin)

namespace {

const QString modulePath = QStringLiteral("qrc:/qt/qml/Brimlet/");

void centre(QWindow* window)
{
    // A window that has no screen yet uses the primary one; with no screen at all it stays where
    // it is.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // In an area of 1920 x 1040 at 0,0 the centre is 959,519, so a window of 800 x 600 goes to
    // 559,219.
    window->setPosition(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

}  // namespace

BrimletApp::BrimletApp() : BrimletApp(Options{}) {}

// Members are built in the order the header declares them: m_appState comes before m_language and
// m_menuBarModel, whose initialisers read it.
BrimletApp::BrimletApp(Options options)
    : m_appState(options.makeState ? options.makeState() : std::make_unique<AppState>()),
      m_startupSteps(std::move(options.startupSteps)),
      m_wantsTray(options.tray),
      m_language(m_appState->language()),
      m_menuBarModel(std::make_unique<MenuBarModel>(*m_appState, std::make_shared<SystemClock>(),
                                                    std::make_shared<QtTimers>()))
{
    m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QGuiApplication::setQuitOnLastWindowClosed(m_delegate.applicationShouldTerminateAfterLastWindowClosed());
    m_crashReporter.configure(*Defaults::standard(), options.crashEndpoint, BuildInfo::shortVersion());
    AppLog::info(QStringLiteral("app"), QStringLiteral("launched, version ") + BuildInfo::appVersion());

    Updater* updater = m_delegate.updaterController();
    // Made before the connections below, which take its pointer as their receiver.
    m_commands = std::make_unique<MenuCommands>(MenuCommands::Handlers{
        .perform = [this](MenuCommands::Action action) { perform(action); },
        .showPage = [this](Page page) { m_appState->setPage(page); },
        .scanning = [this] { return m_appState->scanning(); },
        .canCheckForUpdates = [updater] { return updater->canCheckForUpdates(); },
    });
    // Queued: the store hands a new language to the string catalogue only after notifying, and
    // the rebuilt windows and menus must read the new one.
    connect(m_appState.get(), &AppState::prefsChanged, this, &BrimletApp::applyLanguage, Qt::QueuedConnection);
    connect(m_appState.get(), &AppState::scanningChanged, m_commands.get(), &MenuCommands::refresh);
    connect(updater, &Updater::canCheckForUpdatesChanged, m_commands.get(), &MenuCommands::refresh);
    connect(updater, &Updater::checkShown, this, &BrimletApp::showUpdateWindow);
    connect(&m_delegate, &AppDelegate::activateRequested, this, &BrimletApp::activate);
    // Queued, because quit has no effect until the event loop runs; a request made earlier waits
    // for it.
    connect(&m_delegate, &AppDelegate::quitRequested, QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    connect(m_menuBarModel.get(), &MenuBarModel::openMainWindowRequested, this, &BrimletApp::openFromPanel);
    connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted, this, [this](const QString& name, const QVariant& object) {
        if (name == NotificationName::openWindow && object.toString() == QLatin1String("shortcuts"))
            showShortcutsWindow();
    });
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &m_delegate, &AppDelegate::applicationWillTerminate);
    // Last, so that a signal the delegate sends while it finishes launching already finds its
    // connection.
    m_delegate.applicationDidFinishLaunching();
}

// Deleting null does nothing, so slots without a window need no check. m_engine is declared first
// and is therefore destroyed after all the other members.
BrimletApp::~BrimletApp()
{
    // The windows go before the store they show.
    for (QQuickWindow* window : {m_mainWindow, m_shortcutsWindow, m_aboutWindow, m_updateWindow, m_menuBarPanel})
        delete window;
    // The tray holds callbacks that capture this object, so it goes while the other members are
    // still there.
    m_tray.reset();
}

void BrimletApp::launch()
{
    setUpTray();
    m_delegate.setTrayHost(m_tray != nullptr);
    openMainWindow();
}

// Returns a window without an owner, or null once the error is logged. The three common properties
// replace entries of the same name in `properties`. They are set between beginCreate and
// completeCreate, so bindings and completion handlers already see them.
QQuickWindow* BrimletApp::createWindow(const QString& type, QVariantMap properties)
{
    QQmlComponent component(&m_engine, QUrl(modulePath + type + QStringLiteral(".qml")));
    properties.insert(QStringLiteral("appState"), QVariant::fromValue<QObject*>(m_appState.get()));
    properties.insert(QStringLiteral("commands"), QVariant::fromValue<QObject*>(m_commands.get()));
    properties.insert(QStringLiteral("language"), m_language);
    // Step by step rather than createWithInitialProperties: on a component that did not load,
    // that dereferences a null pointer, and on a missing required property it returns null but
    // leaves the object it made behind.
    QObject* object = component.isReady() ? component.beginCreate(m_engine.rootContext()) : nullptr;
    if (object) {
        component.setInitialProperties(object, properties);
        component.completeCreate();
    }
    auto* window = qobject_cast<QQuickWindow*>(object);
    // An object can exist and still be unusable: its root may not be a window, or a required
    // property may be missing. It is then deleted here, and a null object passes through the
    // delete unharmed.
    if (!window || component.isError()) {
        AppLog::error(QStringLiteral("app"), QStringLiteral("cannot build the window ") + type + QStringLiteral(": ")
                                                 + component.errorString());
        delete object;
        return nullptr;
    }
    return window;
}

QQuickWindow* BrimletApp::openMainWindow()
{
    // An existing window only comes forward; the start-up steps do not run again for it.
    if (m_mainWindow) {
        m_mainWindow->show();
        m_mainWindow->raise();
        m_mainWindow->requestActivate();
        return m_mainWindow;
    }
    QQuickWindow* window = createWindow(QStringLiteral("MainWindow"));
    if (!window)
        return nullptr;
    m_mainWindow = window;
    // A closed main window is gone; the next one starts afresh and runs the start-up task again.
    connect(window, &QWindow::visibleChanged, window, [window](bool visible) {
        // Any hiding counts as closing. deleteLater waits until the signal has been handled, and
        // m_mainWindow turns null when the window is deleted.
        if (!visible)
            window->deleteLater();
    });
    window->show();
    StartupTask::run(m_startupSteps(*m_appState));
    return window;
}

// `slot` is a reference to one of the window members, so a new window is stored there. A hidden
// window stays in its slot and is shown again, not rebuilt; it is centred only when it is built.
QQuickWindow* BrimletApp::showSingleWindow(QPointer<QQuickWindow>& slot, const QString& type)
{
    if (!slot) {
        slot = createWindow(type);
        if (!slot)
            return nullptr;
        centre(slot);
    }
    slot->show();
    slot->raise();
    slot->requestActivate();
    return slot;
}

void BrimletApp::showShortcutsWindow() { showSingleWindow(m_shortcutsWindow, QStringLiteral("ShortcutsWindow")); }

void BrimletApp::showAboutPanel() { showSingleWindow(m_aboutWindow, QStringLiteral("AboutWindow")); }

void BrimletApp::showUpdateWindow()
{
    // Read before showSingleWindow fills the slot. Only a new window gets the connection below;
    // connecting at every showing would call finishCheck several times for one close.
    const bool fresh = !m_updateWindow;
    QQuickWindow* window = showSingleWindow(m_updateWindow, QStringLiteral("UpdateWindow"));
    if (!window) {
        // Without a window there is no closing to end the check, so it ends here.
        m_delegate.updaterController()->finishCheck();
        return;
    }
    if (fresh) {
        connect(window, &QWindow::visibleChanged, m_delegate.updaterController(), [this](bool visible) {
            if (!visible)
                m_delegate.updaterController()->finishCheck();
        });
    }
}

void BrimletApp::handleMessage(const QList<QUrl>& urls)
{
    if (!urls.isEmpty()) {
        m_delegate.applicationOpenUrls(urls);
        return;
    }
    const QWindowList windows = QGuiApplication::topLevelWindows();
    // A new main window needs both the delegate's consent and no visible window that counts as
    // one. Activation follows either way.
    const bool hasVisibleWindows = std::any_of(windows.begin(), windows.end(), AppDelegate::countsAsMainWindow);
    if (m_delegate.applicationShouldHandleReopen(hasVisibleWindows) && !hasVisibleWindows)
        openMainWindow();
    activate();
}

void BrimletApp::perform(MenuCommands::Action action)
{
    using Action = MenuCommands::Action;
    switch (action) {
    case Action::about: showAboutPanel(); break;
    case Action::checkForUpdates: m_delegate.updaterController()->checkForUpdates(); break;
    case Action::quit: QCoreApplication::quit(); break;
    case Action::runQuickSweep: startQuickSweep(); break;
    case Action::askAI: m_appState->setPage(Page::aiChat); break;
    case Action::showMenuBarCleaner: showMenuBarCleaner(); break;
    case Action::closeWindow:
        // focusWindow is null when none of the program's windows has the focus, and the action
        // then does nothing.
        if (QWindow* window = QGuiApplication::focusWindow())
            window->close();
        break;
    case Action::website: QDesktopServices::openUrl(HelpDestinations::website()); break;
    case Action::reportBug: QDesktopServices::openUrl(HelpDestinations::reportBug()); break;
    case Action::feedback: QDesktopServices::openUrl(HelpDestinations::feedback()); break;
    case Action::showPage: break;  // handled by the page handler
    }
}

void BrimletApp::startQuickSweep()
{
    m_appState->startScan();
}

// Called for every change of the preferences, so the comparison with m_language ends the call when
// some other setting changed. Open windows get the new language as a property, and windows built
// later take it from m_language.
void BrimletApp::applyLanguage()
{
    const QString language = m_appState->language();
    if (language == m_language)
        return;
    m_language = language;
    // Texts that name the language follow at once; each window also rebuilds its content for the
    // new language, and no start-up task runs for it.
    // (Before any window the kit is not loaded yet, and its texts start in the language then.)
    if (const int type = qmlTypeId("Brimlet.Kit", 1, 0, "L10n"); type >= 0)
        if (auto* texts = m_engine.singletonInstance<Localizer*>(type))
            texts->setLanguage(language);
    for (QQuickWindow* window : {m_mainWindow, m_shortcutsWindow, m_aboutWindow, m_updateWindow, m_menuBarPanel}) {
        if (window)
            window->setProperty("language", language);
    }
    m_commands->refresh();
}

void BrimletApp::openFromPanel()
{
    if (m_menuBarPanel)
        m_menuBarPanel->hide();
    m_delegate.restoreRegularPolicy();
    openMainWindow();
}

QQuickWindow* BrimletApp::createMenuBarPanel()
{
    m_menuBarPanel = createWindow(QStringLiteral("MenuBarPanel"),
                                  {{QStringLiteral("panel"), QVariant::fromValue<QObject*>(m_menuBarModel.get())}});
    // quitRequested is not a signal of QQuickWindow but comes from the QML type, so the connection
    // has to go by name.
    if (m_menuBarPanel)
        connect(m_menuBarPanel, SIGNAL(quitRequested()), QCoreApplication::instance(), SLOT(quit()));
    return m_menuBarPanel;
}

void BrimletApp::showMenuBarCleaner()
{
    if (m_tray) {
        m_tray->showPanel();
        return;
    }
    // Without a tray the panel is a small window of its own that goes away, like the popup,
    // when another window takes the focus.
    if (!m_menuBarPanel && createMenuBarPanel()) {
        // The panel is also the connection's context object, so the connection and the pointer
        // held in the lambda end with it. This runs only when the panel is built here, which keeps
        // it to one connection.
        QQuickWindow* panel = m_menuBarPanel;
        connect(panel, &QWindow::activeChanged, panel, [panel] {
            if (!panel->isActive() && panel->isVisible())
                panel->hide();
        });
    }
    // Null here means the build failed, and createWindow has logged why.
    if (!m_menuBarPanel)
        return;
    // Centred at every showing, unlike the windows of showSingleWindow.
    centre(m_menuBarPanel);
    m_menuBarPanel->show();
    m_menuBarPanel->raise();
    m_menuBarPanel->requestActivate();
}

// The main window has precedence, and the shortcuts window comes forward only when no main window
// is visible. With neither visible, nothing happens.
void BrimletApp::activate()
{
    for (QQuickWindow* window : {m_mainWindow, m_shortcutsWindow}) {
        if (window && window->isVisible()) {
            window->raise();
            window->requestActivate();
            return;
        }
    }
}

void BrimletApp::setUpTray()
{
    // The tray's menu is a widget, and widgets need a QApplication; a plain QGuiApplication fails
    // the cast. m_tray then stays null, which showMenuBarCleaner takes as the sign to use a
    // window.
    if (!m_wantsTray || !qobject_cast<QApplication*>(QCoreApplication::instance()) || !TrayIcon::isAvailable())
        return;  // every action stays reachable from the main window
    m_tray = std::make_unique<TrayIcon>(Paths::resources() + QStringLiteral("/MenuBarIcon.svg"));
    // The panel is built when the tray first asks for it, and an existing one is used again.
    m_tray->setPanel([this] { return m_menuBarPanel ? m_menuBarPanel.data() : createMenuBarPanel(); });
    m_tray->setMenuBuilder([this](QMenu& menu) {
        for (const AppDelegate::DockMenuItem& item : m_delegate.applicationDockMenu()) {
            // An item without an action stands for a separator.
            if (!item.action) {
                menu.addSeparator();
                continue;
            }
            // The action is copied into the lambda, which runs when `item` is long out of scope.
            connect(menu.addAction(item.title), &QAction::triggered, this,
                    [this, action = *item.action] { m_delegate.perform(action); });
        }
        menu.addSeparator();
        connect(menu.addAction(L10n::tr("Quit")), &QAction::triggered, qApp, &QCoreApplication::quit);
    });
}
