// A long answer streamed from a loopback server through the assistant's whole path (the wire
// client, the conversation state, the transcript's markdown rows as the page binds them), with
// a timer on the GUI thread that measures how late it fires. Prints one table row:
//   answer MB, deltas, server s (until the server had written its last byte), total s (until
//   the finished reply's rows were there), peak RSS MiB, latest timer ms, rows, how it ended.
// With `page` the answer goes to the real chat page in a window instead: total s is then until
// the window has drawn the finished reply and keeps up with its timer again, and rows counts the
// markdown block items the page holds at the end.
//
//   brimlet_chat_stream_bench [megabytes] [delta bytes] [page]
//   BRIMLET_BENCH_TRACE=1 also prints each new worst lateness as it happens, and every event the GUI
//   thread spent more than 8 ms on.
#include "Async/QtExecutor.h"
#include "Pages/Chat/MarkdownBlockList.h"
#include "Services/AI/AIService.h"
#include "State/AIChatState.h"
#include "State/AppState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QGuiApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QDateTime>
#include <QTemporaryDir>
#include <QThread>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(BrimletPlugin)
Q_IMPORT_QML_PLUGIN(Brimlet_KitPlugin)

namespace {

// Paragraphs, a list, a table and a fence now and then: the kinds of text a reply holds.
QByteArray deltaText(qsizetype bytes, int index)
{
    static const QByteArray kinds[] = {
        "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor. ",
        "- an item with **bold** text\\n- another item with `code`\\n\\n",
        "| name | size |\\n|---|---:|\\n| a.iso | 4 GB |\\n\\n",
        "```sh\\ndu -sh ~/Downloads\\n```\\n\\n",
    };
    QByteArray text;
    for (int part = index; text.size() < bytes; ++part)
        text += kinds[part % 7 == 0 ? (part / 7) % 4 : 0] + (part % 5 == 4 ? QByteArray("\\n\\n") : QByteArray());
    return text.left(bytes);
}

// Answers one request with the stream, written as fast as the connection takes it.
class Server : public QObject {
public:
    Server(qsizetype total, qsizetype delta)
        : m_total(total)
        , m_delta(delta)
    {
    }
    // On the server's own thread.
    void listen()
    {
        m_server = new QTcpServer(this);
        m_server->listen(QHostAddress::LocalHost);
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            m_socket = m_server->nextPendingConnection();
            connect(m_socket, &QTcpSocket::readyRead, this, &Server::start);
            connect(m_socket, &QTcpSocket::bytesWritten, this, &Server::fill);
        });
    }
    quint16 port() const { return m_server->serverPort(); }
    std::atomic<qint64> finishedAtMs{0};

private:
    void start()
    {
        m_socket->readAll();
        if (m_started)
            return;
        m_started = true;
        m_socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n");
        fill();
    }
    void fill()
    {
        while (m_socket->bytesToWrite() < 4 * 1024 * 1024 && m_sent < m_total) {
            m_socket->write("data: {\"choices\":[{\"delta\":{\"content\":\"" + deltaText(m_delta, m_index++) + "\"}}]}\n\n");
            m_sent += m_delta;
        }
        if (m_sent >= m_total && !m_ended) {
            m_ended = true;
            m_socket->write("data: {\"choices\":[{\"delta\":{},\"finish_reason\":\"stop\"}]}\n\ndata: [DONE]\n\n");
            connect(m_socket, &QTcpSocket::bytesWritten, this, [this] {
                if (m_socket->bytesToWrite() == 0) {
                    finishedAtMs = QDateTime::currentMSecsSinceEpoch();
                    m_socket->disconnectFromHost();
                }
            });
        }
    }

    QTcpServer* m_server = nullptr;
    QTcpSocket* m_socket = nullptr;
    qsizetype m_total;
    qsizetype m_delta;
    qsizetype m_sent = 0;
    int m_index = 0;
    bool m_started = false;
    bool m_ended = false;
};

qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

// The most a 10 ms timer on the GUI thread ran late, and whether it has kept time for `calmMs`.
class LatenessProbe {
public:
    LatenessProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            const qint64 late = now - m_last - m_timer.interval();
            if (late > m_latest) {
                m_latest = late;
                if (qEnvironmentVariableIsSet("BRIMLET_BENCH_TRACE"))
                    std::fprintf(stderr, "late %lld ms at %lld ms\n", (long long)late, (long long)now);
            }
            if (late > 5)
                m_lastLate = now;
            m_last = now;
        });
        m_clock.start();
        m_timer.start(10);
    }
    qint64 latest() const { return m_latest; }
    qint64 elapsed() const { return m_clock.elapsed(); }
    qint64 calmSince() const { return m_lastLate; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_latest = 0;
    qint64 m_lastLate = 0;
};

void trace(const char* what, qint64 ms)
{
    if (qEnvironmentVariableIsSet("BRIMLET_BENCH_TRACE"))
        std::fprintf(stderr, "%s at %lld ms, peak so far %.1f MiB\n", what, (long long)ms, peakKiB() / 1024.0);
}

// With BRIMLET_BENCH_TRACE, names each event the GUI thread spent more than 8 ms on.
class TracedApplication : public QGuiApplication {
public:
    using QGuiApplication::QGuiApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (!m_tracing)
            return QGuiApplication::notify(receiver, event);
        QElapsedTimer clock;
        clock.start();
        const int type = event->type();
        const QPointer<QObject> alive(receiver);  // the event may delete it
        const bool handled = QGuiApplication::notify(receiver, event);
        if (clock.elapsed() > 8 && alive)
            std::fprintf(stderr, "event %d to %s took %lld ms\n", type, receiver->metaObject()->className(),
                         (long long)clock.elapsed());
        return handled;
    }

private:
    bool m_tracing = qEnvironmentVariableIsSet("BRIMLET_BENCH_TRACE");
};

struct Run {
    qint64 sentMs = 0;  // since the epoch, when the question went
    double totalSeconds = 0;
    qint64 latest = 0;
    int rows = 0;
    QString error;
};

// What the page binds, without the views: the streaming bubble's rows, then the finished reply's own.
Run runModels(AIChatState& chat, QGuiApplication& app)
{
    MarkdownBlockList bubble;
    bubble.setStreaming(true);
    QObject::connect(&chat, &AIChatState::streamingBufferChanged, &bubble,
                     [&] { bubble.followText(chat.streamingBuffer(), chat.streamingRevision()); });
    MarkdownBlockList reply;
    LatenessProbe probe;
    QTimer done;
    done.setSingleShot(true);
    done.setInterval(200);
    QObject::connect(&done, &QTimer::timeout, &app, &QCoreApplication::quit);
    QObject::connect(&chat, &AIChatState::isStreamingChanged, &app, [&] {
        if (chat.isStreaming())
            return;
        trace("turn ended", probe.elapsed());
        // The finished reply's rows come in batches; the run ends once they stop coming.
        QObject::connect(&reply, &QAbstractItemModel::rowsInserted, &app, [&] { done.start(); });
        reply.setText(chat.timeline().last().text());
    });
    const qint64 sentMs = QDateTime::currentMSecsSinceEpoch();
    chat.send(QStringLiteral("Write a lot."));
    app.exec();
    return {sentMs, (probe.elapsed() - done.interval()) / 1000.0, probe.latest(), reply.rowCount(),
            chat.hasLastError() ? chat.lastErrorText() : QString()};
}

// The items of markdown blocks under `root`, each a MarkdownBlock.qml.
int blockItems(QQuickItem* root)
{
    int count = QByteArray(root->metaObject()->className()).startsWith("MarkdownBlock_QMLTYPE") ? 1 : 0;
    for (QQuickItem* child : root->childItems())
        count += blockItems(child);
    return count;
}

// The real chat page in a window: the answer streams into its bubble and then becomes its row.
Run runPage(AppState& store, QGuiApplication& app)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickWindow window;
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Brimlet/ChatPage.qml")));
    std::unique_ptr<QQuickItem> page(component.isReady() ? qobject_cast<QQuickItem*>(component.createWithInitialProperties(
                                                               {{QStringLiteral("appState"), QVariant::fromValue<QObject*>(&store)}}))
                                                         : nullptr);
    if (!page) {
        std::fprintf(stderr, "ChatPage.qml: %s\n", qPrintable(component.errorString()));
        std::exit(1);
    }
    page->setParentItem(window.contentItem());
    page->setSize({1100, 720});
    window.resize(1100, 720);
    window.show();
    // The page's first frame is start-up, not streaming: the clock starts after it.
    bool drawn = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &app, [&drawn] { drawn = true; }, Qt::SingleShotConnection);
    while (!drawn)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    AIChatState& chat = *store.aiChat();
    LatenessProbe probe;
    qint64 endedMs = -1;
    QTimer calm;  // the window has drawn the reply and kept time for a while: it is all shown
    QObject::connect(&calm, &QTimer::timeout, &app, [&] {
        if (endedMs >= 0 && probe.elapsed() - std::max(endedMs, probe.calmSince()) > 1000)
            app.quit();
    });
    calm.start(100);
    QObject::connect(&chat, &AIChatState::isStreamingChanged, &app, [&] {
        if (!chat.isStreaming() && endedMs < 0)
            trace("turn ended", endedMs = probe.elapsed());
    });
    const qint64 sentMs = QDateTime::currentMSecsSinceEpoch();
    chat.send(QStringLiteral("Write a lot."));
    app.exec();
    const qint64 shownMs = std::max(endedMs, probe.calmSince());
    return {sentMs, shownMs / 1000.0, probe.latest(), blockItems(window.contentItem()),
            chat.hasLastError() ? chat.lastErrorText() : QString()};
}

}  // namespace

int main(int argc, char** argv)
{
    const bool onPage = argc > 3 && QByteArray(argv[3]) == "page";
    if (!onPage)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, home.path().toUtf8());
    TracedApplication app(argc, argv);
    const qsizetype megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 50;
    const qsizetype delta = argc > 2 ? QByteArray(argv[2]).toLongLong() : 4096;

    QThread serverThread;
    auto* server = new Server(megabytes * 1000 * 1000, delta);
    server->moveToThread(&serverThread);
    serverThread.start();
    QMetaObject::invokeMethod(server, [server] { server->listen(); }, Qt::BlockingQueuedConnection);
    const QString url = QStringLiteral("http://127.0.0.1:%1/v1").arg(server->port());

    Run run;
    if (onPage) {
        AppState store(AppStateDependencies::live());
        // A local provider needs no key, so no keyring is asked.
        store.aiService()->modifyPrefs([&url](AIPreferences& prefs) {
            prefs.providerID = AIProviderID::lmstudio;
            prefs.models[AIProviderID::lmstudio] = QStringLiteral("bench");
            prefs.baseURLs[AIProviderID::lmstudio] = url;
        });
        run = runPage(store, app);
    } else {
        AIPreferences prefs;
        prefs.providerID = AIProviderID::custom;
        prefs.models = {{AIProviderID::custom, QStringLiteral("bench")}};
        prefs.baseURLs = {{AIProviderID::custom, url}};
        AIService service(prefs, {[](const QString&) -> std::optional<QString> { return QStringLiteral("k"); },
                                  std::make_shared<QtExecutor>()});
        AIChatState chat(&service);
        run = runModels(chat, app);
    }

    serverThread.quit();
    serverThread.wait();
    const double serverSeconds = (server->finishedAtMs - run.sentMs) / 1000.0;
    std::printf("| %6lld | %7lld | %8.2f | %8.2f | %9.1f | %9lld | %7d | %s |\n", (long long)megabytes,
                (long long)(megabytes * 1000 * 1000 / delta), serverSeconds, run.totalSeconds, peakKiB() / 1024.0,
                (long long)run.latest, run.rows, run.error.isEmpty() ? "ok" : qPrintable(run.error));
    delete server;
    return run.error.isEmpty() ? 0 : 1;
}
