#include "Support/PrivateKeyring.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QFile>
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
    const QString address = startBus();
    if (!address.isEmpty() && startKeyring(address))
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
}

void PrivateKeyring::TearDown()
{
    for (QProcess* process : {&m_keyring, &m_bus}) {
        process->terminate();
        if (!process->waitForFinished(5000))
            process->kill();
        process->waitForFinished();
    }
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

QString PrivateKeyring::startBus()
{
    QFile config(path(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly)) {
        unavailable = QStringLiteral("cannot write the bus configuration");
        return {};
    }
    config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                 "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig><type>session</type>"
                 "<listen>unix:dir=" + m_dir.path().toUtf8() + "</listen><auth>EXTERNAL</auth>"
                 "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                 "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                 "</busconfig>\n");
    config.close();
    prepare(m_bus, environment({}));
    m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config.fileName(),
                                                QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!m_bus.waitForStarted() || !m_bus.waitForReadyRead(10000)) {
        unavailable = QStringLiteral("dbus-daemon did not start: ") + m_bus.errorString();
        return {};
    }
    return QString::fromUtf8(m_bus.readLine().trimmed());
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
    return ready;
}
