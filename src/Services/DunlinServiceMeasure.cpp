#include "Services/DunlinService.h"

#include "Platform/Subprocess.h"
#include "Services/Cleanup/EngineText.h"

#include <mutex>
#include <system_error>

namespace {

// One call's own hold on its du: cancelling a call stops this and nothing else, so an older
// call for the same path can never end a newer one's du.
struct Box {
    std::stop_source stop;
};

std::mutex processLock;
QHash<QString, std::shared_ptr<Box>> runningProcesses;

// The path's entry in the table for the length of one du run.
class Registration {
public:
    Registration(QString path, std::shared_ptr<Box> box) : m_path(std::move(path)), m_box(std::move(box))
    {
        const std::lock_guard lock(processLock);
        runningProcesses.insert(m_path, m_box);
    }
    ~Registration()
    {
        const std::lock_guard lock(processLock);
        const auto entry = runningProcesses.constFind(m_path);
        if (entry != runningProcesses.constEnd() && *entry == m_box)
            runningProcesses.erase(entry);
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

private:
    QString m_path;
    std::shared_ptr<Box> m_box;
};

bool isSpaceOrTab(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

std::optional<QString> firstPiece(const QString& text, QChar separator)
{
    for (const QStringView piece : QStringView(text).split(separator, Qt::SkipEmptyParts))
        return piece.toString();
    return std::nullopt;
}

}  // namespace

namespace DunlinService {

std::optional<qint64> parseDuOutput(const QByteArray& output, bool exitedCleanly)
{
    std::optional<QString> field;
    if (exitedCleanly) {
        field = firstPiece(EngineText::strictUtf8(output).value_or(QString()), QLatin1Char('\t'));
    } else if (const std::optional<QString> text = EngineText::strictUtf8(output)) {
        // du still prints its total after unreadable sub-folders; only the first line is it.
        if (const std::optional<QString> line = firstPiece(*text, QLatin1Char('\n')))
            field = firstPiece(*line, QLatin1Char('\t'));
    }
    if (!field)
        return std::nullopt;
    const std::optional<qint64> kilobytes = EngineText::wholeNumber(EngineText::trimmed(*field, isSpaceOrTab));
    qint64 bytes = 0;
    if (!kilobytes || *kilobytes < 0 || __builtin_mul_overflow(*kilobytes, qint64(1024), &bytes))
        return std::nullopt;
    return bytes;
}

std::optional<qint64> measureNow(const QString& path, std::stop_token stop, const DuTool& du)
{
    // An absolute path can never be read as one of du's options.
    if (!path.startsWith(QLatin1Char('/')))
        return std::nullopt;
    const auto box = std::make_shared<Box>();
    const std::stop_callback forward(stop, [&box] { box->stop.request_stop(); });
    const Registration registration(path, box);
    Subprocess::Request request;
    request.program = du.program;
    // -D: a location that is a link to a folder is that folder; links below it are not followed.
    request.arguments = {QStringLiteral("-skxD"), path};
    request.timeout = du.timeout;
    request.stop = box->stop.get_token();
    request.collectStdout = true;
    try {
        const Subprocess::Result result = Subprocess::run(request);
        return parseDuOutput(result.standardOutput, !result.timedOut && result.exitStatus == 0);
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

Async<std::optional<qint64>> measure(const std::shared_ptr<Executor>& executor, const OverviewLocation& location,
                                     std::stop_token stop, const DuTool& du)
{
    return runAsync(executor, std::move(stop),
                    [path = location.path, du](std::stop_token token) { return measureNow(path, token, du); });
}

QStringList measuringPaths()
{
    const std::lock_guard lock(processLock);
    return runningProcesses.keys();
}

namespace {

// One measureAll: its cursor and count of running measurements live on the main thread.
class MeasureGroup : public std::enable_shared_from_this<MeasureGroup> {
public:
    MeasureGroup(std::shared_ptr<Executor> executor, QList<OverviewLocation> locations, MeasureResult onResult,
                 std::stop_token stop, DuTool du)
        : m_executor(std::move(executor)), m_locations(std::move(locations)), m_onResult(std::move(onResult)),
          m_stop(std::move(stop)), m_du(std::move(du)), m_done(m_executor)
    {
    }

    Async<void> start()
    {
        for (qsizetype i = 0; i < kAtOnce; ++i)
            addNext();
        if (m_running == 0)
            m_done.resolve();
        return m_done.async();
    }

private:
    static constexpr qsizetype kAtOnce = 4;

    void addNext()
    {
        if (m_stop.stop_requested() || m_cursor >= m_locations.size())
            return;
        const QString path = m_locations[m_cursor++].path;
        ++m_running;
        measure(m_executor, {QString(), path, false}, m_stop, m_du)
            .then([self = shared_from_this(), path](const std::optional<qint64>& bytes) { self->finished(path, bytes); });
    }

    void finished(const QString& path, std::optional<qint64> bytes)
    {
        --m_running;
        if (!m_stop.stop_requested()) {
            m_onResult(path, bytes);
            addNext();
        }
        if (m_running == 0)
            m_done.resolve();
    }

    const std::shared_ptr<Executor> m_executor;
    const QList<OverviewLocation> m_locations;
    const MeasureResult m_onResult;
    const std::stop_token m_stop;
    const DuTool m_du;
    Promise<void> m_done;
    qsizetype m_cursor = 0;
    int m_running = 0;
};

}  // namespace

Async<void> measureAll(const std::shared_ptr<Executor>& executor, const QList<OverviewLocation>& locations,
                       MeasureResult onResult, std::stop_token stop, const DuTool& du)
{
    return std::make_shared<MeasureGroup>(executor, locations, std::move(onResult), std::move(stop), du)->start();
}

}  // namespace DunlinService
