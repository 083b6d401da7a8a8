/*
 * Carries a signal out of its handler through a non-blocking pipe: onSignal writes a byte, the
 * notifier sees the read end fill, and onReadable empties it and runs the callback. The handlers
 * go in only once the pipe and notifier exist, and come out before either is destroyed.
 */
#include "Platform/QuitSignals.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int pipeFds[2] = {-1, -1};  // one instance at a time; the handler only sees these

void onSignal(int)
{
    // The write can change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char byte = 1;
    if (::write(pipeFds[1], &byte, 1) < 0) {
        // a full pipe already holds a pending quit
    }
    errno = saved;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

}  // namespace

QuitSignals::QuitSignals(std::function<void()> onQuit) : m_onQuit(std::move(onQuit))
{
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(pipeFds[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &QuitSignals::onReadable);
    setHandler(onSignal);
}

QuitSignals::~QuitSignals()
{
    if (!m_notifier)
        return;
    setHandler(SIG_DFL);
    m_notifier.reset();
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    pipeFds[0] = pipeFds[1] = -1;
}

void QuitSignals::onReadable()
{
    char bytes[64];
    // Drains everything, so several signals that arrived together give one call.
    while (::read(pipeFds[0], bytes, sizeof bytes) > 0) {
    }
    m_onQuit();
}
