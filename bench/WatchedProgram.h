#pragma once

#include <QProcess>
#include <QTemporaryDir>

// A desktop program started as a whole process in a fresh temporary home, or in a given one that an
// earlier start left its caches in (onboarding done, a private runtime folder), and watched through its render loop's own log and /proc: the moment of
// its first frame, the frames it renders, its CPU time and its resident memory.
class WatchedProgram {
public:
    struct Options {
        QString scheme = QStringLiteral("system");  // the app's "fern:theme": light, dark or system
        QString home;  // empty: a fresh temporary one
    };

    WatchedProgram(const QString& program, const QStringList& arguments, const Options& options);
    ~WatchedProgram();
    WatchedProgram(const WatchedProgram&) = delete;
    WatchedProgram& operator=(const WatchedProgram&) = delete;

    // Seconds from spawn to the end of the first frame; negative when none came in `timeoutMs`.
    double waitForFirstFrame(int timeoutMs);
    // Reads the program's log for `ms` milliseconds of the monotonic clock.
    void wait(int ms);
    // Runs another process in the same home (a second launch that hands its URL over), to its end.
    bool runAlongside(const QString& program, const QStringList& arguments);

    qint64 pid() const { return m_process.processId(); }
    int frames() const { return m_frames; }
    double cpuSeconds() const;
    qint64 residentKib() const;

private:
    void readLog();
    void takeLine(const QByteArray& line);
    QProcessEnvironment environment() const;

    QTemporaryDir m_freshHome;
    QString m_home;
    QProcess m_process;
    double m_spawned = 0;
    double m_firstFrame = -1;
    int m_frames = 0;
    QByteArray m_pending;
};

// The monotonic clock in seconds, the one the log's %{time boot} stamps use.
double monotonicSeconds();
