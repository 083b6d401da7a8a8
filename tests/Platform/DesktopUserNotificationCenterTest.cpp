#include "Platform/DesktopUserNotificationCenter.h"
#include "Platform/FakeNotificationDaemon.h"
#include "Support/QtPrinters.h"
#include "Support/TempHome.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class DesktopUserUserNotificationCenterTest : public testing::Test {
protected:
    void SetUp() override
    {
        bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                  QStringLiteral("--print-address=1")});
        ASSERT_TRUE(bus.waitForStarted());
        ASSERT_TRUE(bus.waitForReadyRead(5000));
        const QByteArray address = bus.readLine().trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        daemonThread.start();
        daemon.moveToThread(&daemonThread);
        auto connection = QDBusConnection::connectToBus(QString::fromUtf8(address), QStringLiteral("fake-daemon"));
        ASSERT_TRUE(connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &daemon,
                                              QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(connection.registerService(QStringLiteral("org.freedesktop.Notifications")));
    }
    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-daemon"));
        daemonThread.quit();
        daemonThread.wait();
        bus.kill();
        bus.waitForFinished();
    }

    TempHome home;
    QProcess bus;
    QThread daemonThread;
    FakeNotificationDaemon daemon;
};

}  // namespace

TEST_F(DesktopUserUserNotificationCenterTest, AuthorisedOnceTheServiceAnswersAndDeliversAtOnce)
{
    DesktopUserNotificationCenter center(home.path(QStringLiteral("pending.json")));
    EXPECT_EQ(center.authorization(), UserNotificationCenter::Authorization::notDetermined);
    EXPECT_TRUE(center.requestAuthorization());
    EXPECT_EQ(center.authorization(), UserNotificationCenter::Authorization::authorized);

    EXPECT_TRUE(center.add({QStringLiteral("tk.low-disk"), QStringLiteral("Low disk space"), QStringLiteral("b"), true, {}}));
    EXPECT_EQ(daemon.notified, 1);
    EXPECT_EQ(daemon.lastSummary, QStringLiteral("Low disk space"));
    EXPECT_TRUE(daemon.lastHints.contains(QStringLiteral("sound-name")));

    // The same identifier replaces the earlier notification.
    EXPECT_TRUE(center.add({QStringLiteral("tk.low-disk"), QStringLiteral("Low disk space"), QStringLiteral("b"), false, {}}));
    EXPECT_EQ(daemon.lastReplaces, 1u);
    EXPECT_TRUE(daemon.lastHints.value(QStringLiteral("suppress-sound")).toBool());
}

TEST_F(DesktopUserUserNotificationCenterTest, ScheduledRequestsSurviveARestartAndFireWhenDue)
{
    const QString file = home.path(QStringLiteral("pending.json"));
    const QDateTime later = QDateTime::currentDateTime().addDays(3);
    const CalendarTrigger future{later.date().year(), later.date().month(), later.date().day(), 10, 0};
    {
        DesktopUserNotificationCenter center(file);
        center.add({QStringLiteral("tk.weekly-digest"), QStringLiteral("Weekly digest"), QStringLiteral("b"), false, future});
        center.add({QStringLiteral("tk.scan-reminder"), QStringLiteral("Time for a scan"), QStringLiteral("b"), false,
                    CalendarTrigger{2001, 1, 1, 10, 0}});  // overdue: delivered when armed
        QCoreApplication::processEvents();
        EXPECT_EQ(daemon.notified, 1);
        EXPECT_EQ(daemon.lastSummary, QStringLiteral("Time for a scan"));
    }
    DesktopUserNotificationCenter reopened(file);
    ASSERT_EQ(reopened.pending().size(), 1);
    EXPECT_EQ(reopened.pending().front().identifier, QStringLiteral("tk.weekly-digest"));
    EXPECT_EQ(reopened.pending().front().trigger, future);
    reopened.removePending({QStringLiteral("tk.weekly-digest")});
    EXPECT_TRUE(DesktopUserNotificationCenter(file).pending().isEmpty());
}

