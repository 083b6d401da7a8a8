#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

class QLocalSocket;

// One running program per user. The first launch listens on a local socket in a folder of the
// runtime directory that only its owner can enter; a later launch hands its URLs (none: a plain
// reopen) to it and ends. The listener takes messages only from processes of the same user,
// caps their size and drops anything malformed.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Role {
        primary,    // listening: this process is the running program
        forwarded,  // the message reached the running program; this process should end
        alone,      // no socket could be set up; run without forwarding
    };

    static constexpr qsizetype maxMessageSize = 64 * 1024;

    explicit SingleInstance(QString socketPath = defaultSocketPath(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // Becomes the running program, or forwards `urls` to the one already running.
    Role start(const QList<QUrl>& urls);

    static QString defaultSocketPath();

    // Command-line arguments (without the program name) read as URLs only: anything that is not
    // an absolute URL with a scheme is left out, so a path is never taken as a file to open.
    static QList<QUrl> urlsFromArguments(const QStringList& arguments);

    // The message format: one line of JSON, {"urls": [text, ...]}.
    static QByteArray encode(const QList<QUrl>& urls);
    static std::optional<QList<QUrl>> decode(const QByteArray& line);

    // Creates the socket's folder with mode 0700, or accepts an existing one only when it is a
    // real folder of this user (its mode is then tightened to 0700).
    static bool ensurePrivateFolder(const QString& path);

Q_SIGNALS:
    // A later launch's URLs, in their order; empty for a plain reopen.
    void messageReceived(const QList<QUrl>& urls);

private:
    bool forward(const QList<QUrl>& urls) const;
    bool listen();
    void accept();
    void read(QLocalSocket* socket);

    QString m_socketPath;
    QLocalServer m_server;
    QHash<QLocalSocket*, QByteArray> m_buffers;
};
