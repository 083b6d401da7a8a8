/*
 * Starts a program in a prepared home folder and measures it from outside, partly through the
 * lines it logs and partly through /proc. The constructor lays out the folders, writes the
 * defaults and spawns the process. From then on the output is parsed only inside
 * waitForFirstFrame(), wait() and runAlongside(), which hand it through readLog() to takeLine(),
 * so the frame count stands still between those calls. The /proc readings are taken anew on each
 * call and give 0 when the file cannot be opened.
 */
#include "WatchedProgram.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <ctime>
#include <unistd.h>

namespace {

// Every render loop logs a line per frame under this category, after the frame's swap.
constexpr char kFrameCategory[] = "qt.scenegraph.time.renderloop";

bool writeDefaults(const QString& configHome, const QString& scheme)
{
    if (!QDir().mkpath(configHome + QStringLiteral("/brimlet")))
        return false;
    QFile file(configHome + QStringLiteral("/brimlet/defaults.json"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = "{\"tk:onboardingDone\": true, \"fern:theme\": \"" + scheme.toUtf8() + "\"}\n";
    return file.write(text) == text.size();
}

}  // namespace

double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// m_freshHome is declared before m_home in the class, so its path exists by the time it is read
// here; swapping the two members would break that.
WatchedProgram::WatchedProgram(const QString& program, const QStringList& arguments, const Options& options)
    : m_home(options.home.isEmpty() ? m_freshHome.path() : options.home)
{
    const QString home = m_home;
    for (const char* folder : {"/.config", "/.local/share", "/.cache", "/.local/state", "/run"})
        QDir().mkpath(home + QLatin1String(folder));
    // The XDG rules ask for a runtime folder that its owner alone can enter.
    QFile::setPermissions(home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeDefaults(home + QStringLiteral("/.config"), options.scheme);
    m_process.setProcessEnvironment(environment());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Taken before start(), so the cost of spawning counts towards the time of the first frame.
    m_spawned = monotonicSeconds();
    m_process.start(program, arguments);
    m_process.waitForStarted();
}

// Asks the program to end and allows 5 s, then kills it and allows 2 s more, so destruction can
// block for about 7 s.
WatchedProgram::~WatchedProgram()
{
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

QProcessEnvironment WatchedProgram::environment() const
{
    const QString& home = m_home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QString::fromLatin1(kFrameCategory) + QStringLiteral(".debug=true"));
    // takeLine() parses exactly this layout of stamp, category, colon and message; change the two
    // together.
    env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{time boot} %{category}: %{message}"));
    return env;
}

double WatchedProgram::waitForFirstFrame(int timeoutMs)
{
    const double end = monotonicSeconds() + timeoutMs / 1000.0;
    while (m_firstFrame < 0 && m_process.state() == QProcess::Running && monotonicSeconds() < end) {
        m_process.waitForReadyRead(50);
        readLog();
    }
    // A frame stamped 105.40 after a spawn at 105.10 gives 0.30.
    return m_firstFrame < 0 ? -1 : m_firstFrame - m_spawned;
}

void WatchedProgram::wait(int ms)
{
    const double end = monotonicSeconds() + ms / 1000.0;
    while (monotonicSeconds() < end) {
        // The clock may pass `end` after the loop's test, and a negative timeout would make
        // waitForReadyRead() wait without limit, hence the floor of 1 ms. Once the program has
        // ended, sleeping fills the remaining time.
        if (m_process.state() == QProcess::Running)
            m_process.waitForReadyRead(std::max(1, int((end - monotonicSeconds()) * 1000)));
        else
            usleep(useconds_t(std::max(0.0, end - monotonicSeconds()) * 1e6));
        readLog();
    }
}

bool WatchedProgram::runAlongside(const QString& program, const QStringList& arguments)
{
    QProcess other;
    other.setProcessEnvironment(environment());
    other.start(program, arguments);
    const bool done = other.waitForFinished(10000);
    readLog();
    return done && other.exitCode() == 0;
}

void WatchedProgram::readLog()
{
    m_pending += m_process.readAll();
    qsizetype start = 0;
    // Output arrives in chunks that can stop in the middle of a line. With "ab\ncd" pending, "ab"
    // is taken, `start` becomes 3, and "cd" stays for the next call to complete.
    for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n', start)) {
        takeLine(m_pending.mid(start, end - start));
        start = end + 1;
    }
    m_pending.remove(0, start);
}

// A frame line reads "<seconds> qt.scenegraph.time.renderloop: … rendered … in <n>ms …". A frame
// the loop skipped (the very first, before the surface is ready) reports nothing but zeros, so
// the first frame is the first one that took any time.
void WatchedProgram::takeLine(const QByteArray& line)
{
    static const QRegularExpression frame(QStringLiteral("^\\s*([0-9.]+) %1: .*rendered .*in (\\d+)ms.*swap=(\\d+)")
                                              .arg(QString::fromLatin1(kFrameCategory)));
    const QRegularExpressionMatch match = frame.match(QString::fromUtf8(line));
    if (!match.hasMatch())
        return;
    // Skipped frames count here too; only the first-frame stamp below leaves them out.
    ++m_frames;
    if (m_firstFrame < 0 && (match.captured(2).toInt() > 0 || match.captured(3).toInt() > 0))
        m_firstFrame = match.captured(1).toDouble();
}

double WatchedProgram::cpuSeconds() const
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid()));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // The command name may itself hold spaces and parentheses, so the split starts after the last
    // ')' and the space behind it.
    const QByteArray text = stat.readAll();
    // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    // Both are clock ticks summed since the program started: 250 + 50 ticks at 100 a second give
    // 3.0. For the use over an interval, subtract two readings.
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

qint64 WatchedProgram::residentKib() const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid()));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // "VmRSS:   1234 kB" is cut to "1234 kB", whose first word gives 1234.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}
