#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A session bus of our own for a test, listening in a temporary folder. It activates nothing, so
// no service of the desktop can start on it, and it ends with the object (or with the test
// program, should that crash).
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Empty when the bus did not start; error() then says why.
    QString address() const { return m_address; }
    QString error() const { return m_error; }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QString m_error;
};
