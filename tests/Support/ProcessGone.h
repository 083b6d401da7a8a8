#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <chrono>
#include <sys/types.h>
#include <thread>

// Whether a process has ended. A killed orphan is reaped by init, not by us, so a zombie counts
// as gone.
inline bool isGone(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray fields = stat.readAll();
    return fields.mid(fields.lastIndexOf(')') + 2, 1) == "Z";
}

// Waits up to `patience` for the process to end.
inline bool goneSoon(pid_t pid, std::chrono::milliseconds patience = std::chrono::milliseconds(5000))
{
    for (auto waited = std::chrono::milliseconds(0); waited < patience; waited += std::chrono::milliseconds(20)) {
        if (isGone(pid))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return isGone(pid);
}
