/*
 * Plays back a queue of prepared responses, one per request in order of arrival, and keeps the
 * requests for a test to inspect. accept() wires up each connection, read() collects bytes until a
 * request is whole, and answer() writes the head and hands over to sendPiece(), which sends the
 * body piece by piece on timers. It all needs a running event loop, which waitForRequests()
 * provides while it waits.
 */
#include "Support/ScriptedHttpServer.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace {

const char* reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 429: return "Too Many Requests";
    default: return "Status";
    }
}

}  // namespace

// read() stores names in lower case, so lowering the name here makes the lookup ignore case. A
// missing header gives empty bytes.
QByteArray ScriptedHttpServer::Request::header(const QByteArray& name) const
{
    const auto it = headers.find(name.toLower());
    return it == headers.end() ? QByteArray() : it->second;
}

// A body that is not a JSON object gives an empty object, not an error.
QJsonObject ScriptedHttpServer::Request::json() const
{
    return QJsonDocument::fromJson(body).object();
}

// The delay comes before each piece, the first included: three pieces at 50 ms go out at about 50,
// 100 and 150 ms.
ScriptedHttpServer::Response ScriptedHttpServer::Response::events(const QList<QByteArray>& pieces, int delayMs)
{
    Response response;
    response.headers = {{"Content-Type", "text/event-stream"}};
    for (const QByteArray& piece : pieces)
        response.pieces.append({piece, delayMs});
    return response;
}

ScriptedHttpServer::Response ScriptedHttpServer::Response::json(int status, const QByteArray& body)
{
    Response response;
    response.status = status;
    response.headers = {{"Content-Type", "application/json"}};
    response.pieces = {{body, 0}};
    response.chunked = false;
    return response;
}

// Status 307 asks the client to repeat the same method and body at the new place. With no pieces,
// the answer carries "Content-Length: 0".
ScriptedHttpServer::Response ScriptedHttpServer::Response::redirect(const QUrl& location)
{
    Response response;
    response.status = 307;
    response.headers = {{"Location", location.toEncoded()}};
    response.chunked = false;
    return response;
}

ScriptedHttpServer::ScriptedHttpServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedHttpServer::accept);
    m_server.listen(QHostAddress::LocalHost, 0);
}

QUrl ScriptedHttpServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    // Connections still open close with the listening server, after the buffers are gone.
    for (QTcpSocket* socket : m_server.findChildren<QTcpSocket*>())
        disconnect(socket, nullptr, this, nullptr);
}

void ScriptedHttpServer::enqueue(Response response)
{
    m_script.append(std::move(response));
}

bool ScriptedHttpServer::waitForRequests(int count, int timeoutMs)
{
    // qWaitFor turns the event loop, so requests can arrive during the wait; at the timeout it
    // returns false.
    return QTest::qWaitFor([&] { return m_requests.size() >= count; }, timeoutMs);
}

void ScriptedHttpServer::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.erase(socket);
            socket->deleteLater();
        });
    }
}

void ScriptedHttpServer::read(QTcpSocket* socket)
{
    // Makes an empty buffer on the connection's first bytes; the disconnected handler erases it.
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    Request request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
    }
    const qsizetype length = request.header("content-length").toLongLong();
    // The bytes stay in the buffer, and the next signal parses the request again from its start.
    // With the head ending at 80 and a length of 20, it is whole at 104 bytes.
    if (buffer.size() < headerEnd + 4 + length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    buffer.clear();
    m_requests.append(request);
    // A request beyond the script gets a 500 that says so, instead of leaving the client waiting.
    answer(socket, m_script.isEmpty() ? Response::json(500, "{\"error\":{\"message\":\"no scripted answer\"}}")
                                      : m_script.takeFirst());
}

void ScriptedHttpServer::answer(QTcpSocket* socket, const Response& response)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    if (response.chunked) {
        head += "Transfer-Encoding: chunked\r\n";
    } else {
        // The length covers all pieces, since the head goes out before any of them: pieces of 2
        // and 3 bytes announce 5.
        qsizetype length = 0;
        for (const Piece& piece : response.pieces)
            length += piece.bytes.size();
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    }
    socket->write(head + "Connection: close\r\n\r\n");
    sendPiece(socket, response, 0);
}

void ScriptedHttpServer::sendPiece(QTcpSocket* socket, const Response& response, qsizetype index)
{
    if (index == response.pieces.size()) {
        // Aborting skips the closing chunk, so the client of a chunked answer sees it break off
        // rather than end.
        if (response.drop) {
            socket->abort();
            return;
        }
        if (response.chunked)
            socket->write("0\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    const Piece& piece = response.pieces[index];
    QPointer<QTcpSocket> guarded(socket);
    // The timer holds its own copy of the response, because the caller's is gone by the time it
    // fires. The socket may be deleted in the meantime too, so it is held by a QPointer and
    // checked first.
    QTimer::singleShot(piece.delayMs, this, [this, guarded, response, index] {
        if (!guarded || guarded->state() != QAbstractSocket::ConnectedState)
            return;
        const QByteArray& bytes = response.pieces[index].bytes;
        // A chunk starts with its size in hexadecimal: 26 bytes are announced as "1a".
        if (response.chunked)
            guarded->write(QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n");
        else
            guarded->write(bytes);
        // Pushes the piece out now, so it is less likely to be joined with the next one.
        guarded->flush();
        sendPiece(guarded, response, index + 1);
    });
}
