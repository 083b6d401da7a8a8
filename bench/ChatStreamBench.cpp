// A long answer streamed from a loopback server through the assistant's whole path (the wire
// client, the conversation state, the transcript's markdown rows as the page binds them), with
// a timer on the GUI thread that measures how late it fires. Prints one table row:
//   answer MB, deltas, server s (until the server had written its last byte), total s (until
//   the finished reply's rows were there), peak RSS MiB, latest timer ms, rows, how it ended.
//
//   brimlet_chat_stream_bench [megabytes] [delta bytes]
//   BRIMLET_BENCH_TRACE=1 also prints each new worst lateness and slowest update as it happens.
#include "Async/QtExecutor.h"
#include "Pages/Chat/MarkdownBlockList.h"
#include "Services/AI/AIService.h"
#include "State/AIChatState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QDateTime>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdio>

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

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, home.path().toUtf8());
    QGuiApplication app(argc, argv);
    const qsizetype megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 50;
    const qsizetype delta = argc > 2 ? QByteArray(argv[2]).toLongLong() : 4096;

    QThread serverThread;
    auto* server = new Server(megabytes * 1000 * 1000, delta);
    server->moveToThread(&serverThread);
    serverThread.start();
    QMetaObject::invokeMethod(server, [server] { server->listen(); }, Qt::BlockingQueuedConnection);

    AIPreferences prefs;
    prefs.providerID = AIProviderID::custom;
    prefs.models = {{AIProviderID::custom, QStringLiteral("bench")}};
    prefs.baseURLs = {{AIProviderID::custom, QStringLiteral("http://127.0.0.1:%1/v1").arg(server->port())}};
    AIService service(prefs, {[](const QString&) -> std::optional<QString> { return QStringLiteral("k"); },
                              std::make_shared<QtExecutor>()});
    AIChatState chat(&service);

    // What the page binds: the streaming bubble's rows, then the finished reply's own.
    MarkdownBlockList bubble;
    bubble.setStreaming(true);
    qint64 slowestUpdate = 0;
    QObject::connect(&chat, &AIChatState::streamingBufferChanged, &bubble, [&] {
        QElapsedTimer update;
        update.start();
        bubble.followText(chat.streamingBuffer(), chat.streamingRevision());
        if (update.elapsed() > slowestUpdate && qEnvironmentVariableIsSet("BRIMLET_BENCH_TRACE"))
            std::fprintf(stderr, "update %lld ms at %lld chars\n", (long long)(slowestUpdate = update.elapsed()),
                         (long long)chat.streamingBuffer().size());
    });
    MarkdownBlockList reply;

    QElapsedTimer clock;
    qint64 latest = 0;
    qint64 last = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (now - last - probe.interval() > latest) {
            latest = now - last - probe.interval();
            if (qEnvironmentVariableIsSet("BRIMLET_BENCH_TRACE"))
                std::fprintf(stderr, "late %lld ms at %lld ms\n", (long long)latest, (long long)now);
        }
        last = now;
    });

    QTimer done;
    done.setSingleShot(true);
    done.setInterval(200);
    QObject::connect(&done, &QTimer::timeout, &app, &QCoreApplication::quit);
    QObject::connect(&chat, &AIChatState::isStreamingChanged, &app, [&] {
        if (chat.isStreaming())
            return;
        if (qEnvironmentVariableIsSet("BRIMLET_BENCH_TRACE"))
            std::fprintf(stderr, "turn ended at %lld ms, peak so far %.1f MiB\n", (long long)clock.elapsed(), peakKiB() / 1024.0);
        // The finished reply's rows come in batches; the run ends once they stop coming.
        QObject::connect(&reply, &QAbstractItemModel::rowsInserted, &app, [&] { done.start(); });
        reply.setText(chat.timeline().last().text());
    });
    clock.start();
    const qint64 startMs = QDateTime::currentMSecsSinceEpoch();
    probe.start(10);
    chat.send(QStringLiteral("Write a lot."));
    app.exec();
    const double total = (clock.elapsed() - done.interval()) / 1000.0;

    serverThread.quit();
    serverThread.wait();
    const double serverSeconds = (server->finishedAtMs - startMs) / 1000.0;
    std::printf("| %6lld | %7lld | %8.2f | %8.2f | %9.1f | %9lld | %7d | %s |\n", (long long)megabytes,
                (long long)(megabytes * 1000 * 1000 / delta), serverSeconds, total, peakKiB() / 1024.0, (long long)latest,
                reply.rowCount(), chat.hasLastError() ? qPrintable(chat.lastErrorText()) : "ok");
    delete server;
    return chat.hasLastError() ? 1 : 0;
}
