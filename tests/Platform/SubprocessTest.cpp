/*
 * Checks how child programs are launched, read and ended, mostly with small shell scripts. run
 * blocks until the child is finished, and meanwhile passes lines to a handler and watches for a
 * time-out, a stop request or stopAll. The result tells these endings apart through timedOut,
 * cancelled and the exit status, which is 128 plus the signal number for a child killed by a
 * signal. Several tests have the child print a pid, to check afterwards that the process is really
 * gone.
 */
#include "Platform/Subprocess.h"
#include "Support/ProcessGone.h"
#include "Support/QtPrinters.h"

#include <QByteArrayList>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <system_error>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Arguments appended to this request come after the script, so the shell takes them as $0, $1 and
// so on.
Subprocess::Request shell(const char* script)
{
    Subprocess::Request request;
    request.program = QStringLiteral("/bin/sh");
    request.arguments = {QStringLiteral("-c"), QString::fromUtf8(script)};
    request.collectStdout = true;
    request.collectStderr = true;
    return request;
}


}  // namespace

TEST(Subprocess, ReportsOutputAndExitStatus)
{
    struct Case {
        const char* script;
        int status;
        QByteArray out;
        QByteArray err;
    };
    // The third script kills its own shell with SIGTERM, signal 15, so the status is 143. "cat"
    // ends only at the end of its input, so inheriting a terminal here would hang the test.
    const Case cases[] = {
        {"printf hello", 0, "hello", ""},
        {"printf oops >&2; exit 3", 3, "", "oops"},
        {"kill -TERM $$", 128 + SIGTERM, "", ""},
        {"cat", 0, "", ""},  // standard input is empty, not ours
    };
    for (const Case& c : cases) {
        const Subprocess::Result result = Subprocess::run(shell(c.script));
        EXPECT_EQ(result.exitStatus, c.status) << c.script;
        EXPECT_EQ(result.standardOutput, c.out) << c.script;
        EXPECT_EQ(result.standardError, c.err) << c.script;
        EXPECT_FALSE(result.timedOut || result.cancelled) << c.script;
    }
}

TEST(Subprocess, SplitsStandardOutputIntoLines)
{
    struct Case {
        const char* script;
        QByteArrayList lines;
    };
    // Only "\n" ends a line, so "\r" stays in it. Empty lines are reported, and so is a last part
    // without a line end, but no output means no lines. The line of 200,000 bytes is more than a
    // pipe usually holds, so it has to be joined from several reads.
    const Case cases[] = {
        {"printf 'a\\n\\nb'", {"a", "", "b"}},
        {"printf 'x\\r\\ny\\n'", {"x\r", "y"}},
        {"printf ''", {}},
        {"printf '\\n'", {""}},
        {"head -c 200000 /dev/zero | tr '\\0' z; echo; echo end", {QByteArray(200000, 'z'), "end"}},
    };
    for (const Case& c : cases) {
        QByteArrayList lines;
        Subprocess::Request request = shell(c.script);
        request.onStdoutLine = [&](const QByteArray& line) { lines.append(line); };
        Subprocess::run(request);
        EXPECT_EQ(lines, c.lines) << c.script;
    }
}

TEST(Subprocess, PassesArgumentsAndEnvironmentAsGiven)
{
    Subprocess::Request request;
    request.program = QStringLiteral("/usr/bin/env");
    // The given list replaces the inherited environment and does not add to it, so env prints this
    // one line.
    request.environment = QStringList{QStringLiteral("ONLY=this one")};
    request.collectStdout = true;
    EXPECT_EQ(Subprocess::run(request).standardOutput, "ONLY=this one\n");

    request = shell("printf '%s|' \"$@\"");
    // "sh -c" takes the first extra argument as $0, so "zero" is missing from "$@". The last
    // argument arrives unexpanded, which shows that run itself adds no shell of its own.
    request.arguments << QStringLiteral("zero") << QStringLiteral("two words") << QStringLiteral("$(touch x); *");
    EXPECT_EQ(Subprocess::run(request).standardOutput, "two words|$(touch x); *|");
}

TEST(Subprocess, FailsToLaunchAMissingProgram)
{
    Subprocess::Request request;
    request.program = QStringLiteral("/nonexistent/program");
    // A program that cannot be started is an exception, not an exit status, so it cannot be
    // confused with one that ran and failed.
    EXPECT_THROW(Subprocess::run(request), std::system_error);
}

TEST(Subprocess, DrainsAFloodedErrorPipe)
{
    // Four million bytes are far more than a pipe holds. Unless the error pipe is read even when
    // it is not collected, the child blocks in its write and never gets to "echo done".
    Subprocess::Request request = shell("head -c 4000000 /dev/zero >&2; echo done");
    request.collectStderr = false;
    const Subprocess::Result result = Subprocess::run(request);
    EXPECT_EQ(result.standardOutput, "done\n");
    EXPECT_TRUE(result.standardError.isEmpty());
}

// A grandchild that holds the output pipe must not keep the run alive past its time-out.
TEST(Subprocess, TimeOutEndsTheWholeGroup)
{
    // The shell exits at once, but the sleep it leaves behind has inherited the output pipe, which
    // therefore stays open. $! prints the pid of that sleep.
    Subprocess::Request request = shell("sleep 30 & echo $!; exit 0");
    request.timeout = 300ms;
    const Subprocess::Result result = Subprocess::run(request);
    EXPECT_TRUE(result.timedOut);
    EXPECT_FALSE(result.cancelled);
    EXPECT_TRUE(goneSoon(result.standardOutput.trimmed().toInt()));
}

TEST(Subprocess, TimeOutKillsAChildThatIgnoresTerminate)
{
    Subprocess::Request request = shell("trap '' TERM; echo started; sleep 30");
    request.timeout = 2000ms;  // the shell must have set its trap first, even on a loaded machine
    // The ignored signal is inherited by sleep as well, so SIGTERM ends neither process. Once the
    // 200 ms of grace are over, SIGKILL does, and the status is 128 + 9 = 137.
    request.killGrace = 200ms;
    const Subprocess::Result result = Subprocess::run(request);
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 128 + SIGKILL);
    EXPECT_EQ(result.standardOutput, "started\n");
}

TEST(Subprocess, StopRequestEndsTheRun)
{
    std::stop_source stop;
    Subprocess::Request request = shell("echo started; sleep 30 & wait");
    request.stop = stop.get_token();
    // The stop comes from inside the handler, so the child is known to be running and run is in
    // the middle of reading.
    request.onStdoutLine = [&](const QByteArray&) { stop.request_stop(); };
    const Subprocess::Result result = Subprocess::run(request);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 128 + SIGTERM);
}

TEST(Subprocess, StopRequestedBeforeTheLaunchEndsTheChildAtOnce)
{
    std::stop_source stop;
    // With the token already stopped, run still returns a result marked as cancelled and does not
    // throw.
    stop.request_stop();
    Subprocess::Request request = shell("sleep 30");
    request.stop = stop.get_token();
    const Subprocess::Result result = Subprocess::run(request);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.exitStatus, 128 + SIGTERM);
}

TEST(Subprocess, StopAfterTheEndChangesNothing)
{
    std::stop_source stop;
    Subprocess::Request request = shell("exit 4");
    request.stop = stop.get_token();
    const Subprocess::Result result = Subprocess::run(request);
    // The run is over and its result returned, so a late stop must find nothing left to act on.
    stop.request_stop();
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.exitStatus, 4);
}

TEST(Subprocess, AThrowingLineHandlerLeavesNoChildRunning)
{
    Subprocess::Request request = shell("echo $$; sleep 30");
    pid_t child = 0;
    // The exception has to travel through run to the caller, but only after the child has been
    // ended.
    request.onStdoutLine = [&](const QByteArray& line) {
        child = line.toInt();
        throw std::runtime_error("handler failed");
    };
    EXPECT_THROW(Subprocess::run(request), std::runtime_error);
    ASSERT_GT(child, 0);
    // Signal 0 only asks whether the process exists. A child that was killed but not waited for
    // would still be found, so a failure here means it was reaped too.
    EXPECT_NE(::kill(child, 0), 0) << "the child was reaped";
}

// An app killed outright has no chance to end its children: the child dies with it.
TEST(Subprocess, AChildDiesWithTheProgramThatLaunchedIt)
{
    // EXPECT_EXIT runs its block in a forked process, which plays the program that dies. Variables
    // set there do not come back, so the pid is passed through a file. The script's exec keeps the
    // pid that $$ printed for the sleep itself.
    QTemporaryDir dir;
    const QString pidFile = dir.path() + QStringLiteral("/child");
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "fast");  // the forked test sees pidFile as it is
    EXPECT_EXIT(
        {
            Subprocess::Request request = shell("echo $$; exec sleep 30");
            request.onStdoutLine = [&](const QByteArray& line) {
                QFile file(pidFile);
                if (file.open(QIODevice::WriteOnly))
                    file.write(line);
                // SIGKILL leaves no time to flush, so the pid must be written out before the next
                // line.
                file.close();
                ::kill(::getpid(), SIGKILL);
            };
            Subprocess::run(request);
        },
        testing::KilledBySignal(SIGKILL), "");
    // The style is a global flag, so it is put back for the tests that follow.
    GTEST_FLAG_SET(death_test_style, style);
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const pid_t child = file.readAll().toInt();
    ASSERT_GT(child, 0);
    const bool gone = goneSoon(child);
    EXPECT_TRUE(gone);
    // Does not leave the sleep behind when the check has failed.
    if (!gone)
        ::kill(child, SIGKILL);
}

// Quitting ends every running child at once, one that ignores the terminate signal too, and
// launches nothing more until launches are allowed again.
TEST(Subprocess, StopAllEndsEveryRunAndRefusesNewOnes)
{
    std::atomic<int> started = 0;
    const auto hung = [&](const char* script) {
        Subprocess::Request request = shell(script);
        // Far longer than the test should take, so it is stopAll and not the time-out that ends
        // these runs.
        request.timeout = 600s;
        request.onStdoutLine = [&](const QByteArray&) { ++started; };
        return Subprocess::run(request);
    };
    Subprocess::Result plain;
    Subprocess::Result stubborn;
    std::thread first([&] { plain = hung("echo started; sleep 600"); });
    std::thread second([&] { stubborn = hung("trap '' TERM; echo started; sleep 600 & wait"); });
    // The stubborn script prints only after setting its trap. Two lines therefore mean that both
    // children are running and that the trap is in place.
    while (started < 2)
        std::this_thread::sleep_for(10ms);
    Subprocess::stopAll();
    first.join();
    second.join();
    EXPECT_TRUE(plain.cancelled);
    EXPECT_TRUE(stubborn.cancelled);
    EXPECT_EQ(stubborn.exitStatus, 128 + SIGKILL);
    // The refusal is a system_error like a failed launch, and its code ECANCELED tells the two
    // apart.
    try {
        Subprocess::run(shell("exit 0"));
        ADD_FAILURE() << "launched while quitting";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().value(), ECANCELED);
    }
    // The refusal holds for the whole process, so without this call later tests could launch
    // nothing.
    Subprocess::resumeAll();
    EXPECT_EQ(Subprocess::run(shell("exit 3")).exitStatus, 3);
}

// A line that never ends is dropped, not held: the lines around it still come.
TEST(Subprocess, DropsALineLongerThanTheLimit)
{
    // Both long lines are over the limit: 50,000,000 bytes with a line end and 3,000,000 at the
    // end without one. A last line without a line end is otherwise reported, as is one of 200,000
    // bytes, so it is the length that drops them here.
    Subprocess::Request request = shell("echo before; head -c 50000000 /dev/zero | tr '\\0' x; echo; echo after; "
                                        "head -c 3000000 /dev/zero | tr '\\0' y");
    QByteArrayList lines;
    request.collectStdout = false;
    request.onStdoutLine = [&](const QByteArray& line) { lines << line; };
    const Subprocess::Result result = Subprocess::run(request);
    // The dropped bytes must still be read from the pipe, or the script would block and never
    // finish.
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(lines, (QByteArrayList{"before", "after"}));
}
