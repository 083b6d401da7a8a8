#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <chrono>
#include <functional>

// Spins the event loop: the real services, the Trash moves and the store's timers run for real.
inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::minutes(3))
{
    QDeadlineTimer deadline(limit);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

inline QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
