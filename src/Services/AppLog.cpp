#include "Services/AppLog.h"

#include "Platform/SystemLog.h"
#include "Services/Persistence.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <pthread.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

void rotate(const QString& path)
{
    // Failures are ignored: a failed move leaves the big file, and the next line tries again.
    QFile::remove(AppLog::previousFilePath());
    QFile::rename(path, AppLog::previousFilePath());
}

void append(const QByteArray& bytes)
{
    const QString path = AppLog::filePath();
    const QFileInfo info(path);
    if (info.exists() && info.size() >= AppLog::rotationSize)
        rotate(path);
    if (QFileInfo::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(bytes);
        return;
    }
    // A new file appears whole or not at all.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        file.commit();
}

// The one serial queue of file appends: a single low-priority thread, so appends and rotations
// never overlap and lines from one thread keep their order. It lives until the process ends;
// what is still queued then is written by the exit handler.
class Writer {
public:
    static Writer& shared()
    {
        static Writer* const writer = [] {
            auto* made = new Writer();
            std::atexit([] { Writer::shared().flush(); });
            return made;
        }();
        return *writer;
    }

    void enqueue(QByteArray line)
    {
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(line));
        }
        m_wake.notify_one();
    }

    void flush()
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
    }

private:
    Writer() { std::thread([this] { run(); }).detach(); }

    void run()
    {
        pthread_setname_np(pthread_self(), "brimlet-applog");
        setpriority(PRIO_PROCESS, pid_t(gettid()), 10);  // per-thread on Linux: background work
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return !m_queue.empty(); });
            QByteArray next = std::move(m_queue.front());
            m_queue.pop_front();
            m_busy = true;
            lock.unlock();
            append(next);
            lock.lock();
            m_busy = false;
            if (m_queue.empty())
                m_idle.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<QByteArray> m_queue;
    bool m_busy = false;
};

const char* word(AppLog::Level level)
{
    switch (level) {
    case AppLog::Level::debug: return "DEBUG";
    case AppLog::Level::info: return "INFO ";
    case AppLog::Level::warn: return "WARN ";
    case AppLog::Level::error: return "ERROR";
    }
    return "INFO ";
}

SystemLog::Type systemType(AppLog::Level level)
{
    switch (level) {
    case AppLog::Level::debug: return SystemLog::Type::debug;
    case AppLog::Level::info: return SystemLog::Type::info;
    case AppLog::Level::warn: return SystemLog::Type::standard;  // the system log has no warning type
    case AppLog::Level::error: return SystemLog::Type::error;
    }
    return SystemLog::Type::standard;
}

}  // namespace

namespace AppLog {

void write(Level level, const QString& category, const QString& message)
{
    SystemLog::write(systemType(level), QLatin1Char('[') + category + QStringLiteral("] ") + message);
    // The time stamp is the time of the call, not of the append.
    Writer::shared().enqueue(line(QDateTime::currentDateTimeUtc(), level, category, message).toUtf8());
}

void debug(const QString& category, const QString& message) { write(Level::debug, category, message); }
void info(const QString& category, const QString& message) { write(Level::info, category, message); }
void warn(const QString& category, const QString& message) { write(Level::warn, category, message); }
void error(const QString& category, const QString& message) { write(Level::error, category, message); }

QString line(const QDateTime& time, Level level, const QString& category, const QString& message)
{
    const QString stamp = time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz'Z'"));
    return stamp + QLatin1Char(' ') + QLatin1String(word(level)) + QStringLiteral(" [") + category
        + QStringLiteral("] ") + message + QLatin1Char('\n');
}

QString filePath() { return Persistence::directory() + QStringLiteral("/brimlet.log"); }
QString previousFilePath() { return filePath() + QStringLiteral(".1"); }

void flush() { Writer::shared().flush(); }

}  // namespace AppLog
