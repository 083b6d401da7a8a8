#pragma once

#include "Async/Async.h"
#include "Platform/LLM/LLMTypes.h"
#include "Services/AI/AIProposal.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>
#include <QThread>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

class AIToolStore;

// The assistant's seventeen tools: fifteen read the user's storage or the application's data
// and answer with JSON (names and sizes, never file contents); two queue a proposal for the user.
// None changes anything on disk. A set is built afresh for every turn.
namespace AITools {

// Where a propose tool's proposal goes; called on the main thread.
using ProposalSink = std::function<void(const AIProposal&)>;

struct Environment {
    std::shared_ptr<Executor> executor;  // the main-thread hop of the tools that read the store
    AIToolStore* store = nullptr;        // lives for the whole run; none: the store is gone
    std::stop_token turnStop;            // the turn was cancelled: a running disk measurement stops
};

LLM::ToolSet makeSet(const ProposalSink& propose, const Environment& environment);

// ---- The factories ----
LLM::Tool storageSummaryTool(const Environment& environment);
LLM::Tool spaceOverviewTool(const Environment& environment);
LLM::Tool mountedVolumesTool();
LLM::Tool trashSummaryTool();
LLM::Tool recentActivityTool(const Environment& environment);
LLM::Tool listFilesTool();
LLM::Tool largeFilesTool();
LLM::Tool inspectFolderTool();
LLM::Tool findFoldersTool();
LLM::Tool searchByNameTool();
LLM::Tool fileInfoTool();
LLM::Tool applicationsTool(const Environment& environment);
LLM::Tool appUpdatesTool(const Environment& environment);
LLM::Tool devCleanablesTool(const Environment& environment);
LLM::Tool scanCategoriesTool(const Environment& environment);
LLM::Tool proposeTrashTool(const ProposalSink& propose, const Environment& environment);
LLM::Tool proposeReviewTool(const ProposalSink& propose, const Environment& environment);

// The input schema of both propose tools.
QJsonObject proposeSchema();
// The combined size of the paths, each counted as often as it is listed: a folder by walking it
// all, anything else as its own entry; a missing path adds 0.
qint64 totalSize(const QStringList& paths);

// ---- Conventions shared by the tools ----
QJsonObject emptyInputSchema();
QJsonObject schemaWithLimit(const QString& description);
// An object schema of these properties; `required` only when not empty.
QJsonObject objectSchema(const QJsonObject& properties, const QStringList& required = {});
QJsonObject property(const char* type, const QString& description = {});

// The string elements of the array under `key`, in order; nothing when the input is not an
// object or the key holds no array.
std::optional<QStringList> jsonStringArray(const QJsonValue& input, const QString& key);
// A JSON number truncated toward zero; nothing for any other type and for a number that is not
// finite or does not fit in 64 bits.
std::optional<qint64> integer(const QJsonValue& value);
// "limit": truncated and held within 1...cap; the default when it is not a usable number.
int limit(const QJsonValue& input, int defaultLimit, int cap);
// "minSizeMB" in bytes (decimal megabytes, saturating); 0 when absent, zero or negative.
qint64 minimumBytes(const QJsonValue& input);
// Decimal megabytes in bytes, saturating; 0 for zero and below.
qint64 bytesOfMegabytes(qint64 megabytes);
// A string argument; nothing for any other type.
std::optional<QString> text(const QJsonValue& input, const QString& key);

// Whether a path argument is free of NUL and the other control characters: the system would cut
// a path at a NUL, and no name the user can read holds the others.
bool isPathText(const QString& path);
// The error a tool answers when the string under `key` is not path text; nothing otherwise.
std::optional<QJsonObject> refusedPath(const QJsonValue& input, const QString& key);

// A leading "~" or "~user" expanded to that home folder; anything else unchanged.
QString expandTilde(const QString& path);
// The expanded path made absolute (a relative path against the working folder), without a
// trailing "/".
QString absolutePath(const QString& path);
QString withoutTrailingSlash(QString path);
QString lastComponent(const QString& path);

// A result computed when the client awaits it.
LLM::ToolOutput deferred(std::function<QJsonValue()> work);
QJsonObject error(const QString& message);

// Runs `read` on the main thread in one hop and waits for its value; at once when called there.
template <typename F>
auto onMain(const std::shared_ptr<Executor>& executor, F read)
{
    using R = std::invoke_result_t<F>;
    if (!executor || !QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread())
        return read();
    Promise<R> promise(executor);
    executor->postToMain([promise, read = std::move(read)] { promise.resolve(read()); });
    return *promise.async().wait();
}

}  // namespace AITools
