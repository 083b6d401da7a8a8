#pragma once

#include "Async/Async.h"
#include "Async/Clock.h"
#include "Models/EnumCoding.h"
#include "Models/JunkCategory.h"
#include "Services/Cleanup/ExclusionStore.h"
#include "Services/DunlinRuntime.h"
#include "Services/Safety.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <variant>

// The junk scan and clean over the Dunlin engine: its dry run becomes live progress and, through
// the clean list it leaves behind, categories of junk; chosen items then go to the Trash.
namespace DunlinCleanup {

// One row of the live list of sections found so far.
struct FoundSection {
    QString id;
    qint64 bytes = 0;
    qint64 items = 0;
    bool operator==(const FoundSection&) const = default;
};

struct Progress {
    double fraction = 0;
    QString status;
    QList<FoundSection> found;  // in the order each section's header was first read
    bool operator==(const Progress&) const = default;
};

// The sixteen section titles in the order the engine emits them; only these are headers.
const QStringList& emitOrder();

// The scan's own errors.
enum class Failure { engineUnavailable, noPreview };
QString description(Failure failure);  // in the UI language

// The scan was stopped by its caller: a quiet stop, not an error to show.
struct Cancelled {
    bool operator==(const Cancelled&) const = default;
};

// A file or launch error of the platform while the engine was installed or started.
struct PlatformError {
    QString message;
    bool operator==(const PlatformError&) const = default;
};

struct ScanError {
    std::variant<Failure, DunlinRuntime::Failure, PlatformError, Cancelled> cause;
    bool isCancelled() const { return std::holds_alternative<Cancelled>(cause); }
    QString description() const;  // empty for a cancelled scan
};

using ScanResult = std::variant<QList<JunkCategory>, ScanError>;

// The junk scan: syncs the whitelist, runs the engine's dry run on a worker while its output
// becomes live progress, then reads the fresh clean list into categories, on the worker too. Call
// it on the main thread; `onProgress` is only ever called there, ending with 0.97 "Reviewing
// results" and 1.0.
// How long the engine's dry run may take before the scan fails with a time-out.
inline constexpr double engineTimeout = 1800;

Async<ScanResult> scan(const std::shared_ptr<Executor>& executor, std::shared_ptr<const Clock> clock,
                       std::function<void(const Progress&)> onProgress, std::stop_token stop = {},
                       double timeout = engineTimeout);

// The engine's size notation: a number directly followed by TB, GB, MB, KB or B (decimal
// units). Nothing for any other text, and for a value that is not finite or does not fit 64 bits.
std::optional<qint64> parseSize(QStringView text);

// The clean list's text as categories of junk that may be offered: repeated paths, paths inside
// one already offered, protected, personal, excluded, sizeless and missing ones are left out.
QList<JunkCategory> parse(const QString& preview, const ExclusionStore::Snapshot& exclusions);

// Why the clean kept an item back.
enum class Refusal {
    protected_,  // the built-in rules forbid it ("protected"; the name is taken by the language)
    excluded,    // at or under a location the user protected
    vanished,    // nothing is at its path any more
    failed,      // the move to the Trash failed or said nothing of where the item went
    trashUnwritable,  // the Trash folder could not be written (read-only, full disk)
};

struct RefusedItem {
    QUrl path;
    QString name;
    Refusal reason = Refusal::failed;
    QString trashFolder;  // for trashUnwritable: the Trash folder that refused the item
    bool operator==(const RefusedItem&) const = default;
};

// The Trash folder that refused the first of `refused` it refused; nothing when the Trash took
// part in none of the refusals.
std::optional<QString> unwritableTrash(const QList<RefusedItem>& refused);

struct Outcome {
    qint64 freed = 0;                   // the engine's sizes of the items moved, stopping at the 64-bit limit
    QList<JunkItem> removed;            // in processing order
    QList<Safety::TrashedItem> trashed; // one per removed item, same order
    QList<RefusedItem> refused;         // in processing order
};

// Moves the confirmed items to the Trash in path order, checking each again just before: gone,
// excluded since the scan, or forbidden by the built-in rules means refused. The loop runs on a
// worker to its end whatever happens to the caller; `progress` gets (i + 1) / n on the main thread.
Async<Outcome> clean(const std::shared_ptr<Executor>& executor, QList<JunkItem> items,
                     std::function<void(double)> progress);

}  // namespace DunlinCleanup

template <>
struct EnumNames<DunlinCleanup::Refusal> {
    static constexpr std::array<std::pair<DunlinCleanup::Refusal, const char*>, 5> table{{
        {DunlinCleanup::Refusal::protected_, "protected"},
        {DunlinCleanup::Refusal::excluded, "excluded"},
        {DunlinCleanup::Refusal::vanished, "vanished"},
        {DunlinCleanup::Refusal::failed, "failed"},
        {DunlinCleanup::Refusal::trashUnwritable, "trashUnwritable"},
    }};
};
