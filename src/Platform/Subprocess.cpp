#include "Platform/Subprocess.h"

#include "Platform/UniqueFd.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <poll.h>
#include <sys/prctl.h>
#include <linux/close_range.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <utility>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// After stopAll() the kill follows the terminate signal this soon, whatever the request's grace.
constexpr milliseconds kQuitGrace{300};

// The wake-ups of the running children, so stopAll() reaches each of them.
std::mutex runningMutex;
std::set<int> runningWakes;
bool stopping = false;

void wake(int fd)
{
    const uint64_t one = 1;
    if (::write(fd, &one, sizeof one) < 0) {
        // the counter is full, so a wake-up is pending anyway
    }
}

// A child's wake-up on the list while it runs; refused once the program quits.
class Running {
public:
    explicit Running(int wakeFd) : m_fd(wakeFd)
    {
        std::lock_guard lock(runningMutex);
        if (stopping)
            throw std::system_error(ECANCELED, std::generic_category(), "the program is quitting");
        runningWakes.insert(m_fd);
    }
    ~Running()
    {
        std::lock_guard lock(runningMutex);
        runningWakes.erase(m_fd);
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    static bool quitting()
    {
        std::lock_guard lock(runningMutex);
        return stopping;
    }

private:
    int m_fd;
};

[[noreturn]] void throwErrno(int error, const QString& what)
{
    throw std::system_error(error, std::generic_category(), what.toStdString());
}

struct Pipe {
    UniqueFd read;
    UniqueFd write;
};

Pipe makePipe()
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throwErrno(errno, QStringLiteral("pipe"));
    return {UniqueFd(fds[0]), UniqueFd(fds[1])};
}

// NUL-terminated copies of the texts and the pointer array that exec wants.
class CStrings {
public:
    void add(const QByteArray& text) { m_storage.push_back(text); }
    char** pointers()
    {
        m_pointers.clear();
        for (QByteArray& text : m_storage)
            m_pointers.push_back(text.data());
        m_pointers.push_back(nullptr);
        return m_pointers.data();
    }

private:
    std::vector<QByteArray> m_storage;
    std::vector<char*> m_pointers;
};

// The child's side of the launch, between fork and exec: async-signal-safe calls only. Its own
// process group; every signal at its default and none blocked, whatever the parent set; no
// descriptor of ours beyond the three standard ones, even one a library opened without
// O_CLOEXEC; and it dies with the thread that launched it, so a killed app leaves no engine
// behind. A failure goes to the parent as the errno on `report`.
[[noreturn]] void execChild(const char* program, char** argv, char** envp, int outWrite, int errWrite, int report,
                            pid_t parent)
{
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal)
        ::sigaction(signal, &standard, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    int error = 0;
    const int in = ::open("/dev/null", O_RDONLY);
    if (::getppid() != parent)
        error = ESRCH;  // the parent died before the death signal was armed
    else if (in < 0 || ::dup2(in, STDIN_FILENO) < 0 || ::dup2(outWrite, STDOUT_FILENO) < 0 || ::dup2(errWrite, STDERR_FILENO) < 0)
        error = errno;
    else
        ::execve(program, argv, envp);
    if (error == 0)
        error = errno;
    if (::write(report, &error, sizeof error) < 0) {
        // the parent sees the exit status instead
    }
    ::_exit(127);
}

// The launch error the child reported, or 0 once its exec closed the pipe.
int launchError(UniqueFd report)
{
    int error = 0;
    ssize_t n;
    while ((n = ::read(report.get(), &error, sizeof error)) < 0 && errno == EINTR) {
    }
    return n == ssize_t(sizeof error) ? error : 0;
}

pid_t spawn(const Subprocess::Request& request, int outWrite, int errWrite)
{
    const QByteArray program = QFile::encodeName(request.program);
    CStrings argv;
    argv.add(program);
    for (const QString& argument : request.arguments)
        argv.add(QFile::encodeName(argument));
    CStrings envp;
    if (request.environment) {
        for (const QString& entry : *request.environment)
            envp.add(entry.toLocal8Bit());
    }
    char** const arguments = argv.pointers();
    char** const variables = request.environment ? envp.pointers() : environ;
    Pipe report = makePipe();
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0)
        throwErrno(errno, QStringLiteral("cannot launch ") + request.program);
    if (pid == 0)
        execChild(program.constData(), arguments, variables, outWrite, errWrite, report.write.get(), parent);
    ::setpgid(pid, pid);  // also here, so the group exists before the first signal to it
    report.write.reset();
    if (const int error = launchError(std::move(report.read))) {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        throwErrno(error, QStringLiteral("cannot launch ") + request.program);
    }
    return pid;
}

// Splits a byte stream at line feeds; the part after the last one waits for more bytes. A line
// longer than Subprocess::maxLineLength is dropped whole, up to its line feed, so a child that
// never ends its line cannot make us hold all it prints.
class LineSplitter {
public:
    void feed(const char* bytes, qsizetype size, const Subprocess::LineHandler& handler)
    {
        m_buffer.append(bytes, size);
        qsizetype start = 0;
        for (qsizetype end = m_buffer.indexOf('\n', m_scanned); end >= 0; end = m_buffer.indexOf('\n', start)) {
            if (!m_dropping)
                handler(m_buffer.mid(start, end - start));
            m_dropping = false;
            start = end + 1;
        }
        m_buffer.remove(0, start);
        if (m_buffer.size() > Subprocess::maxLineLength) {
            m_buffer.clear();
            m_dropping = true;
        }
        m_scanned = m_buffer.size();
    }
    void finish(const Subprocess::LineHandler& handler)
    {
        if (!m_buffer.isEmpty() && !m_dropping)
            handler(std::exchange(m_buffer, {}));
    }

private:
    QByteArray m_buffer;
    qsizetype m_scanned = 0;
    bool m_dropping = false;  // inside a line that is too long
};

// One launched child, from its launch to its reaping.
class Child {
public:
    Child(const Subprocess::Request& request, pid_t pid, UniqueFd out, UniqueFd err, int wake)
        : m_request(request), m_pid(pid), m_out(std::move(out)), m_err(std::move(err)), m_wake(wake),
          m_pidfd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)))
    {
        if (request.timeout)
            m_deadline = Clock::now() + *request.timeout;
    }

    // A line handler that throws must not leave the group running or the leader unreaped.
    ~Child()
    {
        if (!m_reaped) {
            signalGroup(SIGKILL);
            reap();
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    Subprocess::Result wait()
    {
        while ((m_out.isOpen() || m_err.isOpen() || !m_exited) && !m_abandoned)
            step();
        m_out.reset();
        m_err.reset();
        if (m_request.onStdoutLine)
            m_lines.finish(m_request.onStdoutLine);
        m_result.exitStatus = reap();
        return std::move(m_result);
    }

private:
    void step()
    {
        std::vector<pollfd> fds;
        for (int fd : {m_out.get(), m_err.get(), m_wake, m_exited ? -1 : m_pidfd.get()})
            fds.push_back({fd, POLLIN, 0});
        const int ready = ::poll(fds.data(), fds.size(), pollTimeout());
        if (ready < 0 && errno != EINTR)
            throwErrno(errno, QStringLiteral("poll"));
        const auto fired = [&](std::size_t i) { return ready > 0 && fds[i].fd >= 0 && fds[i].revents != 0; };
        if (fired(0))
            drain(m_out, &Child::onStdout);
        if (fired(1))
            drain(m_err, &Child::onStderr);
        if (fired(2))
            onStopRequest();
        if (fired(3) || (!m_pidfd.isOpen() && leaderExited()))
            m_exited = true;
        checkTimers();
    }

    // Until the next timer is due; without a pidfd the leader's exit is polled for.
    int pollTimeout() const
    {
        std::optional<Clock::time_point> next;
        if (!m_terminated && m_deadline)
            next = m_deadline;
        else if (m_terminated)
            next = m_killed ? m_abandonAt : m_killAt;
        int timeout = -1;
        if (next) {
            const auto left = std::chrono::ceil<milliseconds>(*next - Clock::now()).count();
            timeout = static_cast<int>(std::clamp<long long>(left, 0, 60'000));
        }
        if (!m_pidfd.isOpen() && !m_exited)
            timeout = timeout < 0 ? 20 : std::min(timeout, 20);
        return timeout;
    }

    void drain(UniqueFd& fd, void (Child::*consume)(const char*, qsizetype))
    {
        char buffer[65536];
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n > 0)
            (this->*consume)(buffer, n);
        else if (n == 0 || (errno != EINTR && errno != EAGAIN))
            fd.reset();
    }

    void onStdout(const char* bytes, qsizetype size)
    {
        if (m_request.collectStdout)
            m_result.standardOutput.append(bytes, size);
        if (m_request.onStdoutLine)
            m_lines.feed(bytes, size, m_request.onStdoutLine);
    }

    void onStderr(const char* bytes, qsizetype size)
    {
        if (m_request.collectStderr)
            m_result.standardError.append(bytes, size);
    }

    void onStopRequest()
    {
        uint64_t count = 0;
        if (::read(m_wake, &count, sizeof count) < 0) {
            // the counter is only a wake-up; its value does not matter
        }
        if (!m_terminated && !m_result.timedOut) {
            m_result.cancelled = true;
            terminate();
        }
    }

    void checkTimers()
    {
        const auto now = Clock::now();
        if (!m_terminated && m_deadline && now >= *m_deadline) {
            m_result.timedOut = true;
            terminate();
        } else if (m_terminated && !m_killed && now >= m_killAt) {
            signalGroup(SIGKILL);
            m_killed = true;
            m_abandonAt = now + grace();
        } else if (m_killed && now >= m_abandonAt) {
            // Something left the group and still holds a pipe: stop waiting for it.
            m_abandoned = true;
        }
    }

    void terminate()
    {
        signalGroup(SIGTERM);
        m_terminated = true;
        m_killAt = Clock::now() + grace();
    }

    milliseconds grace() const { return Running::quitting() ? std::min(m_request.killGrace, kQuitGrace) : m_request.killGrace; }

    // The leader is reaped only at the very end, so its group id cannot have been reused.
    void signalGroup(int signal) const
    {
        if (::kill(-m_pid, signal) != 0 && errno == ESRCH)
            ::kill(m_pid, signal);
    }

    bool leaderExited() const
    {
        siginfo_t info{};
        return ::waitid(P_PID, m_pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == m_pid;
    }

    int reap()
    {
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_reaped = true;
        return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    }

    const Subprocess::Request& m_request;
    pid_t m_pid;
    UniqueFd m_out;
    UniqueFd m_err;
    int m_wake;
    UniqueFd m_pidfd;
    LineSplitter m_lines;
    Subprocess::Result m_result;
    std::optional<Clock::time_point> m_deadline;
    Clock::time_point m_killAt;
    Clock::time_point m_abandonAt;
    bool m_exited = false;
    bool m_terminated = false;
    bool m_killed = false;
    bool m_abandoned = false;
    bool m_reaped = false;
};

}  // namespace

namespace Subprocess {

Result run(const Request& request)
{
    Pipe out = makePipe();
    Pipe err = makePipe();
    const UniqueFd wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!wake.isOpen())
        throwErrno(errno, QStringLiteral("eventfd"));
    const Running running(wake.get());
    // A stop requested before the launch still wakes the loop, which then ends the child at once.
    const std::stop_callback onStop(request.stop, [fd = wake.get()] { ::wake(fd); });
    const pid_t pid = spawn(request, out.write.get(), err.write.get());
    out.write.reset();
    err.write.reset();
    return Child(request, pid, std::move(out.read), std::move(err.read), wake.get()).wait();
}

void stopAll()
{
    std::lock_guard lock(runningMutex);
    stopping = true;
    for (int fd : runningWakes)
        ::wake(fd);
}

void resumeAll()
{
    std::lock_guard lock(runningMutex);
    stopping = false;
}

}  // namespace Subprocess
