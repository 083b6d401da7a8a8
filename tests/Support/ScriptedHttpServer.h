#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>
#include <map>
#include <utility>

class QTcpSocket;

// A real HTTP/1.1 server on 127.0.0.1 that answers requests from a script, in order, and records
// what it was sent. Streams go out chunked, piece by piece, each after its own delay, so a test
// sees the client read them as they come; a stream can also be cut off before its end.
class ScriptedHttpServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray target;  // path and query
        std::map<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;

        QByteArray header(const QByteArray& name) const;
        QJsonObject json() const;
    };

    struct Piece {
        QByteArray bytes;
        int delayMs = 0;
    };

    struct Response {
        int status = 200;
        std::vector<std::pair<QByteArray, QByteArray>> headers;
        QList<Piece> pieces;
        bool chunked = true;
        bool drop = false;  // close the connection instead of ending the stream

        // A text/event-stream made of these pieces.
        static Response events(const QList<QByteArray>& pieces, int delayMs = 0);
        static Response json(int status, const QByteArray& body);
        static Response redirect(const QUrl& location);
    };

    ScriptedHttpServer();
    ~ScriptedHttpServer() override;

    QUrl url(const QString& path = {}) const;
    // Answers the next request; a request beyond the script gets a 500.
    void enqueue(Response response);
    const QList<Request>& requests() const { return m_requests; }
    // Spins the event loop until `count` requests have come in (false at the time-out).
    bool waitForRequests(int count, int timeoutMs = 10000);

private:
    void accept();
    void read(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Response& response);
    void sendPiece(QTcpSocket* socket, const Response& response, qsizetype index);

    QTcpServer m_server;
    std::map<QTcpSocket*, QByteArray> m_buffers;
    QList<Response> m_script;
    QList<Request> m_requests;
};
