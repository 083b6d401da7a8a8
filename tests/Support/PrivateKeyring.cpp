#include "Support/PrivateKeyring.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QThread>
#include <signal.h>
#include <sys/prctl.h>

void PrivateKeyring::SetUp()
{
    // Whatever happens below, nothing may fall through to the desktop's bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("unix:path=/nonexistent/brimlet-tests-bus"));
    if (!m_dir.isValid()) {
        unavailable = QStringLiteral("no temporary folder");
        return;
    }
    m_bus.emplace();
    const QString address = m_bus->address();
    if (address.isEmpty())
        unavailable = m_bus->error();
    else if (startKeyring(address))
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
}

void PrivateKeyring::TearDown()
{
    m_keyring.terminate();
    if (!m_keyring.waitForFinished(5000))
        m_keyring.kill();
    m_keyring.waitForFinished();
    m_bus.reset();
}

QString PrivateKeyring::path(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }

QStringList PrivateKeyring::environment(const QString& address) const
{
    return {QStringLiteral("PATH=") + qEnvironmentVariable("PATH"), QStringLiteral("HOME=") + m_dir.path(),
            QStringLiteral("XDG_DATA_HOME=") + path(QStringLiteral("data")),
            QStringLiteral("XDG_CONFIG_HOME=") + path(QStringLiteral("config")),
            QStringLiteral("XDG_RUNTIME_DIR=") + m_dir.path(), QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + address};
}

void PrivateKeyring::prepare(QProcess& process, const QStringList& environment)
{
    process.setEnvironment(environment);
    // Ends with this program even when it crashes.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

bool PrivateKeyring::startKeyring(const QString& address)
{
    prepare(m_keyring, environment(address));
    m_keyring.start(QStringLiteral("gnome-keyring-daemon"),
                    {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets"),
                     QStringLiteral("--control-directory=") + path(QStringLiteral("keyring"))});
    if (!m_keyring.waitForStarted()) {
        unavailable = QStringLiteral("gnome-keyring-daemon did not start: ") + m_keyring.errorString();
        return false;
    }
    m_keyring.write("test password");  // creates and unlocks the login keyring
    m_keyring.waitForBytesWritten();   // nothing else runs the event loop here
    m_keyring.closeWriteChannel();
    QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("keyring-probe"));
    const QDeadlineTimer deadline(15000);
    bool ready = false;
    while (!ready && !deadline.hasExpired() && m_keyring.state() == QProcess::Running) {
        ready = bus.interface() && bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"));
        if (!ready)
            QThread::msleep(50);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("keyring-probe"));
    if (!ready)
        unavailable = QStringLiteral("gnome-keyring-daemon did not offer the Secret Service: ") +
                      QString::fromLocal8Bit(m_keyring.readAllStandardError());
    daemon = ready ? m_keyring.processId() : 0;
    return ready;
}
