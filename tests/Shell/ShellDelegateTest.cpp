/*
 * Runs AppDelegate against real windows and checks how it reacts to closing, reopening, the dock
 * menu, opened URLs and update checks. The fixture catches the system log in a list and launches
 * the delegate; a test then shows windows, closes them, lets the event loop turn and reads the
 * activation policy, the log and the signals. Closing the last ordinary window turns the policy
 * from regular to accessory, or asks to quit when there is no tray host, and a reopen without
 * visible windows turns it back. Notifications pass through one shared center, so the tests spy on
 * that and not on the delegate.
 */
#include "AppDelegate.h"
#include "Platform/NotificationCenter.h"
#include "Platform/SystemLog.h"
#include "Support/TempHome.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Compared as a whole line, so a change to the logged text must be made here too. Counting it
// shows how many times the delegate went to the tray.
const QString lastWindowLine = QStringLiteral("[app] last window closed — continuing in the menu bar");

// The log handler is shared by the whole process and captures this, so the destructor must clear
// it before the log list is destroyed.
class ShellDelegate : public ::testing::Test {
protected:
    ShellDelegate()
    {
        // Set before the launch call, so lines logged during launch land in the list too. A test
        // that expects an empty log therefore covers the launch as well.
        SystemLog::setHandler([this](SystemLog::Type, const QString& text) { log << text; });
        delegate.applicationDidFinishLaunching();
    }
    ~ShellDelegate() override { SystemLog::setHandler({}); }

    std::unique_ptr<QWindow> window(Qt::WindowType type = Qt::Window)
    {
        auto made = std::make_unique<QWindow>();
        // The type is set before show(), so the window is already a dialog or a tool when it first
        // appears. The caller owns the window, and it is gone before the fixture's delegate is.
        made->setFlags(type);
        made->resize(200, 100);
        made->show();
        return made;
    }
    // Closing as the window manager does, then letting the deferred check run.
    static void closeAndSettle(QWindow& target)
    {
        target.close();
        // The check does not run inside close(), so results may be read only after the loop has
        // turned. The second pass picks up events queued during the first.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Members are built in this order: the temporary home and the log exist before the delegate
    // and outlive it.
    TempHome home;
    QStringList log;
    AppDelegate delegate;
};

}  // namespace

TEST_F(ShellDelegate, ClosingTheOnlyWindowLeavesTheTrayOnlyOnce)
{
    // The program must not end by itself with its last window; what happens then is left to the
    // delegate's own check.
    EXPECT_FALSE(delegate.applicationShouldTerminateAfterLastWindowClosed());
    auto main = window();
    QSignalSpy changed(&delegate, &AppDelegate::activationPolicyChanged);
    closeAndSettle(*main);
    EXPECT_EQ(delegate.activationPolicy(), AppDelegate::ActivationPolicy::accessory);
    EXPECT_EQ(log.count(lastWindowLine), 1);

    // Another window closing while already in the tray changes and logs nothing more.
    auto about = window(Qt::Dialog);
    // The policy is already accessory here, so this close must not repeat the change: one log line
    // and one signal in total, both from the main window.
    closeAndSettle(*about);
    EXPECT_EQ(log.count(lastWindowLine), 1);
    EXPECT_EQ(changed.size(), 1);
}

// With no tray host nothing would show the program still runs: the last window's close quits.
TEST_F(ShellDelegate, WithoutATrayClosingTheLastWindowQuits)
{
    delegate.setTrayHost(false);
    QSignalSpy quit(&delegate, &AppDelegate::quitRequested);
    auto main = window();
    auto shortcuts = window();
    // The second ordinary window is still visible, so nothing is decided yet.
    closeAndSettle(*main);
    EXPECT_EQ(quit.count(), 0);
    auto about = window(Qt::Dialog);
    // Only the dialog stays open now. It does not count as a main window, so this close is the
    // last one and asks to quit.
    closeAndSettle(*shortcuts);
    EXPECT_EQ(quit.count(), 1);
    // Without a tray there is nothing to retreat to, so the policy stays regular and the tray line
    // is never logged.
    EXPECT_EQ(delegate.activationPolicy(), AppDelegate::ActivationPolicy::regular);
    EXPECT_TRUE(log.contains(QStringLiteral("[app] last window closed with no tray — quitting")));
    EXPECT_EQ(log.count(lastWindowLine), 0);
}

TEST_F(ShellDelegate, AnotherOrdinaryWindowKeepsTheRegularApplication)
{
    auto main = window();
    auto shortcuts = window();
    closeAndSettle(*main);
    EXPECT_EQ(delegate.activationPolicy(), AppDelegate::ActivationPolicy::regular);
    // A close that leaves another ordinary window visible is silent, not merely without a change
    // of policy.
    EXPECT_TRUE(log.isEmpty());
    closeAndSettle(*shortcuts);
    EXPECT_EQ(delegate.activationPolicy(), AppDelegate::ActivationPolicy::accessory);
}

TEST_F(ShellDelegate, PanelsNeitherStartTheCheckNorCount)
{
    for (const Qt::WindowType type : {Qt::Tool, Qt::Dialog, Qt::Popup}) {
        // Each panel type gets its own delegate, so a policy changed in one round does not carry
        // over into the next.
        AppDelegate fresh;
        fresh.applicationDidFinishLaunching();
        auto main = window();
        auto panel = window(type);
        EXPECT_FALSE(AppDelegate::countsAsMainWindow(panel.get())) << type;
        closeAndSettle(*panel);
        EXPECT_EQ(fresh.activationPolicy(), AppDelegate::ActivationPolicy::regular) << type;
        // With only a panel left visible, closing the main window still means the tray.
        panel->show();
        closeAndSettle(*main);
        EXPECT_EQ(fresh.activationPolicy(), AppDelegate::ActivationPolicy::accessory) << type;
    }
    // Null is a valid argument and counts as no main window.
    EXPECT_FALSE(AppDelegate::countsAsMainWindow(nullptr));
}

TEST_F(ShellDelegate, ReopenRestoresTheRegularApplicationOnlyWithoutVisibleWindows)
{
    QSignalSpy activated(&delegate, &AppDelegate::activateRequested);
    // Returns true in both cases; the argument, whether windows are visible, decides only if the
    // policy and activation are touched.
    EXPECT_TRUE(delegate.applicationShouldHandleReopen(true));
    EXPECT_EQ(activated.size(), 0);

    auto main = window();
    closeAndSettle(*main);
    // Without this the check for regular below could pass although the policy had never changed.
    ASSERT_EQ(delegate.activationPolicy(), AppDelegate::ActivationPolicy::accessory);
    EXPECT_TRUE(delegate.applicationShouldHandleReopen(false));
    EXPECT_EQ(delegate.activationPolicy(), AppDelegate::ActivationPolicy::regular);
    EXPECT_EQ(activated.size(), 1);
}

TEST_F(ShellDelegate, DockMenuPostsItsNotificationsAndActivates)
{
    using Item = AppDelegate::DockMenuItem;
    using DockAction = AppDelegate::DockAction;
    EXPECT_EQ(delegate.applicationDockMenu(), (QList<Item>{
                                                  {QStringLiteral("Run Quick Sweep"), DockAction::runQuickSweep},
                                                  {QStringLiteral("Open Settings…"), DockAction::openSettings},
                                                  {QString(), std::nullopt},
                                                  {QStringLiteral("Show Menu Bar Cleaner"), DockAction::showMenuBarCleaner},
                                              }));
    // The menu bar cleaner posts no notification, yet like the other two it activates the program
    // once.
    const std::pair<DockAction, QStringList> cases[] = {
        {DockAction::runQuickSweep, {NotificationName::runQuickSweep}},
        {DockAction::openSettings, {NotificationName::openSettings}},
        {DockAction::showMenuBarCleaner, {}},
    };
    for (const auto& [action, expected] : cases) {
        // New spies for each action start from zero, so the names and counts belong to that action
        // alone.
        QSignalSpy posted(&NotificationCenter::defaultCenter(), &NotificationCenter::posted);
        QSignalSpy activated(&delegate, &AppDelegate::activateRequested);
        delegate.perform(action);
        QStringList names;
        for (const QList<QVariant>& args : posted)
            names << args.at(0).toString();
        EXPECT_EQ(names, expected);
        EXPECT_EQ(activated.size(), 1);
    }
}

TEST_F(ShellDelegate, OpenEventPostsOneNotificationPerUrlInOrder)
{
    QSignalSpy posted(&NotificationCenter::defaultCenter(), &NotificationCenter::posted);
    QSignalSpy activated(&delegate, &AppDelegate::activateRequested);
    // Two different schemes, each passed on unchanged as the second argument of its notification.
    const QList<QUrl> urls = {QUrl(QStringLiteral("brimlet://scan")), QUrl(QStringLiteral("tarkel://open/files"))};
    delegate.applicationOpenUrls(urls);
    ASSERT_EQ(posted.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(posted.at(i).at(0).toString(), NotificationName::handleURL);
        EXPECT_EQ(posted.at(i).at(1).toUrl(), urls[i]);
    }
    // Opening a URL only posts; unlike the dock menu, it does not activate the program.
    EXPECT_EQ(activated.size(), 0);
    // The checks above use these same constants and would pass for any text, so the text itself is
    // fixed here.
    EXPECT_EQ(NotificationName::runQuickSweep, QStringLiteral("brimlet.runQuickSweep"));
    EXPECT_EQ(NotificationName::openSettings, QStringLiteral("brimlet.openSettings"));
    EXPECT_EQ(NotificationName::handleURL, QStringLiteral("brimlet.handleURL"));
}

TEST_F(ShellDelegate, UpdaterIsStartedAndChecksOneAtATime)
{
    Updater* updater = delegate.updaterController();
    EXPECT_TRUE(updater->canCheckForUpdates());
    QSignalSpy shown(updater, &Updater::checkShown);
    updater->checkForUpdates();
    // The first check is still open, so this call is ignored: one checkShown, and no new check
    // until finishCheck().
    updater->checkForUpdates();
    EXPECT_EQ(shown.size(), 1);
    EXPECT_FALSE(updater->canCheckForUpdates());
    updater->finishCheck();
    EXPECT_TRUE(updater->canCheckForUpdates());

    EXPECT_TRUE(updater->automaticallyChecksForUpdates());
    updater->setAutomaticallyChecksForUpdates(false);
    // Read through a new Updater, so the value can't come from the first one's memory.
    EXPECT_FALSE(Updater().automaticallyChecksForUpdates());  // kept in the defaults
}
