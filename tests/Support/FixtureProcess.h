#pragma once

#include <QString>
#include <sys/types.h>

// A real process whose executable lies at a chosen path (a copy of sleep), for the tests of
// running applications. It ends with the object.
class FixtureProcess {
public:
    enum class OnTerminate { quit, ignore };

    // Copies sleep to `executable` and starts it; waits until the process runs from there.
    FixtureProcess(const QString& executable, OnTerminate onTerminate);
    ~FixtureProcess();
    FixtureProcess(const FixtureProcess&) = delete;
    FixtureProcess& operator=(const FixtureProcess&) = delete;

    pid_t pid() const { return m_pid; }
    // Waits for the process to end and reaps it; true when it ended by the terminate signal.
    bool waitForTermination();

private:
    pid_t m_pid = -1;
};
