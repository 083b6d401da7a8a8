/*
 * Checks how a second launch hands over to the running program. The first launch listens on a
 * local socket in a private folder; a later one sends its URLs there as one line of JSON, and the
 * first emits messageReceived. The tests go from the argument filter, the message format and the
 * folder up to whole exchanges and damaged input. The listener lives in the test's own thread, so
 * the helpers must keep the event loop turning while they wait.
 */
#include "Platform/SingleInstance.h"
#include "Support/FuzzMutator.h"
#include "Support/TempHome.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <atomic>
#include <thread>

namespace {

using Urls = QList<QUrl>;

QUrl url(const char* text) { return QUrl(QString::fromUtf8(text)); }

// The second launch runs on its own thread, as it would in its own process, while this thread
// keeps the running program's event loop turning.
SingleInstance::Role launchSecond(const QString& socketPath, const Urls& urls)
{
    SingleInstance::Role role = SingleInstance::Role::alone;
    // The role is written before this flag is set, and join comes before the role is read, so the
    // two threads never touch it at once.
    std::atomic<bool> done = false;
    std::thread second([&] {
        role = SingleInstance(socketPath).start(urls);
        done = true;
    });
    // Joining at once would stop this thread's event loop, and with it the listener that the
    // second launch is talking to.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    second.join();
    return role;
}

// Sends raw bytes as a foreign client would and waits until the listener has dropped or taken them.
void sendRaw(const QString& socketPath, const QByteArray& bytes)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(socket.waitForConnected(1000));
    socket.write(bytes);
    socket.flush();
    // Both ends of the socket are served by this thread, so the loop gives turns to each:
    // processEvents to the listener, waitForDisconnected to the client. Fifty rounds of about 20
    // ms limit the wait to roughly a second.
    for (int i = 0; i < 50 && socket.state() == QLocalSocket::ConnectedState; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (socket.state() == QLocalSocket::ConnectedState)
            socket.waitForDisconnected(10);
    }
    // One more turn handles events still queued when the connection closed.
    QCoreApplication::processEvents();
}

}  // namespace

TEST(SingleInstance, ArgumentsAreTakenAsUrlsOnly)
{
    // Paths and flags fall out for want of a scheme, and the address with a space in its host is
    // not a valid URL.
    const QStringList arguments = {
        QStringLiteral("brimlet://page/cleanup"), QStringLiteral("/home/someone/file.txt"), QStringLiteral("relative/file"),
        QStringLiteral("--flag"),  QStringLiteral("tarkel://x?y=1"),  QStringLiteral("http://exa mple.com"),
        QString(),
    };
    EXPECT_EQ(SingleInstance::urlsFromArguments(arguments), (Urls{url("brimlet://page/cleanup"), url("tarkel://x?y=1")}));
}

TEST(SingleInstance, MessagesRoundTripAndMalformedOnesAreDropped)
{
    const Urls urls = {url("brimlet://scan"), url("tarkel://open?path=%2Ftmp%2Fa%20b")};
    // encode ends its message with a line end, which decode does not expect, so chopped(1) takes
    // it off.
    EXPECT_EQ(SingleInstance::decode(SingleInstance::encode(urls).chopped(1)), urls);
    // An empty list is a proper message, the one a launch without URLs sends, and must not decode
    // to nullopt.
    EXPECT_EQ(SingleInstance::decode(SingleInstance::encode({}).chopped(1)), Urls{});

    const char* malformed[] = {
        "", "not json", "[]", "{}", "{\"urls\":\"brimlet://x\"}", "{\"urls\":[1]}", "{\"urls\":[\"no scheme\"]}",
        "{\"urls\":[\"brimlet://ok\", \"/a/file\"]}", "{\"urls\":[], \"extra\":true}", "{\"urls\":[\"\\u0000\"]}",
    };
    for (const char* text : malformed)
        EXPECT_EQ(SingleInstance::decode(QByteArray(text)), std::nullopt) << text;
}

TEST(SingleInstance, PrivateFolderIsOwnedAndClosed)
{
    TempHome home;
    const QString fresh = home.root() + QStringLiteral("/fresh");
    ASSERT_TRUE(SingleInstance::ensurePrivateFolder(fresh));
    // QFile permissions use one hex digit for each class, so 0x0077 covers the group and others.
    EXPECT_EQ(QFileInfo(fresh).permissions() & 0x0077, 0);  // nothing for group or others

    const QString open = home.mkdir(QStringLiteral("open"));
    // A folder that is open to others but belongs to the user is tightened from 0755 to 0700, not
    // refused.
    chmod(open.toLocal8Bit().constData(), 0755);
    ASSERT_TRUE(SingleInstance::ensurePrivateFolder(open));
    struct stat info {};
    ASSERT_EQ(stat(open.toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    const QString file = home.write(QStringLiteral("plain-file"));
    EXPECT_FALSE(SingleInstance::ensurePrivateFolder(file));
    // The link leads to a folder that has just passed, so only its being a link can make the check
    // fail.
    const QString link = home.root() + QStringLiteral("/link");
    ASSERT_EQ(symlink(fresh.toLocal8Bit().constData(), link.toLocal8Bit().constData()), 0);
    EXPECT_FALSE(SingleInstance::ensurePrivateFolder(link));
}

TEST(SingleInstance, SecondLaunchForwardsItsUrlsOrAReopen)
{
    TempHome home;
    const QString socketPath = SingleInstance::defaultSocketPath();
    EXPECT_EQ(socketPath, home.root() + QStringLiteral("/run/brimlet/instance"));
    SingleInstance first;
    ASSERT_EQ(first.start({}), SingleInstance::Role::primary);
    // The spy must be in place before the second launch, or its message would go unrecorded.
    QSignalSpy received(&first, &SingleInstance::messageReceived);

    const Urls urls = {url("brimlet://page/settings"), url("tarkel://scan")};
    EXPECT_EQ(launchSecond(socketPath, urls), SingleInstance::Role::forwarded);
    EXPECT_EQ(launchSecond(socketPath, {}), SingleInstance::Role::forwarded);
    // The second launch can return before the signal has been emitted here, so the loop is given
    // up to 50 more turns.
    for (int i = 0; i < 50 && received.size() < 2; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received.at(0).at(0).value<Urls>(), urls);
    EXPECT_EQ(received.at(1).at(0).value<Urls>(), Urls{});
}

TEST(SingleInstance, ListenerDropsOversizedAndMalformedMessages)
{
    TempHome home;
    SingleInstance first;
    ASSERT_EQ(first.start({}), SingleInstance::Role::primary);
    QSignalSpy received(&first, &SingleInstance::messageReceived);

    // This message has no line end, so the listener has to give up on size alone and not wait for
    // the line to finish.
    sendRaw(SingleInstance::defaultSocketPath(), QByteArray(SingleInstance::maxMessageSize + 10, 'x'));
    sendRaw(SingleInstance::defaultSocketPath(), "{\"urls\":[\"brimlet://x\"," + QByteArray(SingleInstance::maxMessageSize, ' ') + "]}\n");
    sendRaw(SingleInstance::defaultSocketPath(), "{\"urls\":[\"/etc/passwd\"]}\n");
    sendRaw(SingleInstance::defaultSocketPath(), "garbage\n");
    // sendRaw has already run the event loop for each message, so a signal would have been counted
    // by now.
    EXPECT_EQ(received.size(), 0);

    // The listener is still there for a good message.
    sendRaw(SingleInstance::defaultSocketPath(), SingleInstance::encode({url("brimlet://ok")}));
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.at(0).at(0).value<Urls>(), Urls{url("brimlet://ok")});
}

TEST(SingleInstance, StaleSocketIsReplaced)
{
    TempHome home;
    {
        SingleInstance ended;
        ASSERT_EQ(ended.start({}), SingleInstance::Role::primary);
    }
    // A socket file without a listener, as a crashed run leaves it.
    home.write(QStringLiteral("../run/brimlet/instance"));
    SingleInstance next;
    // Nobody answers on the leftover socket, so this launch takes over as primary instead of
    // forwarding its URL.
    EXPECT_EQ(next.start({url("brimlet://x")}), SingleInstance::Role::primary);
}

TEST(SingleInstance, UnsafeFolderRunsAlone)
{
    TempHome home;
    home.write(QStringLiteral("../run/brimlet"));  // a file where the folder should be
    SingleInstance instance;
    // Without a private folder there is no listener, and start answers alone.
    EXPECT_EQ(instance.start({}), SingleInstance::Role::alone);
}

TEST(SingleInstance, DamagedMessagesGiveAbsoluteUrlsOrNothing)
{
    FuzzMutator fuzz(10);
    const QList<QByteArray> samples{SingleInstance::encode({url("brimlet://scan"), url("tarkel://open?path=%2Ftmp%2Fa%20b")}).chopped(1),
                                    SingleInstance::encode({}).chopped(1), "{\"urls\":[\"brimlet://page/apps\"]}"};
    QList<QByteArray> inputs = fuzz.inputs(samples, 4000);
    // Two inputs that mutation would hardly reach: nesting 100,000 deep, which could exhaust the
    // stack of a parser that recurses without a limit, and a scheme as long as the largest
    // message.
    inputs << "{\"urls\":" + FuzzMutator::deepNesting("[", "]", 100'000) + "}"
           << "{\"urls\":[\"" + QByteArray(SingleInstance::maxMessageSize, 'a') + "://x\"]}";
    for (const QByteArray& input : inputs) {
        const auto urls = SingleInstance::decode(input);
        // Refusing a damaged message is a good outcome; only the URLs of an accepted one are
        // checked.
        if (!urls)
            continue;
        for (const QUrl& url : *urls) {
            ASSERT_TRUE(url.isValid() && !url.isRelative()) << input.toStdString();
        }
    }
}

TEST(SingleInstance, TheListenerPassesOnlyWhatTheReaderTakesFromDamagedMessages)
{
    TempHome home;
    SingleInstance first;
    ASSERT_EQ(first.start({}), SingleInstance::Role::primary);
    QSignalSpy received(&first, &SingleInstance::messageReceived);
    FuzzMutator fuzz(18);
    const QByteArray sample = SingleInstance::encode({url("brimlet://scan"), url("tarkel://open?path=%2Ftmp")}).chopped(1);
    QList<Urls> expected;
    for (int round = 0; round < 100; ++round) {
        // A line end closes a message, so one brought in by mutation would split it in two and
        // upset the count.
        const QByteArray message = fuzz.mutate(sample).replace('\n', ' ');
        // decode, called directly, is the measure: the listener must pass on exactly the messages
        // it accepts, in the same order.
        if (const auto urls = SingleInstance::decode(message))
            expected.append(*urls);
        sendRaw(SingleInstance::defaultSocketPath(), message + '\n');
    }
    // A good message at the end shows that the listener outlived the damaged ones.
    sendRaw(SingleInstance::defaultSocketPath(), SingleInstance::encode({url("brimlet://ok")}));
    expected.append(Urls{url("brimlet://ok")});
    // The sizes are asserted first because the loop below indexes both lists.
    ASSERT_EQ(received.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(received.at(i).at(0).value<Urls>(), expected.at(i));
}
