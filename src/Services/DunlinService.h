#pragma once

#include "Async/Async.h"
#include "Models/ActivityEvent.h"
#include "Models/StorageSummary.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stop_token>

// The disk explorer's figures: the well-known top-level locations and their du sizes, the
// drill-down walk of a folder, the disk-health verdict and the engine's own history.
namespace DunlinService {

// MARK: - Overview locations

// One named top-level location of the explorer's overview.
struct OverviewLocation {
    QString name;  // in the UI language current when the record was made
    QString path;  // absolute, no trailing "/"
    bool cleanable = false;
    bool operator==(const OverviewLocation&) const = default;
};

void to_json(nlohmann::json& j, const OverviewLocation& location);
void from_json(const nlohmann::json& j, OverviewLocation& location);

// The well-known locations that exist here as folders, in their fixed order, named in the UI
// language. Sixteen of the other system's rows come first, then this desktop's own.
QList<OverviewLocation> overviewLocations();

// The same list with each name in the current UI language; a path not in the table keeps its name.
QList<OverviewLocation> relocalizeOverview(const QList<OverviewLocation>& locations);

// MARK: - Location sizes

// How a location is sized: du with one total, 1,024-byte units, one file system.
struct DuTool {
    QString program = QStringLiteral("/usr/bin/du");
    std::chrono::milliseconds timeout = std::chrono::seconds(120);
};

// The location's size from du, or nothing when none was obtained (relative path, du missing,
// killed at the time-out, no number in its output). A stop request terminates that call's du,
// and only that one, even when it arrives before du was launched.
Async<std::optional<qint64>> measure(const std::shared_ptr<Executor>& executor, const OverviewLocation& location,
                                     std::stop_token stop = {}, const DuTool& du = {});

// The blocking part of measure(), on the calling thread.
std::optional<qint64> measureNow(const QString& path, std::stop_token stop = {}, const DuTool& du = {});

// du's output read as the size in bytes; `exitedCleanly` is false after a time-out or a non-zero
// exit status, when only the first line counts.
std::optional<qint64> parseDuOutput(const QByteArray& output, bool exitedCleanly);

// The paths that have a du running now.
QStringList measuringPaths();

using MeasureResult = std::function<void(const QString& path, std::optional<qint64> bytes)>;

// Sizes every location, at most four at once, in list order. `onResult` runs on the main thread
// for each finished one before the next starts; after a stop request it runs no more, every
// running du is terminated and the Async resolves once they have all ended. Call on the main thread.
Async<void> measureAll(const std::shared_ptr<Executor>& executor, const QList<OverviewLocation>& locations,
                       MeasureResult onResult, std::stop_token stop = {}, const DuTool& du = {});

// MARK: - Folder drill-down

// One child of a folder in the explorer.
struct LensNode {
    QString name;
    QString path;  // the folder's path, "/" and the name
    bool isDirectory = false;
    qint64 bytes = 0;  // allocated size; for a folder on the same volume the sum of its children
    std::optional<QDateTime> modified;
    bool operator==(const LensNode&) const = default;
};

void to_json(nlohmann::json& j, const LensNode& node);
void from_json(const nlohmann::json& j, LensNode& node);

// Folder path → its children, largest first (ties in listing order). Holds the starting folder
// under the path exactly as given and every folder entered below it.
using Subtree = QHash<QString, QList<LensNode>>;

// Walks the whole subtree on one volume on a worker; it runs to its end once started.
Async<Subtree> scanSubtree(const std::shared_ptr<Executor>& executor, const QString& path);

// The walk itself, blocking, on a few threads of its own.
Subtree walkSubtree(const QString& path);

// MARK: - Disk health

struct MacHealth {
    enum class Level { good, attention, critical };
    Level level = Level::good;
    QString message;  // in the UI language current when the verdict was made
    bool operator==(const MacHealth&) const = default;

    static QString label(Level level);  // looked up each time, in the current UI language
};

MacHealth macHealth(const StorageSummary& summary);

// MARK: - Engine history

// The engine's recent runs as activity events, in the engine's order; empty when the engine is
// missing, fails, times out or prints something that is not its history.
Async<QList<ActivityEvent>> recentActivity(const std::shared_ptr<Executor>& executor);
QList<ActivityEvent> recentActivityNow();

// The engine's history as activity events; nothing when the JSON is not a history.
std::optional<QList<ActivityEvent>> historyEvents(const nlohmann::json& history);

// "1.5 GB" in 1,024-based units: nothing without exactly one space, for an unknown unit, or a
// value that is not finite or does not fit 64 bits.
std::optional<qint64> parseSizeLabel(const QString& text);

// ISO 8601 with or without a fraction, or "yyyy-MM-dd HH:mm:ss" in local time.
std::optional<QDateTime> parseTimestamp(const std::optional<QString>& text);

}  // namespace DunlinService
