/*
 * Runs a gnome-keyring-daemon on a private bus for the whole test program and points the process's
 * session bus address there. SetUp() first sets a dead address and replaces it only once the
 * keyring answers, so a failed start leaves tests with no bus and a reason in `unavailable`. The
 * static lock() and unlock() reach the daemon later through the address startKeyring() stored.
 */
#include "Support/PrivateKeyring.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QThread>
#include <signal.h>
#include <sys/prctl.h>

namespace {

// The keyring is created with this password, and unlock() must send the same one.
const QByteArray kPassword = QByteArrayLiteral("test password");
const QString kLoginCollection = QStringLiteral("/org/freedesktop/secrets/collection/login");

// Builds a call to the service's root object but does not send it; the caller picks the
// connection.
QDBusMessage serviceCall(const QString& interface, const QString& method, const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"),
                                                       QStringLiteral("/org/freedesktop/secrets"), interface, method);
    call.setArguments(arguments);
    return call;
}

}  // namespace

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

// The keyring stops before its bus goes. It gets five seconds to end on its own before it is
// killed.
void PrivateKeyring::TearDown()
{
    m_keyring.terminate();
    if (!m_keyring.waitForFinished(5000))
        m_keyring.kill();
    m_keyring.waitForFinished();
    m_bus.reset();
}

QString PrivateKeyring::path(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }

// The whole environment of the daemon: nothing else is inherited, and its home, data, config and
// runtime folders all lie in the temporary folder, so the user's own keyring files are not used.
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

// Returns true once the Secret Service name is owned on the bus, not merely when the process has
// started, since tests may call it straight away.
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
    m_keyring.write(kPassword);  // creates and unlocks the login keyring
    m_keyring.waitForBytesWritten();   // nothing else runs the event loop here
    // Gives the daemon end of file on its standard input, after the password has been written.
    m_keyring.closeWriteChannel();
    QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("keyring-probe"));
    const QDeadlineTimer deadline(15000);
    bool ready = false;
    // Checks every 50 ms for up to 15 seconds, and stops early when the daemon exits, so a crash
    // is reported without the full wait.
    while (!ready && !deadline.hasExpired() && m_keyring.state() == QProcess::Running) {
        ready = bus.interface() && bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"));
        if (!ready)
            QThread::msleep(50);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("keyring-probe"));
    if (!ready)
        unavailable = QStringLiteral("gnome-keyring-daemon did not offer the Secret Service: ") +
                      QString::fromLocal8Bit(m_keyring.readAllStandardError());
    // Zero marks that there is no daemon to signal.
    daemon = ready ? m_keyring.processId() : 0;
    s_address = address;
    return ready;
}

bool PrivateKeyring::lock()
{
    // A connection by its own name leaves the process's shared session bus connection alone.
    // unlock() uses the same name.
    QDBusConnection bus = QDBusConnection::connectToBus(s_address, QStringLiteral("keyring-control"));
    const QVariantList login{QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(kLoginCollection)})};
    return bus.call(serviceCall(QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Lock"), login)).type() ==
           QDBusMessage::ReplyMessage;
}

bool PrivateKeyring::unlock()
{
    // The password travels in a plain session of this connection, as the daemon's own tools send it.
    QDBusConnection bus = QDBusConnection::connectToBus(s_address, QStringLiteral("keyring-control"));
    // The "plain" algorithm does no key exchange, so its input is an empty string. The reply holds
    // two values, the algorithm's output and the path of the new session.
    const QDBusMessage opened = bus.call(serviceCall(QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("OpenSession"),
                                                     {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))}));
    if (opened.type() != QDBusMessage::ReplyMessage || opened.arguments().size() != 2)
        return false;
    QDBusArgument secret;
    secret.beginStructure();
    // The secret is a structure whose field order is fixed: session, parameters, value, content
    // type. A plain session has no parameters, hence the empty bytes.
    secret << opened.arguments().at(1).value<QDBusObjectPath>() << QByteArray() << kPassword << QStringLiteral("text/plain");
    secret.endStructure();
    const QVariantList arguments{QVariant::fromValue(QDBusObjectPath(kLoginCollection)), QVariant::fromValue(secret)};
    // The call blocks until the daemon answers; an error reply, such as one for a wrong password,
    // gives false.
    return bus.call(serviceCall(QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"),
                                QStringLiteral("UnlockWithMasterPassword"), arguments))
               .type() == QDBusMessage::ReplyMessage;
}
