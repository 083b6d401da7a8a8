/*
 * Answers HTTP requests on a loopback port from a handler function, so a test can decide each
 * reply. A new connection goes to serve(), which gathers its bytes until parse() finds a whole
 * request, records the request, asks the handler and writes the answer. Everything runs in socket
 * signals, so nothing is served unless the owning thread's event loop turns.
 */
#include "Support/LoopbackHttpServer.h"

#include <QTcpSocket>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

}  // namespace

QString LoopbackHttpServer::Request::queryValue(const QString& key) const
{
    // The query is split while still encoded, so an escaped separator stays inside its value:
    // "q=a%26b" gives "a&b" for q, not a cut-off "a".
    return QUrlQuery(url().query(QUrl::FullyEncoded)).queryItemValue(key, QUrl::FullyDecoded);
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : m_handler(std::move(handler))
{
    // No port is named, so the system picks a free one and url() reads it back.
    if (!m_server.listen(QHostAddress::LocalHost))
        ADD_FAILURE() << "cannot listen on 127.0.0.1";
    QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection())
            serve(socket);
    });
}

QUrl LoopbackHttpServer::url(const QString& path) const
{
    // The path goes in last, so escapes in it such as "%20" are not taken for placeholders.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

std::optional<LoopbackHttpServer::Request> LoopbackHttpServer::parse(const QByteArray& buffer)
{
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return std::nullopt;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    Request request{start.value(0), start.value(1), {}, {}};
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = lines[i].left(colon).trimmed().toLower();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name == "content-length")
            length = value.toLongLong();
    }
    // The 4 is the blank line's "\r\n\r\n". With the head ending at 60 and a length of 5, the
    // request is whole at 69 bytes; without a Content-Length it is whole at 64.
    if (buffer.size() < end + 4 + length)
        return std::nullopt;
    request.body = buffer.mid(end + 4, length);
    return request;
}

void LoopbackHttpServer::serve(QTcpSocket* socket)
{
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // The buffer lives in the lambda, one for each connection, and keeps partial requests between
    // signals.
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer = QByteArray()]() mutable {
        buffer += socket->readAll();
        const auto request = parse(buffer);
        if (!request)
            return;
        buffer.clear();
        m_requests.append(*request);
        const auto response = m_handler(*request);
        if (!response)
            return;  // held: never answered
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response->status) + ' ' + reasonOf(response->status)
            + "\r\nContent-Type: " + response->contentType + "\r\nContent-Length: "
            + QByteArray::number(response->body.size()) + "\r\nConnection: close\r\n";
        for (const auto& [name, value] : response->headers)
            head += name + ": " + value + "\r\n";
        socket->write(head + "\r\n" + response->body);
        // The close waits until the written bytes have been sent.
        socket->disconnectFromHost();
    });
}
