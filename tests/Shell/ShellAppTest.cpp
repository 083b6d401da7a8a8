/*
 * Runs the whole application object inside the test process, with a fixture store and start-up
 * steps that do nothing, and drives it through key presses, menu commands, forwarded messages and
 * notifications. Each test calls start() first, acts, then calls settle() so that queued work and
 * events take effect before anything is checked. Results are read from the live windows, the
 * store, the collected log lines and a list of QML warnings. The message handler, log handler and
 * language are process-wide, so the fixture puts them back when it ends.
 */
#include "BrimletApp.h"
#include "MenuBar/MenuBarModel.h"
#include "Models/L10n.h"
#include "Platform/BuildInfo.h"
#include "Platform/NotificationCenter.h"
#include "Platform/SystemLog.h"
#include "State/AppState.h"
#include "State/PageStoreFixture.h"
#include "Shell/QuietStartup.h"
#include "Shell/UrlCatcher.h"

#include <QColor>
#include <QDesktopServices>
#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// The test run means to switch leak reports off (ASAN_OPTIONS in tests/CMakeLists.txt), but the
// list of variables reaches ctest split up. Qt Quick keeps the pictures it decoded for a shown
// window (the About logo) until after the leak check, so this program says it itself.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

// Global because Qt's message handler is a plain function pointer and cannot carry the fixture
// along. The fixture empties it before each test.
QStringList qmlWarnings;

// What the QML engine reports about our files; the platform's own notices are left out.
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Messages that do not match are dropped, not passed on to the earlier handler, so other Qt
    // output stays silent while a test runs.
    if (type != QtDebugMsg && type != QtInfoMsg && message.contains(QStringLiteral(".qml")))
        qmlWarnings << message;
}

class ShellApp : public PageStoreFixture {
protected:
    ShellApp()
    {
        SystemLog::setHandler([this](SystemLog::Type, const QString& text) { log << text; });
        qmlWarnings.clear();
        m_previousHandler = qInstallMessageHandler(collectWarnings);
    }
    ~ShellApp() override
    {
        // The application goes first, while both handlers and the fixture's members still exist:
        // its callbacks hold a pointer to this fixture, and closing its windows may still log.
        app.reset();
        qInstallMessageHandler(m_previousHandler);
        // The handler captured this fixture and writes to its log, so it must not outlive it.
        SystemLog::setHandler({});
        L10n::setLanguage(QStringLiteral("en"));
    }

    // Launches the application without a tray. With the default empty endpoint crash reporting
    // stays off. The start-up count rises each time the start-up task runs, which lets tests tell
    // a rebuilt window from a newly opened one.
    void start(QString endpoint = {})
    {
        BrimletApp::Options options;
        options.makeState = [this] { return makeStore(); };
        options.startupSteps = [this](AppState&) { return quietStartup(executor, [this] { ++startupRuns; }); };
        options.crashEndpoint = std::move(endpoint);
        options.tray = false;
        app = std::make_unique<BrimletApp>(options);
        app->launch();
        settle();
    }

    void settle()
    {
        // One pass is not enough, because finished work can post events and handling those can
        // queue more work. Nothing here waits for time to pass, so animations need qWaitFor
        // instead.
        for (int i = 0; i < 3; ++i) {
            services.runPending();
            QCoreApplication::processEvents();
        }
    }

    // Gives the item the window's loader holds at this moment, or null without a loader or a
    // loaded item. A language change replaces that item, so ask again afterwards instead of
    // keeping the pointer.
    QQuickItem* content(QQuickWindow* window) const
    {
        auto* loader = window->findChild<QQuickItem*>(QStringLiteral("content"));
        return loader ? qvariant_cast<QQuickItem*>(loader->property("item")) : nullptr;
    }

    // Sends Ctrl plus the key. Shortcuts answer only in the active window, hence the wait. A
    // failed assertion leaves just this helper, and the calling test goes on without the key
    // press.
    void press(QQuickWindow* window, Qt::Key key)
    {
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, 1000));
        QTest::keyClick(window, key, Qt::ControlModifier);
        settle();
    }

    QStringList log;
    int startupRuns = 0;
    // The same executor that settle() drains. On another one the storage step's promise would not
    // be completed by the passes above.
    std::shared_ptr<Executor> executor = services.dependencies().executor;
    std::unique_ptr<BrimletApp> app;

private:
    QtMessageHandler m_previousHandler = nullptr;
};

}  // namespace

TEST_F(ShellApp, LaunchShowsTheMainWindowAndLogsTheLaunchLine)
{
    start();
    QQuickWindow* window = app->mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(900, 600));
    EXPECT_EQ(window->minimumSize(), QSize(800, 600));
    EXPECT_EQ(startupRuns, 1);
    EXPECT_FALSE(app->crashReporter().isStarted());
    // Compares the whole log, so any extra line during a normal launch fails here too.
    EXPECT_EQ(log, QStringList{QStringLiteral("[app] launched, version ") + BuildInfo::appVersion()});
    EXPECT_TRUE(qmlWarnings.isEmpty()) << qmlWarnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ShellApp, CrashReporterLineComesBeforeTheLaunchLine)
{
    start(QStringLiteral("https://reports.example/42"));
    EXPECT_TRUE(app->crashReporter().isStarted());
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], QStringLiteral("[crash] crash reporting enabled"));
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("[app] launched, version ")));
}

TEST_F(ShellApp, LanguageChangeRebuildsEveryWindowButNotTheStartupTask)
{
    start();
    app->showShortcutsWindow();
    app->showAboutPanel();
    settle();
    QQuickWindow* main = app->mainWindow();
    QQuickWindow* shortcuts = app->shortcutsWindow();
    ASSERT_NE(shortcuts, nullptr);
    // These pointers turn null when the item is deleted, which the checks after the rebuild depend
    // on.
    QPointer<QQuickItem> mainContent = content(main);
    QPointer<QQuickItem> shortcutsContent = content(shortcuts);
    ASSERT_TRUE(mainContent && shortcutsContent);
    EXPECT_EQ(shortcuts->title(), QStringLiteral("Keyboard Shortcuts"));
    QSignalSpy menus(&app->commands(), &MenuCommands::menusChanged);

    app->appState().setLanguage(QStringLiteral("fr"));
    settle();
    // The window itself survives the language change; only what its loader holds is exchanged.
    EXPECT_EQ(app->mainWindow(), main);
    EXPECT_NE(content(main), nullptr);
    // A new item may be given the address of the deleted one, so comparing addresses alone could
    // wrongly report that nothing was rebuilt. A null pointer already proves the old item is gone.
    EXPECT_TRUE(mainContent.isNull() || content(main) != mainContent.data());
    EXPECT_TRUE(shortcutsContent.isNull() || content(shortcuts) != shortcutsContent.data());
    EXPECT_EQ(shortcuts->title(), L10n::tr(QStringLiteral("Keyboard Shortcuts"), QStringLiteral("fr")));
    // If the French text were missing and the lookup fell back to English, the comparison above
    // would still hold. This one makes sure a translation was really used.
    EXPECT_NE(shortcuts->title(), QStringLiteral("Keyboard Shortcuts"));
    // The rebuilt content reads the new language.
    auto* credits = app->aboutWindow()->findChild<QQuickItem*>(QStringLiteral("credits"));
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->property("text").toString(),
              L10n::tr(QStringLiteral("The storage assistant."), QStringLiteral("fr")));
    EXPECT_GE(menus.size(), 1);
    // Row 1 is the second menu. Without a language argument the lookup uses the current one,
    // French by now.
    EXPECT_EQ(app->commands().menus()->value(1, "name").toString(), L10n::tr("File"));
    EXPECT_EQ(startupRuns, 1);
    EXPECT_TRUE(qmlWarnings.isEmpty()) << qmlWarnings.join(QLatin1Char('\n')).toStdString();
}

// Without a tray host nothing would show that the program still runs: closing its window quits.
TEST_F(ShellApp, WithoutATrayClosingTheWindowQuits)
{
    start();
    QSignalSpy quit(&app->delegate(), &AppDelegate::quitRequested);
    press(app->mainWindow(), Qt::Key_W);
    settle();
    EXPECT_EQ(quit.count(), 1);
    EXPECT_EQ(log.count(QStringLiteral("[app] last window closed with no tray — quitting")), 1);
}

TEST_F(ShellApp, WithATrayClosingTheLastWindowKeepsRunningAndReopenBringsANewOne)
{
    start();
    // start() turns the tray off; this makes the delegate behave as if a tray host were present,
    // so that closing the last window is not a reason to quit.
    app->delegate().setTrayHost(true);
    QPointer<QQuickWindow> first = app->mainWindow();
    first->close();
    settle();
    EXPECT_EQ(app->delegate().activationPolicy(), AppDelegate::ActivationPolicy::accessory);
    EXPECT_EQ(log.count(QStringLiteral("[app] last window closed — continuing in the menu bar")), 1);
    EXPECT_EQ(app->mainWindow(), nullptr);

    // A message without URLs is a plain request to reopen. The closed window is gone, so a new one
    // is built.
    app->handleMessage({});
    settle();
    ASSERT_NE(app->mainWindow(), nullptr);
    EXPECT_TRUE(app->mainWindow()->isVisible());
    EXPECT_EQ(app->delegate().activationPolicy(), AppDelegate::ActivationPolicy::regular);
    // A new window runs the start-up task again, unlike a language change, which keeps the window
    // and the count.
    EXPECT_EQ(startupRuns, 2);

    // A reopen while the window is up opens nothing more.
    QQuickWindow* second = app->mainWindow();
    app->handleMessage({});
    settle();
    EXPECT_EQ(app->mainWindow(), second);
    EXPECT_EQ(startupRuns, 2);
}

TEST_F(ShellApp, ForwardedUrlsBecomeNotificationsWithoutANewWindow)
{
    start();
    QSignalSpy posted(&NotificationCenter::defaultCenter(), &NotificationCenter::posted);
    const QList<QUrl> urls = {QUrl(QStringLiteral("brimlet://open/files")), QUrl(QStringLiteral("tarkel://scan"))};
    app->handleMessage(urls);
    ASSERT_EQ(posted.size(), 2);
    // Argument 1 of the signal is the object sent along, here the URL. The URLs are posted one by
    // one in the order given.
    EXPECT_EQ(posted[0].at(1).toUrl(), urls[0]);
    EXPECT_EQ(posted[1].at(1).toUrl(), urls[1]);
    EXPECT_EQ(startupRuns, 1);
    EXPECT_EQ(junk.scans.size(), 1u);  // the root view routes "scan" to the store
}

TEST_F(ShellApp, AViewAsksForTheShortcutsWindowByItsId)
{
    start();
    // An id that names no known window is ignored.
    NotificationCenter::defaultCenter().post(NotificationName::openWindow, QStringLiteral("elsewhere"));
    EXPECT_FALSE(app->shortcutsWindow());
    NotificationCenter::defaultCenter().post(NotificationName::openWindow, QStringLiteral("shortcuts"));
    settle();
    ASSERT_TRUE(app->shortcutsWindow());
    EXPECT_TRUE(app->shortcutsWindow()->isVisible());
}

TEST_F(ShellApp, ShortcutsAnswerInEveryWindow)
{
    start();
    // No page is expected twice in a row, and the two keys for settings stand apart. A key that
    // does nothing leaves the previous page in place and fails the check.
    const std::pair<Qt::Key, Page> cases[] = {
        {Qt::Key_2, Page::cleanup}, {Qt::Key_3, Page::apps},     {Qt::Key_4, Page::files},
        {Qt::Key_5, Page::analyze}, {Qt::Key_6, Page::activity}, {Qt::Key_7, Page::settings},
        {Qt::Key_1, Page::dashboard}, {Qt::Key_K, Page::aiChat}, {Qt::Key_Comma, Page::settings},
    };
    for (const auto& [key, page] : cases) {
        press(app->mainWindow(), key);
        EXPECT_EQ(app->appState().page(), page) << QKeySequence(key).toString().toStdString();
    }
    app->showShortcutsWindow();
    settle();
    // The loop ended on settings, so reaching apps proves that the key worked from the shortcuts
    // window.
    press(app->shortcutsWindow(), Qt::Key_3);
    EXPECT_EQ(app->appState().page(), Page::apps);

    // Ctrl+W closes the window that has the focus.
    press(app->shortcutsWindow(), Qt::Key_W);
    // This window is only hidden when closed and can still be reached, whereas the closed main
    // window is reported as null.
    EXPECT_FALSE(app->shortcutsWindow()->isVisible());
    EXPECT_TRUE(qmlWarnings.isEmpty()) << qmlWarnings.join(QLatin1Char('\n')).toStdString();
}

// A scan rebuilds the menus (Run Quick Sweep is off meanwhile); the shortcuts must still answer
// afterwards, whether the scan came from the store or from a brimlet://scan link.
TEST_F(ShellApp, ShortcutsStillAnswerAfterAScan)
{
    start();
    const std::pair<Qt::Key, Page> cases[] = {
        {Qt::Key_2, Page::cleanup}, {Qt::Key_3, Page::apps},     {Qt::Key_4, Page::files},
        {Qt::Key_5, Page::analyze}, {Qt::Key_6, Page::activity}, {Qt::Key_7, Page::settings},
        {Qt::Key_1, Page::dashboard},
    };
    // Each round ends on the dashboard and the next begins with cleanup, so even the first key of
    // a round has to change the page.
    const auto everyPageKey = [&](const char* when) {
        for (const auto& [key, page] : cases) {
            press(app->mainWindow(), key);
            EXPECT_EQ(app->appState().page(), page) << when << " " << QKeySequence(key).toString().toStdString();
        }
    };
    everyPageKey("before a scan");
    app->appState().startScan();
    settle();
    ASSERT_EQ(junk.scans.size(), 1u);
    // The scan must be over before the link is sent, since a scan request is ignored while one is
    // running.
    finishScan({});
    everyPageKey("after a scan");
    app->handleMessage({QUrl(QStringLiteral("brimlet://scan"))});
    settle();
    ASSERT_EQ(junk.scans.size(), 2u);
    finishScan({});
    everyPageKey("after a linked scan");

    // Ctrl+Q ends the application's event loop (quitting means nothing outside it); a dead one
    // leaves it to the time limit.
    QTimer::singleShot(0, qApp, [&] { press(app->mainWindow(), Qt::Key_Q); });
    QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(1); });
    // The exit code tells the two endings apart: 0 when Ctrl+Q ended the loop, 1 when the
    // twenty-second limit did.
    EXPECT_EQ(QCoreApplication::exec(), 0) << "Ctrl+Q did not quit";
    EXPECT_TRUE(qmlWarnings.isEmpty()) << qmlWarnings.join(QLatin1Char('\n')).toStdString();
}

// In the dark scheme the bar is drawn dark, as the rest of the window, not in the style's light grey.
TEST_F(ShellApp, TheAltMenuBarWearsTheTheme)
{
    start();
    app->appState().setTheme(AppTheme::dark);
    settle();
    QQuickWindow* window = app->mainWindow();
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 1000));
    QTest::keyClick(window, Qt::Key_Alt);
    settle();
    auto* bar = window->findChild<QQuickItem*>(QStringLiteral("commandMenuBar"));
    ASSERT_TRUE(bar && bar->isVisible());
    const QImage shot = window->grabWindow();
    const qreal scale = shot.devicePixelRatio();
    // The picture is measured in device pixels and the item in scene units, so position and size
    // are scaled. At a ratio of 2, a bar of 900 by 20 covers 1800 by 40 pixels. toAlignedRect()
    // rounds outwards, so the result is clipped to the picture to keep pixel() in range.
    const QRect area = QRectF(bar->mapToScene({0, 0}) * scale, bar->size() * scale).toAlignedRect() & shot.rect();
    // An empty area would divide by zero in the average below.
    ASSERT_FALSE(area.isEmpty());
    double lightness = 0;
    // bottom() and right() are the last row and column inside the rectangle, so both loops include
    // them, and the number of pixels read equals width times height.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            lightness += QColor(shot.pixel(x, y)).lightnessF();
    // The mean runs from 0 for black to 1 for white. Light menu text raises it a little, which the
    // limit leaves room for.
    EXPECT_LT(lightness / (area.width() * area.height()), 0.35);
}

// Alt shows the menu bar over the top of the window (the page beneath stays where it was) and hides
// it again. Shown, it takes the keyboard: Right and Left move through the menus (from the first or
// the last), Down opens the one highlighted, Escape closes the menu and then the bar, and the page has
// the keyboard again (its shortcuts work).
TEST_F(ShellApp, TheAltMenuBarLiesOverThePageAndTakesTheKeyboard)
{
    start();
    QQuickWindow* window = app->mainWindow();
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 1000));
    auto* bar = window->findChild<QQuickItem*>(QStringLiteral("commandMenuBar"));
    QQuickItem* page = content(window);
    ASSERT_TRUE(bar && page);
    EXPECT_FALSE(bar->isVisible());
    // Taken while the bar is hidden, to show later that the page neither moves nor shrinks when
    // the bar appears.
    const QPointF before = page->mapToScene({0, 0});
    const qreal height = page->height();

    QTest::keyClick(window, Qt::Key_Alt);
    settle();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_GT(bar->height(), 0);
    EXPECT_EQ(page->mapToScene({0, 0}), before);
    EXPECT_EQ(page->height(), height);

    QTest::keyClick(window, Qt::Key_Alt);
    settle();
    EXPECT_FALSE(bar->isVisible());

    // itemAt belongs to the QML type, so it is called by name through the meta-object. The result
    // stays null if the call fails or there is no such item.
    const auto menuItem = [bar](int index) {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(bar, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
        return item;
    };
    // Uses the item without checking it, so the index must exist. The assertion on item 1 below
    // covers the index used here.
    const auto menuOpen = [&](int index) {
        QObject* menu = qvariant_cast<QObject*>(menuItem(index)->property("menu"));
        return menu && menu->property("opened").toBool();
    };

    QTest::keyClick(window, Qt::Key_Alt);
    settle();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->hasActiveFocus());
    ASSERT_TRUE(menuItem(1));

    // The bar opens with the focus but no menu chosen: the first Right lands on item 0 and the
    // second moves on to item 1.
    QTest::keyClick(window, Qt::Key_Right);
    settle();
    EXPECT_TRUE(menuItem(0)->property("highlighted").toBool());
    QTest::keyClick(window, Qt::Key_Right);
    settle();
    EXPECT_FALSE(menuItem(0)->property("highlighted").toBool());
    EXPECT_TRUE(menuItem(1)->property("highlighted").toBool());
    QTest::keyClick(window, Qt::Key_Down);
    // A menu counts as opened only once its opening transition is over, which a few passes through
    // the event loop may not reach.
    EXPECT_TRUE(QTest::qWaitFor([&] { return menuOpen(1); }, 1000));

    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menuOpen(1); }, 1000));
    // The first Escape closes just the menu; the bar stays until the second one.
    EXPECT_TRUE(bar->isVisible());
    QTest::keyClick(window, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(bar->hasActiveFocus());

    QTest::keyClick(window, Qt::Key_2, Qt::ControlModifier);
    settle();
    EXPECT_EQ(app->appState().page(), Page::cleanup);
    EXPECT_TRUE(qmlWarnings.isEmpty()) << qmlWarnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ShellApp, AboutUpdateAndHelpCommands)
{
    start();
    const auto trigger = [this](MenuCommands::Action action) {
        const auto& table = MenuCommands::table();
        // trigger() takes a row of the command table, not an action, so the row is looked up
        // first. An action that is not in the table triggers nothing.
        for (int i = 0; i < table.size(); ++i) {
            if (table[i].action == action)
                app->commands().trigger(i);
        }
        settle();
    };
    trigger(MenuCommands::Action::about);
    ASSERT_NE(app->aboutWindow(), nullptr);
    EXPECT_TRUE(app->aboutWindow()->isVisible());
    auto* version = app->aboutWindow()->findChild<QQuickItem*>(QStringLiteral("version"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->property("text").toString(), QStringLiteral("Version ") + BuildInfo::appVersion());
    EXPECT_EQ(app->aboutWindow()->property("appState").value<QObject*>(), &app->appState());
    EXPECT_EQ(app->aboutWindow()->property("commands").value<QObject*>(), &app->commands());

    Updater* updater = app->delegate().updaterController();
    trigger(MenuCommands::Action::checkForUpdates);
    ASSERT_NE(app->updateWindow(), nullptr);
    EXPECT_TRUE(app->updateWindow()->isVisible());
    // An open update window counts as a check in progress, so another cannot start. Closing the
    // window makes checking possible again.
    EXPECT_FALSE(updater->canCheckForUpdates());
    app->updateWindow()->close();
    settle();
    EXPECT_TRUE(updater->canCheckForUpdates());

    UrlCatcher catcher;
    // Sends https links to the catcher's open slot instead of a browser. The registration is
    // global, so it is removed below before the catcher goes out of scope.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    trigger(MenuCommands::Action::website);
    trigger(MenuCommands::Action::reportBug);
    trigger(MenuCommands::Action::feedback);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(catcher.opened, (QList<QUrl>{HelpDestinations::website(), HelpDestinations::reportBug(), HelpDestinations::feedback()}));
    EXPECT_TRUE(qmlWarnings.isEmpty()) << qmlWarnings.join(QLatin1Char('\n')).toStdString();
}

namespace {

// The items named `name` anywhere below `root` in the scene, repeaters' rows included.
QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            found << child;
        found << itemsNamed(child, name);
    }
    return found;
}

}  // namespace

TEST_F(ShellApp, TheShortcutsWindowShowsItsCardSizedToIt)
{
    start();
    app->showShortcutsWindow();
    settle();
    QQuickWindow* window = app->shortcutsWindow();
    ASSERT_TRUE(window);
    QQuickItem* card = content(window);
    ASSERT_TRUE(card);
    EXPECT_EQ(window->width(), 380);
    // Window sizes are whole numbers while an item's implicit height may be a fraction, hence the
    // rounding.
    EXPECT_EQ(window->height(), qRound(card->implicitHeight()));
    QStringList keys;
    for (QQuickItem* item : itemsNamed(card, QStringLiteral("shortcutKeys")))
        keys << item->childItems().constFirst()->property("text").toString();
    EXPECT_EQ(keys.size(), 11);
    EXPECT_TRUE(keys.contains(QStringLiteral("Ctrl+R")));
    int dividers = 0;
    // Hidden dividers are found as well, so only the visible ones are counted.
    for (QQuickItem* item : itemsNamed(card, QStringLiteral("shortcutDivider")))
        dividers += item->isVisible() ? 1 : 0;
    // The three cards have 2, 7 and 2 rows, which matches the 11 key labels above and leaves 1, 6
    // and 1 dividers.
    EXPECT_EQ(dividers, 1 + 6 + 1);  // one fewer than the rows of each card
    QStringList titles;
    for (QQuickItem* item : itemsNamed(card, QStringLiteral("shortcutGroupTitle")))
        titles << item->property("text").toString();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("ACTIONS"), QStringLiteral("NAVIGATION"), QStringLiteral("WINDOW")}));
    EXPECT_TRUE(qmlWarnings.isEmpty()) << qmlWarnings.join(QLatin1Char('\n')).toStdString();
}

// Without a tray the main window's command opens the panel as a window of its own; the panel's
// link to the cleanup page brings the main window back on that page.
TEST_F(ShellApp, ShowMenuBarCleanerOpensThePanelWithoutATray)
{
    start();
    EXPECT_EQ(app->menuBarPanel(), nullptr);
    int index = 0;
    while (index < MenuCommands::table().size()
           && MenuCommands::table()[index].action != MenuCommands::Action::showMenuBarCleaner)
        ++index;
    app->commands().trigger(index);
    settle();
    QQuickWindow* panel = app->menuBarPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->width(), 380);

    // With the main window closed first, its presence later can only be the work of the panel's
    // link.
    app->mainWindow()->close();
    settle();
    app->menuBarModel().reviewOnCleanupPage();
    settle();
    // The panel is hidden, not destroyed, when the link is followed, so the pointer taken earlier
    // still serves.
    EXPECT_FALSE(panel->isVisible());
    ASSERT_NE(app->mainWindow(), nullptr);
    EXPECT_TRUE(app->mainWindow()->isVisible());
    EXPECT_EQ(app->appState().page(), Page::cleanup);
    EXPECT_TRUE(qmlWarnings.isEmpty()) << qmlWarnings.join(QLatin1Char('\n')).toStdString();
}
