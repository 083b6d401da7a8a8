#include "Services/Cleanup/DunlinCleanup.h"

#include "Models/L10n.h"
#include "Platform/Defaults.h"
#include "Platform/Paths.h"
#include "Services/Cleanup/DunlinCleanupTally.h"
#include "Services/Cleanup/DunlinWhitelist.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace DunlinCleanup {

namespace {

constexpr qint64 freshnessSlack = 5;  // seconds a clean list may predate the start

using ProgressHandler = std::function<void(const Progress&)>;

QString cleanListPath()
{
    return Paths::home() + QStringLiteral("/.config/dunlin/clean-list.txt");
}

// The clean list written by this run: modified no earlier than 5 s before the start, UTF-8 text.
std::optional<QString> freshCleanList(const QDateTime& start)
{
    const QFileInfo info(cleanListPath());
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    if (!modified.isValid() || modified < start.addSecs(-freshnessSlack))
        return std::nullopt;
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringDecoder decoder(QStringConverter::Utf8);
    QString text = decoder(file.readAll());
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The engine's dry run on the worker; each line that changes the tally posts a report.
std::optional<ScanError> runEngine(const std::shared_ptr<Executor>& executor, Tally& tally,
                                   const ProgressHandler& onProgress, std::stop_token stop, double timeout)
{
    const auto onLine = [&](const QString& line) {
        if (auto report = tally.consume(line, emitOrder()))
            executor->postToMain([onProgress, report = std::move(*report)] { onProgress(report); });
    };
    try {
        DunlinRuntime::runStreaming({QStringLiteral("clean"), QStringLiteral("--dry-run")}, timeout, onLine,
                                    std::move(stop));
    } catch (const DunlinRuntime::Failure& failure) {
        return ScanError{failure};
    } catch (const std::exception& error) {
        return ScanError{PlatformError{QString::fromLocal8Bit(error.what())}};
    }
    return std::nullopt;
}

// On the main thread once the list is read: the "Reviewing results" report and the exclusions as
// stored now; the parse goes back to the worker, and its result and the last report come here.
void review(const std::shared_ptr<Executor>& executor, const Tally& tally, const QString& text,
            const ProgressHandler& onProgress, const Promise<ScanResult>& promise)
{
    Progress reviewing = tally.report(L10n::tr("Reviewing results"));
    reviewing.fraction = 0.97;
    onProgress(reviewing);
    // Read again: a location protected while the engine ran is honoured.
    const ExclusionStore::Snapshot exclusions(ExclusionStore::paths(*Defaults::standard()));
    executor->runInBackground([=, found = reviewing.found] {
        const QList<JunkCategory> categories = parse(text, exclusions);
        executor->postToMain([=] {
            onProgress(Progress{1.0, QString(), found});
            promise.resolve(categories);
        });
    });
}

// After the run, on the worker: the result of the run, or the fresh clean list to review.
std::variant<ScanError, QString> afterRun(std::optional<ScanError> error, const QDateTime& start, const std::stop_token& stop)
{
    if (error)
        return *error;
    if (stop.stop_requested())
        return ScanError{Cancelled{}};
    if (auto text = freshCleanList(start))
        return std::move(*text);
    return ScanError{Failure::noPreview};
}

}  // namespace

QString description(Failure failure)
{
    switch (failure) {
    case Failure::engineUnavailable: return L10n::tr("The cleanup engine isn't available in this build.");
    case Failure::noPreview: return L10n::tr("The cleanup engine didn't produce a list of what it would remove.");
    }
    return {};
}

QString ScanError::description() const
{
    struct Describe {
        QString operator()(Failure failure) const { return DunlinCleanup::description(failure); }
        QString operator()(const DunlinRuntime::Failure& failure) const { return failure.description(); }
        QString operator()(const PlatformError& error) const { return error.message; }
        QString operator()(Cancelled) const { return {}; }
    };
    return std::visit(Describe{}, cause);
}

Async<ScanResult> scan(const std::shared_ptr<Executor>& executor, std::shared_ptr<const Clock> clock,
                       std::function<void(const Progress&)> onProgress, std::stop_token stop, double timeout)
{
    Promise<ScanResult> promise(executor);
    if (!DunlinRuntime::isAvailable()) {
        promise.resolve(ScanError{Failure::engineUnavailable});
        return promise.async();
    }
    // Before the engine starts, so it already skips what the user protected.
    DunlinWhitelist::sync(ExclusionStore::paths(*Defaults::standard()));
    const QDateTime start = clock->now();
    auto tally = std::make_shared<Tally>();
    executor->runInBackground([=, onProgress = std::move(onProgress)] {
        auto outcome = afterRun(runEngine(executor, *tally, onProgress, stop, timeout), start, stop);
        // Queued behind every line's report, so the reports arrive in order.
        executor->postToMain([=, outcome = std::move(outcome)] {
            if (const auto* error = std::get_if<ScanError>(&outcome))
                promise.resolve(*error);
            else
                review(executor, *tally, std::get<QString>(outcome), onProgress, promise);
        });
    });
    return promise.async();
}

}  // namespace DunlinCleanup
