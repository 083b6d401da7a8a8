/*
 * Starts a dbus-daemon on a configuration written to a temporary folder and reads its address from
 * its output. The constructor does all the work and throws nothing: a failure leaves the address
 * empty and the reason in m_error.
 */
#include "Support/PrivateBus.h"

#include <QDir>
#include <QFile>
#include <signal.h>
#include <sys/prctl.h>

PrivateBus::PrivateBus() : m_dir(QDir::tempPath() + QStringLiteral("/brimlet-bus-XXXXXX"))
{
    QFile config(m_dir.path() + QStringLiteral("/bus.conf"));
    if (!m_dir.isValid() || !config.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write the bus configuration");
        return;
    }
    // No service folders are listed, which is why nothing can be activated. The daemon picks the
    // socket's name in the folder itself, so the address is known only once it prints it.
    config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                 "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig><type>session</type>"
                 "<listen>unix:dir=" + m_dir.path().toUtf8() + "</listen><auth>EXTERNAL</auth>"
                 "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                 "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                 "</busconfig>\n");
    config.close();
    m_daemon.setEnvironment({QStringLiteral("PATH=") + qEnvironmentVariable("PATH"), QStringLiteral("HOME=") + m_dir.path()});
    m_daemon.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // With --nofork the daemon stays our direct child, so the destructor's signals reach it.
    m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config.fileName(),
                                                  QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted() || !m_daemon.waitForReadyRead(10000)) {
        m_error = QStringLiteral("dbus-daemon did not start: ") + m_daemon.errorString();
        return;
    }
    m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
}

PrivateBus::~PrivateBus()
{
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(5000))
        m_daemon.kill();
    m_daemon.waitForFinished();
}
