#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>
#include <functional>
#include <optional>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for tests. It serves on the event loop of the thread that
// made it, one answer per connection ("Connection: close"). The handler decides each answer; when
// it gives none, the request is held unanswered until the client gives up.
class LoopbackHttpServer : public QObject {
public:
    struct Request {
        QByteArray method;
        QByteArray target;  // path and query as sent: "/lookup?bundleId=a"
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;

        QUrl url() const { return QUrl(QString::fromLatin1(target)); }
        QString queryValue(const QString& key) const;
    };
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        QList<std::pair<QByteArray, QByteArray>> headers;  // more header lines
    };
    using Handler = std::function<std::optional<Response>(const Request&)>;

    explicit LoopbackHttpServer(Handler handler);

    // http://127.0.0.1:<port> followed by `path`.
    QUrl url(const QString& path = QStringLiteral("/")) const;
    // Every complete request so far, in the order they arrived.
    const QList<Request>& requests() const { return m_requests; }

private:
    void serve(QTcpSocket* socket);
    static std::optional<Request> parse(const QByteArray& buffer);

    Handler m_handler;
    QTcpServer m_server;
    QList<Request> m_requests;
};
