/*
 * Hands the URLs of a later launch to the program already running, over a local socket, or makes
 * this process the one that listens. start() secures the folders, takes a lock, tries forward()
 * and only then listen(). On the listening side accept() admits connections and read() gathers
 * their bytes in m_buffers up to a line feed, then passes the decoded list on through
 * messageReceived. encode() and decode() are the two ends of that message.
 */
#include "Platform/SingleInstance.h"

#include "Models/Json.h"
#include "Platform/Paths.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int connectTimeoutMs = 1000;
constexpr int idleConnectionMs = 5000;

bool peerIsSameUser(QLocalSocket* socket)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return size == sizeof credentials && credentials.uid == getuid();
}

std::optional<QUrl> strictUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    // "notes.txt" and "/home/a.txt" both parse as valid but relative URLs, so validity alone would
    // let paths through.
    if (!url.isValid() || url.isRelative() || url.scheme().isEmpty())
        return std::nullopt;
    return url;
}

}  // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent), m_socketPath(std::move(socketPath))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

SingleInstance::~SingleInstance() { m_server.close(); }

QString SingleInstance::defaultSocketPath() { return Paths::runtimeDir() + QStringLiteral("/brimlet/instance"); }

SingleInstance::Role SingleInstance::start(const QList<QUrl>& urls)
{
    // The folder above is checked too: the fallback runtime folder lies in the shared temp folder.
    const QString folder = QFileInfo(m_socketPath).absolutePath();
    // Parent first: ensurePrivateFolder() creates a single level, so the inner folder needs the
    // outer one in place.
    if (!ensurePrivateFolder(QFileInfo(folder).absolutePath()) || !ensurePrivateFolder(folder))
        return Role::alone;
    // Two launches at once must not both decide the socket is stale.
    QLockFile lock(m_socketPath + QStringLiteral(".lock"));
    if (!lock.tryLock(2 * connectTimeoutMs))
        return Role::alone;
    // Must come before listen(), which deletes the socket file even if a running program still
    // owns it. The lock is held until return, so a launch waiting for it finds the new socket
    // answering.
    if (forward(urls))
        return Role::forwarded;
    return listen() ? Role::primary : Role::alone;
}

bool SingleInstance::forward(const QList<QUrl>& urls) const
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(connectTimeoutMs))
        return false;
    socket.write(encode(urls));
    if (!socket.waitForBytesWritten(connectTimeoutMs))
        return false;
    // The running program closes the connection once it has the whole message.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(connectTimeoutMs);
    // The wait's outcome is ignored: the bytes are written, so a slow receiver still counts as
    // reached.
    return true;
}

bool SingleInstance::listen()
{
    // Nothing answered, so a socket file left here belongs to a program that has ended.
    QLocalServer::removeServer(m_socketPath);
    return m_server.listen(m_socketPath);
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        // Checked before any handler is connected, so nothing a foreign user sends reaches
        // m_buffers.
        if (!peerIsSameUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_buffers.insert(socket, {});
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        // Counts from the accept, not from the last byte, so trickling data does not extend it.
        // With the socket as context, the timer ends with it.
        QTimer::singleShot(idleConnectionMs, socket, [socket] { socket->abort(); });
        // Bytes that came before readyRead was connected may raise no further signal.
        read(socket);
    }
}

void SingleInstance::read(QLocalSocket* socket)
{
    // The entry is gone once a message was handled; operator[] below would otherwise create it
    // anew for late bytes.
    if (!m_buffers.contains(socket))
        return;
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf('\n');
    // Without a line feed, 65536 bytes still wait for more and 65537 end the connection. Anything
    // after the first line feed is ignored.
    if (end < 0 && buffer.size() <= maxMessageSize)
        return;
    const std::optional<QList<QUrl>> urls = end >= 0 && end <= maxMessageSize ? decode(buffer.left(end)) : std::nullopt;
    // Ends the life of `buffer`, so decoding comes first. Closing before the signal frees the
    // waiting launch from however long the receivers take.
    m_buffers.remove(socket);
    socket->disconnectFromServer();
    if (urls)
        Q_EMIT messageReceived(*urls);
}

QList<QUrl> SingleInstance::urlsFromArguments(const QStringList& arguments)
{
    QList<QUrl> urls;
    for (const QString& argument : arguments) {
        if (const std::optional<QUrl> url = strictUrl(argument))
            urls << *url;
    }
    return urls;
}

QByteArray SingleInstance::encode(const QList<QUrl>& urls)
{
    nlohmann::json list = nlohmann::json::array();
    for (const QUrl& url : urls)
        list.push_back(url.toString(QUrl::FullyEncoded).toStdString());
    const std::optional<std::string> text = Json::dump({{"urls", list}});
    return QByteArray::fromStdString(text.value_or("{\"urls\":[]}")) + '\n';
}

std::optional<QList<QUrl>> SingleInstance::decode(const QByteArray& line)
{
    const std::optional<nlohmann::json> message = Json::parse(line);
    if (!message || !message->is_object() || message->size() != 1 || !message->contains("urls")
        || !message->at("urls").is_array())
        return std::nullopt;
    QList<QUrl> urls;
    for (const nlohmann::json& item : message->at("urls")) {
        if (!item.is_string())
            return std::nullopt;
        const std::optional<QUrl> url = strictUrl(QString::fromStdString(item.get<std::string>()));
        // One bad entry rejects the whole message, whereas urlsFromArguments() merely skips it. An
        // empty list is valid and yields an empty result, not nullopt.
        if (!url)
            return std::nullopt;
        urls << *url;
    }
    return urls;
}

bool SingleInstance::ensurePrivateFolder(const QString& path)
{
    const QByteArray native = path.toLocal8Bit();
    if (mkdir(native.constData(), 0700) == 0)
        return true;
    if (errno != EEXIST)
        return false;
    struct stat info {};
    // lstat does not follow a link, so a symbolic link fails the directory test even when it
    // points to a folder of this user.
    if (lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
        return false;
    return (info.st_mode & 0777) == 0700 || chmod(native.constData(), 0700) == 0;
}
