#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>

// Runs a program as a child process from an argument list, never through a shell. The child
// leads a process group of its own, so a time-out or a cancel reaches everything it started,
// and standard input is /dev/null. Both output pipes are always read, so a child that floods
// one of them never blocks on it.
namespace Subprocess {

using LineHandler = std::function<void(const QByteArray& line)>;

// The longest line passed to a LineHandler; a longer one is dropped whole.
inline constexpr qsizetype maxLineLength = 1 << 20;

struct Request {
    QString program;     // the executable's absolute path
    QStringList arguments;
    std::optional<QStringList> environment;  // "NAME=value" entries; none keeps our own
    std::optional<std::chrono::milliseconds> timeout;
    std::stop_token stop;        // a stop request terminates the child's group
    LineHandler onStdoutLine;    // each line of standard output, without its line feed
    bool collectStdout = false;  // otherwise read and dropped
    bool collectStderr = false;
    std::chrono::milliseconds killGrace{2000};  // from the terminate signal to the kill
};

struct Result {
    int exitStatus = 0;      // the exit code, or 128 + the signal that ended the child
    bool timedOut = false;   // the time-out passed before the child and its output ended
    bool cancelled = false;  // a stop request ended the run
    QByteArray standardOutput;
    QByteArray standardError;
};

// Blocks until the child has exited and its output has ended. On a time-out or a stop request
// the whole group gets SIGTERM, then SIGKILL after the grace. Throws std::system_error when
// the program cannot be launched.
Result run(const Request& request);

// Ends every running child's group at once (SIGTERM, SIGKILL a moment later) and refuses later
// launches with ECANCELED: quitting must not wait for a hung engine's time-out. resumeAll()
// allows launches again (tests).
void stopAll();
void resumeAll();

}  // namespace Subprocess
