/*
 * Runs a private copy of sleep and uses the /proc exe link to tell when the child has really
 * become that program. The constructor returns after that switch or after recording a test
 * failure. The child is reaped once, either by waitForTermination or by the destructor.
 */
#include "Support/FixtureProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <array>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray executableOf(pid_t pid)
{
    std::array<char, 4096> target{};
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
    // readlink adds no terminating zero, so the returned length marks the end of the target.
    const ssize_t length = readlink(link.constData(), target.data(), target.size() - 1);
    return length > 0 ? QByteArray(target.data(), length) : QByteArray();
}

}  // namespace

FixtureProcess::FixtureProcess(const QString& executable, OnTerminate onTerminate)
{
    QDir().mkpath(QFileInfo(executable).absolutePath());
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    if (sleep.isEmpty() || !QFile::copy(sleep, executable)) {
        ADD_FAILURE() << "cannot copy sleep to " << executable.toStdString();
        return;
    }
    const QByteArray path = QFile::encodeName(executable);
    // The exe link shows the path with symlinks resolved, so the comparison needs the canonical
    // form.
    const QByteArray resolved = QFile::encodeName(QFileInfo(executable).canonicalFilePath());
    char* const argv[] = {const_cast<char*>(path.constData()), const_cast<char*>("600"), nullptr};
    const bool ignore = onTerminate == OnTerminate::ignore;
    m_pid = fork();
    if (m_pid == 0) {
        // An ignored signal stays ignored across exec.
        if (ignore)
            signal(SIGTERM, SIG_IGN);
        execv(path.constData(), argv);
        // Reached only when exec fails; _exit keeps the child from running the test program's exit
        // handlers.
        _exit(127);
    }
    if (m_pid < 0) {
        ADD_FAILURE() << "cannot fork";
        return;
    }
    // Until exec, the link still names the test program. Polls for about ten seconds at most.
    for (int i = 0; i < 1000 && executableOf(m_pid) != resolved; ++i)
        QThread::msleep(10);
    if (executableOf(m_pid) != resolved)
        ADD_FAILURE() << "the fixture process did not start from " << executable.toStdString();
}

FixtureProcess::~FixtureProcess()
{
    if (m_pid <= 0)
        return;
    // SIGKILL also ends a child that ignores SIGTERM.
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
}

bool FixtureProcess::waitForTermination()
{
    int status = 0;
    if (m_pid <= 0 || waitpid(m_pid, &status, 0) != m_pid)
        return false;
    // Forgets the reaped pid, which the system may reuse, so the destructor cannot kill a
    // stranger.
    m_pid = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
}
