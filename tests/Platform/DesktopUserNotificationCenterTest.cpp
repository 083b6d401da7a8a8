/*
 * Runs the notification center against a real D-Bus session bus that belongs to the test. The
 * fixture starts a dbus-daemon, puts its address in the environment where a session bus lookup
 * finds it, and serves a fake notification service from a second thread. The fixture tests then
 * add requests and read what the fake recorded, or reopen the pending file with another center to
 * see what was stored. The last two tests leave the bus out and feed the center hand-made or
 * mutated files, checking which entries survive loading.
 */
#include "Platform/DesktopUserNotificationCenter.h"
#include "Platform/FakeNotificationDaemon.h"
#include "Support/FuzzMutator.h"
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

// Every test gets its own bus, fake and home folder. The fake lives on another thread because a
// center that blocks the test thread while waiting for a D-Bus reply would otherwise keep the fake
// from ever producing it.
class DesktopUserUserNotificationCenterTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Without forking, the daemon stays the direct child of this QProcess, so the kill in
        // TearDown reaches it. Printing the address to descriptor 1 lets it be read from the
        // child's standard output.
        bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                  QStringLiteral("--print-address=1")});
        ASSERT_TRUE(bus.waitForStarted());
        // The address arrives only once the daemon is listening, so this wait, at most five
        // seconds, also proves that the bus is ready for connections.
        ASSERT_TRUE(bus.waitForReadyRead(5000));
        const QByteArray address = bus.readLine().trimmed();
        // Has to happen before a test body creates a center, so that a session bus lookup made
        // from there finds this bus and not the desktop's own.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        daemonThread.start();
        // Qt D-Bus runs exported slots on the thread the object belongs to, so after this move
        // Notify executes on daemonThread.
        daemon.moveToThread(&daemonThread);
        auto connection = QDBusConnection::connectToBus(QString::fromUtf8(address), QStringLiteral("fake-daemon"));
        ASSERT_TRUE(connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &daemon,
                                              QDBusConnection::ExportAllSlots));
        // The name is claimed after the object is registered, so nobody who finds the service on
        // the bus can meet it without its object.
        ASSERT_TRUE(connection.registerService(QStringLiteral("org.freedesktop.Notifications")));
    }
    void TearDown() override
    {
        // Taking down the connection first stops new calls from reaching the fake. The thread must
        // then have finished before the members are destroyed, because destroying a running
        // QThread aborts the program.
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
    // The center has not asked for anything yet, so its state is still undetermined;
    // requestAuthorization() succeeds here because the fake answers on the bus.
    DesktopUserNotificationCenter center(home.path(QStringLiteral("pending.json")));
    EXPECT_EQ(center.authorization(), UserNotificationCenter::Authorization::notDetermined);
    EXPECT_TRUE(center.requestAuthorization());
    EXPECT_EQ(center.authorization(), UserNotificationCenter::Authorization::authorized);

    // The empty last field means no trigger, which makes the request go out at once instead of
    // being kept as pending. The count is checked directly afterwards, so the Notify call must
    // have been handled by the time add() returns.
    EXPECT_TRUE(center.add({QStringLiteral("tk.low-disk"), QStringLiteral("Low disk space"), QStringLiteral("b"), true, {}}));
    EXPECT_EQ(daemon.notified, 1);
    EXPECT_EQ(daemon.lastSummary, QStringLiteral("Low disk space"));
    EXPECT_TRUE(daemon.lastHints.contains(QStringLiteral("sound-name")));

    // The same identifier replaces the earlier notification.
    EXPECT_TRUE(center.add({QStringLiteral("tk.low-disk"), QStringLiteral("Low disk space"), QStringLiteral("b"), false, {}}));
    // The fake returned 1 for the first notification, so the second call has to pass 1 as the id
    // it replaces. With sound off, the request carries the suppress-sound hint in place of a sound
    // name.
    EXPECT_EQ(daemon.lastReplaces, 1u);
    EXPECT_TRUE(daemon.lastHints.value(QStringLiteral("suppress-sound")).toBool());
}

TEST_F(DesktopUserUserNotificationCenterTest, ScheduledRequestsSurviveARestartAndFireWhenDue)
{
    const QString file = home.path(QStringLiteral("pending.json"));
    // Three days ahead keeps the 10:00 trigger in the future whatever time of day the test runs,
    // and taking the fields from a real date handles month and year ends.
    const QDateTime later = QDateTime::currentDateTime().addDays(3);
    const CalendarTrigger future{later.date().year(), later.date().month(), later.date().day(), 10, 0};
    {
        DesktopUserNotificationCenter center(file);
        center.add({QStringLiteral("tk.weekly-digest"), QStringLiteral("Weekly digest"), QStringLiteral("b"), false, future});
        center.add({QStringLiteral("tk.scan-reminder"), QStringLiteral("Time for a scan"), QStringLiteral("b"), false,
                    CalendarTrigger{2001, 1, 1, 10, 0}});  // overdue: delivered when armed
        // Delivery of the overdue request may wait for the event loop, so one round is run by
        // hand. The count of 1 shows that the future request stayed quiet.
        QCoreApplication::processEvents();
        EXPECT_EQ(daemon.notified, 1);
        EXPECT_EQ(daemon.lastSummary, QStringLiteral("Time for a scan"));
    }
    // The first center is gone at this point, so what this one knows comes from the file. One
    // entry remains: the overdue request must have left the file when it was delivered.
    DesktopUserNotificationCenter reopened(file);
    ASSERT_EQ(reopened.pending().size(), 1);
    EXPECT_EQ(reopened.pending().front().identifier, QStringLiteral("tk.weekly-digest"));
    EXPECT_EQ(reopened.pending().front().trigger, future);
    reopened.removePending({QStringLiteral("tk.weekly-digest")});
    // A third center reads the file again, which shows that removePending() changed the stored
    // list and not just the one in memory.
    EXPECT_TRUE(DesktopUserNotificationCenter(file).pending().isEmpty());
}


TEST(DesktopUserNotificationCenter, DropsATriggerWhoseFieldsAreNotWholeNumbersInRange)
{
    TempHome home;
    // Builds one JSON entry around a trigger given as raw text, so values that a CalendarTrigger
    // could not hold can still be written to the file.
    const auto entry = [](const char* identifier, const char* trigger) {
        return QByteArray(R"({"identifier":")") + identifier + R"(","title":"t","body":"b","sound":false,"trigger":)" + trigger + "}";
    };
    // Each entry after the first breaks one rule. February 30 has every field in its usual range
    // but is no real date. The huge year is 2^32 + 2030, so cutting it to 32 bits would give a
    // plausible 2030, and 2030.9 would do the same if its fraction were dropped.
    const QByteArray file = "[" + entry("kept", R"({"year":2030,"month":2,"day":28,"hour":23,"minute":59})") + ","
                          + entry("month", R"({"year":2030,"month":13,"day":1,"hour":10,"minute":0})") + ","
                          + entry("day", R"({"year":2030,"month":1,"day":40,"hour":10,"minute":0})") + ","
                          + entry("february", R"({"year":2030,"month":2,"day":30,"hour":10,"minute":0})") + ","
                          + entry("hour", R"({"year":2030,"month":1,"day":1,"hour":25,"minute":0})") + ","
                          + entry("minute", R"({"year":2030,"month":1,"day":1,"hour":10,"minute":61})") + ","
                          + entry("negative", R"({"year":2030,"month":1,"day":1,"hour":-1,"minute":0})") + ","
                          + entry("huge", R"({"year":4294969326,"month":1,"day":1,"hour":10,"minute":0})") + ","
                          + entry("fraction", R"({"year":2030.9,"month":1,"day":1,"hour":10,"minute":0})") + ","
                          + entry("text", R"({"year":"2030","month":1,"day":1,"hour":10,"minute":0})") + "]";
    const QString path = home.write(QStringLiteral("pending.json"), file);
    const DesktopUserNotificationCenter center(path);
    ASSERT_EQ(center.pending().size(), 1);
    EXPECT_EQ(center.pending().front().identifier, QStringLiteral("kept"));
    EXPECT_EQ(center.pending().front().trigger, (CalendarTrigger{2030, 2, 28, 23, 59}));
}

TEST(DesktopUserNotificationCenter, ADamagedPendingFileKeepsOnlyWholeEntriesWithRealTimes)
{
    TempHome home;
    FuzzMutator fuzz(11);
    // The adjacent literals join into a single sample holding two complete entries, so damage to
    // one can leave the other readable.
    const QList<QByteArray> samples{
        R"([{"identifier":"tk.weekly-digest","title":"Weekly digest","body":"b","sound":false,)"
        R"("trigger":{"year":2030,"month":2,"day":28,"hour":23,"minute":59}},)"
        R"({"identifier":"tk.scan-reminder","title":"T","body":"","sound":true,"trigger":{"year":2001,"month":1,"day":1,"hour":0,"minute":0}}])"};
    const QString path = home.path(QStringLiteral("pending.json"));
    // Each input overwrites the same file and is loaded by a new center. How many entries survive
    // is left open; what must hold is that each survivor has a trigger that gives a valid date. A
    // failure prints the input that caused it.
    for (const QByteArray& input : fuzz.inputs(samples, 1000)) {
        home.write(QStringLiteral("pending.json"), input);
        const DesktopUserNotificationCenter center(path);
        for (const NotificationRequest& request : center.pending()) {
            ASSERT_TRUE(request.trigger) << input.toStdString();
            ASSERT_TRUE(request.trigger->fireDate().isValid()) << input.toStdString();
        }
    }
}
