/*
 * Sends each entry to the installed handler, or to syslog when there is none. The handler is
 * shared between threads and guarded by a mutex.
 */
#include "Platform/SystemLog.h"

#include <mutex>
#include <syslog.h>

namespace {

std::mutex handlerMutex;
SystemLog::Handler customHandler;

int priority(SystemLog::Type type)
{
    switch (type) {
    case SystemLog::Type::debug: return LOG_DEBUG;
    case SystemLog::Type::info: return LOG_INFO;
    case SystemLog::Type::standard: return LOG_NOTICE;
    case SystemLog::Type::error: return LOG_ERR;
    }
    return LOG_NOTICE;
}

void writeToSyslog(SystemLog::Type type, const QString& text)
{
    static std::once_flag opened;
    // openlog keeps the pointer, so the identity must outlive every call.
    std::call_once(opened, [] { openlog("com.brimlet.app", LOG_PID, LOG_USER); });
    syslog(priority(type), "%s", text.toUtf8().constData());
}

}  // namespace

namespace SystemLog {

void write(Type type, const QString& text)
{
    // Copied under the lock but called outside it, so a handler may itself call write or
    // setHandler without deadlocking. A handler just replaced may therefore still receive an entry
    // already under way.
    Handler handler;
    {
        std::lock_guard lock(handlerMutex);
        handler = customHandler;
    }
    if (handler)
        handler(type, text);
    else
        writeToSyslog(type, text);
}

void setHandler(Handler handler)
{
    std::lock_guard lock(handlerMutex);
    customHandler = std::move(handler);
}

}  // namespace SystemLog
