/*
 * Swaps in a Qt message handler that stores warnings and worse in one shared list, then passes
 * every message on.
 */
#include "Support/QmlWarnings.h"

#include <QtGlobal>
#include <mutex>

namespace {

std::mutex lock;
QStringList collected;
QtMessageHandler previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        const std::lock_guard guard(lock);
        collected << message;
    }
    // Called after the lock is released, so a handler that logs again cannot deadlock.
    if (previous)
        previous(type, context, message);
}

}  // namespace

QmlWarnings::QmlWarnings()
{
    const std::lock_guard guard(lock);
    collected.clear();
    previous = qInstallMessageHandler(collect);
}

QmlWarnings::~QmlWarnings() { qInstallMessageHandler(previous); }

QStringList QmlWarnings::messages() const
{
    const std::lock_guard guard(lock);
    return collected;
}
