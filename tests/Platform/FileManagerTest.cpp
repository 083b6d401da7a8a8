/*
 * Checks how an item is revealed in the file manager and when its folder is opened instead. Some
 * tests point the session bus address at a socket that does not exist, so the fallback runs before
 * reveal() returns. The others use a private bus on which a fake file manager shows the item,
 * refuses or stays silent; there reveal() returns first and the outcome arrives through the event
 * loop. In both, a callback records the folders that the fallback was given.
 */
#include "Platform/FakeFileManager.h"
#include "Platform/FileManager.h"
#include "Support/PrivateBus.h"
#include "Support/QtPrinters.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QTest>
#include <QThread>
#include <gmock/gmock.h>
#include <optional>

namespace {

// Points the session bus address elsewhere while it lives.
class SessionBusAddress {
public:
    // The old address is saved in the initializer, before the body overwrites it.
    explicit SessionBusAddress(const QByteArray& address) : m_saved(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
    {
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    }
    ~SessionBusAddress() { qputenv("DBUS_SESSION_BUS_ADDRESS", m_saved); }

private:
    QByteArray m_saved;
};

// No file manager can answer on a bus that does not exist, so every reveal takes the fallback.
class NoSessionBus : public SessionBusAddress {
public:
    NoSessionBus() : SessionBusAddress(QByteArrayLiteral("unix:path=/nonexistent/brimlet-tests-bus")) {}
};

// Names the fake's own connection within Qt, so that SetUp, TearDown and setFileManagerRunning()
// all reach the same one. It is not the service name seen on the bus.
const QString fakeConnection = QStringLiteral("fake-file-manager");
const QString fileManagerName = QStringLiteral("org.freedesktop.FileManager1");

// A private session bus with the fake file manager answering from a thread of its own, as another
// program would, while this thread runs the event loop that gets the answers.
class FileManagerOnBus : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(bus.address().isEmpty()) << bus.error().toStdString();
        // The address is switched only once the bus is known to be up, and before a test can call
        // reveal().
        address.emplace(bus.address().toUtf8());
        thread.start();
        fileManager.moveToThread(&thread);
        QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), fakeConnection);
        // Only the object is registered here. The service name is left free, so each test decides
        // whether a file manager appears to be running.
        ASSERT_TRUE(connection.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                                              QDBusConnection::ExportAllSlots));
    }
    void TearDown() override
    {
        // The connection goes before the thread stops, so no further call is sent to an object
        // whose event loop has ended.
        QDBusConnection::disconnectFromBus(fakeConnection);
        thread.quit();
        thread.wait();
    }

    // Looks up the existing connection by name instead of opening another. Taking or releasing the
    // service name is what makes the file manager appear or vanish for callers; the result tells
    // whether that worked.
    static bool setFileManagerRunning(bool running)
    {
        QDBusConnection connection(fakeConnection);
        return running ? connection.registerService(fileManagerName) : connection.unregisterService(fileManagerName);
    }

    bool reveal(const QUrl& item)
    {
        return FileManager::reveal(item, [this](const QUrl& folder) {
            opened << folder;
            return true;
        });
    }

    PrivateBus bus;
    // Optional because its value is known only after the bus has started. Declared after the bus,
    // it is destroyed first, so the environment is restored while the bus still exists.
    std::optional<SessionBusAddress> address;
    QThread thread;
    FakeFileManager fileManager;
    QList<QUrl> opened;  // the folders the fallback opened
};

// The spaces and the '#' need escaping in a URL: the item must reach the file manager as
// ".../weird%20name%20%231.txt", since a bare '#' would start a fragment and cut the name short.
const QUrl item = QUrl::fromLocalFile(QStringLiteral("/home/me/weird name #1.txt"));
const QUrl holdingFolder = QUrl::fromLocalFile(QStringLiteral("/home/me"));

}  // namespace

TEST(FileManager, WithoutAFileManagerOpensTheHoldingFolderNeverTheItem)
{
    NoSessionBus bus;
    // A folder given with a trailing slash is still an item, so its parent is opened:
    // ".cache/app/" leads to ".cache". Web and empty URLs fail without the fallback being called
    // at all.
    const struct {
        QUrl item;
        bool revealed;
        QList<QUrl> opened;
    } cases[] = {
        {QUrl::fromLocalFile("/home/me/.cache/app/data.bin"), true, {QUrl::fromLocalFile("/home/me/.cache/app")}},
        {QUrl::fromLocalFile("/home/me/.cache/app/"), true, {QUrl::fromLocalFile("/home/me/.cache")}},
        {QUrl::fromLocalFile("/home/me/weird name #1.txt"), true, {QUrl::fromLocalFile("/home/me")}},
        {QUrl("https://example.com/a"), false, {}},
        {QUrl(), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.toString().toStdString());
        QList<QUrl> opened;
        const bool revealed = FileManager::reveal(c.item, [&](const QUrl& folder) {
            opened << folder;
            return true;
        });
        EXPECT_EQ(revealed, c.revealed);
        EXPECT_EQ(opened, c.opened);
    }
}

TEST(FileManager, ReportsAFailedFallback)
{
    NoSessionBus bus;
    EXPECT_FALSE(FileManager::reveal(QUrl::fromLocalFile("/tmp/x"), [](const QUrl&) { return false; }));
    // An empty callback leaves nothing that could open the folder, so it counts as a failure like
    // a callback that returns false.
    EXPECT_FALSE(FileManager::reveal(QUrl::fromLocalFile("/tmp/x"), {}));
}

// The caller gets its answer before the file manager's: the fallback, when it comes, comes later
// from the event loop.
TEST_F(FileManagerOnBus, AsksTheFileManagerAndOpensTheFolderOnlyWhenItCannotShowTheItem)
{
    using Answer = FakeFileManager::Answer;
    const struct {
        const char* name;
        bool running;
        Answer answer;
        bool opensFolder;
    } cases[] = {
        {"shown", true, Answer::show, false},
        {"refused", true, Answer::refuse, true},
        {"no file manager on the bus", false, Answer::show, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.running) {
            ASSERT_TRUE(setFileManagerRunning(true));
        }
        fileManager.answerWith(c.answer);
        // The fake's list of requests grows across the cases, so each case remembers where its own
        // part begins.
        const qsizetype askedBefore = fileManager.asked().size();
        opened.clear();

        EXPECT_TRUE(reveal(item));
        // Holds even with no file manager on the bus: reveal() has already reported success
        // although the fallback is still to come.
        EXPECT_TRUE(opened.isEmpty());
        if (c.opensFolder) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 10000));
            EXPECT_EQ(opened, QList<QUrl>{holdingFolder});
        } else {
            // Waiting until the fake has received the request gives the quiet period that follows
            // a meaning; without it, an unopened folder could just mean that nothing had happened
            // yet.
            EXPECT_TRUE(QTest::qWaitFor([&] { return fileManager.asked().size() > askedBefore; }, 10000));
            QTest::qWait(300);  // time for a wrong fallback to show
            EXPECT_TRUE(opened.isEmpty());
        }
        if (c.running) {
            EXPECT_EQ(fileManager.asked().mid(askedBefore), QStringList{item.toString(QUrl::FullyEncoded)});
            // Releasing the name lets the last case run without a file manager.
            ASSERT_TRUE(setFileManagerRunning(false));
        }
    }
}

TEST_F(FileManagerOnBus, AFileManagerThatNeverAnswersGetsTheFolderOpenedAfterAWhile)
{
    ASSERT_TRUE(setFileManagerRunning(true));
    fileManager.answerWith(FakeFileManager::Answer::withhold);
    EXPECT_TRUE(reveal(item));
    EXPECT_TRUE(opened.isEmpty());  // not waiting for the file manager
    // Once the request is known to have arrived, the only thing left that can open the folder is
    // reveal() giving up on the reply. The second wait is longer to leave room for that.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fileManager.asked().isEmpty(); }, 10000));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 20000));
    EXPECT_EQ(opened, QList<QUrl>{holdingFolder});
}
