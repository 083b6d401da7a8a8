/*
 * Builds three tools that let the model look around the file system without changing it: folders
 * by exact name, files by part of a name, and the attributes of one path. Each handler checks its
 * arguments first and answers a bad one with an error object. Only then does it pass deferred() a
 * closure that holds its own copies of the arguments and does the disk work. The answers are JSON
 * values, with sizes in bytes.
 */
#include "Models/Json.h"
#include "Platform/FileWalker.h"
#include "Platform/Paths.h"
#include "Services/AI/AITools.h"
#include "Services/AI/AIToolWalks.h"

#include <QFile>
#include <QJsonArray>
#include <fcntl.h>
#include <sys/stat.h>

namespace AITools {

namespace {

// "root" when it is a string (an empty one included), else the home folder.
QString rootOf(const QJsonValue& input)
{
    const auto root = text(input, QStringLiteral("root"));
    return root ? absolutePath(*root) : Paths::home();
}

// A name argument that must hold at least one character.
std::optional<QString> required(const QJsonValue& input, const QString& key)
{
    auto value = text(input, key);
    if (!value || value->isEmpty())
        return std::nullopt;
    return value;
}

// An unknown date is sent as an explicit null, so the member is there in every description.
QJsonValue dateOrNull(const std::optional<QDateTime>& date)
{
    return date ? QJsonValue(Json::formatDate(*date)) : QJsonValue(QJsonValue::Null);
}

QDateTime fromTimestamp(const statx_timestamp& stamp)
{
    // Nanoseconds are cut to whole milliseconds: 5 s and 250,999,999 ns give 5250. They count
    // forward even before 1970, so -1 s and 500,000,000 ns give -500.
    return QDateTime::fromMSecsSinceEpoch(stamp.tv_sec * 1000 + stamp.tv_nsec / 1'000'000, Qt::UTC);
}

QJsonObject describe(const QString& pathText)
{
    const QString path = absolutePath(pathText);
    // statx rather than stat, because it can also report the creation time.
    struct statx info {};
    // Followed, so a dangling link counts as nothing there.
    if (statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return error(QStringLiteral("Path does not exist"));
    const bool isDirectory = S_ISDIR(info.stx_mode);
    // stx_blocks counts units of 512 bytes whatever the file system's block size, so 8 blocks are
    // 4096 bytes on disk; for a sparse file this can be less than its length. The count is capped
    // before the multiplication so that the product fits into qint64. A folder reports 0, as its
    // contents are not measured here.
    const qint64 size = isDirectory ? 0 : qint64(std::min<quint64>(info.stx_blocks, quint64(INT64_MAX) / 512) * 512);
    // The mask tells which fields were really filled in. Not every file system records a creation
    // time, and without the test a missing one would read as the start of 1970.
    const auto modified = (info.stx_mask & STATX_MTIME) ? std::optional(fromTimestamp(info.stx_mtime)) : std::nullopt;
    const auto created = (info.stx_mask & STATX_BTIME) ? std::optional(fromTimestamp(info.stx_btime)) : std::nullopt;
    return {{"path", path}, {"name", lastComponent(path)}, {"isDirectory", isDirectory}, {"sizeBytes", double(size)},
            {"modified", dateOrNull(modified)}, {"created", dateOrNull(created)}};
}

}  // namespace

// The minimum size goes into the walk together with the cap. Filtering the finished list here
// instead could leave fewer matches than the cap allows although more exist.
LLM::Tool findFoldersTool()
{
    return {
        QStringLiteral("Recursively find folders whose name equals `name` under `root` (defaults to home). Returns each match "
                       "with its path and total size on disk. Use for 'find all node_modules' style queries when "
                       "`listDevCleanables` doesn't apply. Skips hidden folders and hard directory boundaries (Library, "
                       "/System, .Trash) to keep the walk fast."),
        objectSchema({{"name", property("string", QStringLiteral("Exact folder name to find, e.g. 'node_modules', '.venv', 'DerivedData'."))},
                      {"root", property("string", QStringLiteral("Absolute path to search under. Default: user home."))},
                      {"minSizeMB", property("integer", QStringLiteral("Skip matches smaller than this."))},
                      {"limit", property("integer", QStringLiteral("Max matches (cap 300)."))}},
                     {QStringLiteral("name")}),
        [](const QJsonValue& input) -> LLM::ToolOutput {
            const auto name = required(input, QStringLiteral("name"));
            if (!name)
                return QJsonValue(error(QStringLiteral("Missing 'name'")));
            // Tested before deferred(), so a refused root never starts a walk.
            if (const auto refused = refusedPath(input, QStringLiteral("root")))
                return QJsonValue(*refused);
            // Everything is copied or computed into the closure now, so it does not depend on
            // `input` when it runs. The 300 repeats the cap promised in the schema text; change
            // both together.
            return deferred([name = *name, root = rootOf(input), minimum = minimumBytes(input), cap = limit(input, 50, 300)] {
                QJsonArray result;
                for (const auto& match : AIToolWalks::enumerateFolderMatches(root, name, cap, minimum))
                    result.append(QJsonObject{{"path", match.path}, {"name", lastComponent(match.path)},
                                              {"sizeBytes", double(match.sizeBytes)}});
                // No match gives an empty array, not an error.
                return QJsonValue(result);
            });
        },
    };
}

LLM::Tool searchByNameTool()
{
    return {
        QStringLiteral("Search for files whose name contains `query` (case-insensitive substring) under `root` (default: "
                       "user home). Returns at most `limit` matches, largest first."),
        objectSchema({{"query", property("string")},
                      {"root", property("string", QStringLiteral("Absolute path to search under (default: home folder)"))},
                      {"limit", property("integer", QStringLiteral("Max matches (cap 100)"))}},
                     {QStringLiteral("query")}),
        [](const QJsonValue& input) -> LLM::ToolOutput {
            const auto query = required(input, QStringLiteral("query"));
            if (!query)
                return QJsonValue(error(QStringLiteral("Missing 'query'")));
            if (const auto refused = refusedPath(input, QStringLiteral("root")))
                return QJsonValue(*refused);
            // The query is lowered once here, so "README" reaches the walk as "readme". The 100
            // matches the cap in the schema text.
            return deferred([needle = query->toLower(), root = rootOf(input), count = limit(input, 20, 100)] {
                QJsonArray result;
                // Nothing here sorts, so the largest-first order promised in the description has
                // to come from enumerateSearch().
                for (const auto& item : AIToolWalks::enumerateSearch(root, needle, count))
                    result.append(QJsonObject{{"path", item.path}, {"name", lastComponent(item.path)},
                                              {"sizeBytes", double(item.sizeBytes)}, {"modified", Json::formatDate(item.modified)},
                                              {"isDirectory", item.isDirectory}});
                return QJsonValue(result);
            });
        },
    };
}

LLM::Tool fileInfoTool()
{
    return {
        QStringLiteral("Return attributes for an absolute file or folder path: size, modification date, type."),
        objectSchema({{"path", property("string", QStringLiteral("Absolute path"))}}, {QStringLiteral("path")}),
        [](const QJsonValue& input) -> LLM::ToolOutput {
            // Only an absent value is answered here; an empty string, which required() would turn
            // away, goes on to refusedPath().
            const auto path = text(input, QStringLiteral("path"));
            if (!path)
                return QJsonValue(error(QStringLiteral("Missing 'path'")));
            if (const auto refused = refusedPath(input, QStringLiteral("path")))
                return QJsonValue(*refused);
            // describe() returns an error object of its own when nothing is at the path, so both
            // outcomes travel as an ordinary value.
            return deferred([path = *path] { return QJsonValue(describe(path)); });
        },
    };
}

}  // namespace AITools
