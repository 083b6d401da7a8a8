/*
 * Assembles the assistant's tools under the names the model calls them by, and holds the helpers
 * they share: building schemas, reading input, turning path text into absolute paths and wrapping
 * results. Input comes from the model and may have any shape, so the readers check its type and
 * return nothing, a default or a clamped number instead of failing.
 */
#include "Services/AI/AITools.h"

#include "Platform/Paths.h"
#include "Platform/StandardPath.h"

#include <QDir>
#include <QJsonArray>
#include <algorithm>
#include <cmath>
#include <limits>
#include <pwd.h>

namespace AITools {

// Only the two proposal tools are given the sink.
LLM::ToolSet makeSet(const ProposalSink& propose, const Environment& environment)
{
    return {
        {QStringLiteral("getStorageSummary"), storageSummaryTool(environment)},
        {QStringLiteral("getSpaceOverview"), spaceOverviewTool(environment)},
        {QStringLiteral("getMountedVolumes"), mountedVolumesTool()},
        {QStringLiteral("getTrashSummary"), trashSummaryTool()},
        {QStringLiteral("getRecentActivity"), recentActivityTool(environment)},
        {QStringLiteral("listFiles"), listFilesTool()},
        {QStringLiteral("listLargeFiles"), largeFilesTool()},
        {QStringLiteral("inspectFolder"), inspectFolderTool()},
        {QStringLiteral("findFolders"), findFoldersTool()},
        {QStringLiteral("searchByName"), searchByNameTool()},
        {QStringLiteral("getFileInfo"), fileInfoTool()},
        {QStringLiteral("listApplications"), applicationsTool(environment)},
        {QStringLiteral("getAppUpdates"), appUpdatesTool(environment)},
        {QStringLiteral("listDevCleanables"), devCleanablesTool(environment)},
        {QStringLiteral("getScanCategories"), scanCategoriesTool(environment)},
        {QStringLiteral("proposeMoveToTrash"), proposeTrashTool(propose, environment)},
        {QStringLiteral("proposeReviewForCleanup"), proposeReviewTool(propose, environment)},
    };
}

QJsonObject objectSchema(const QJsonObject& properties, const QStringList& required)
{
    QJsonObject schema{{"type", "object"}, {"properties", properties}, {"additionalProperties", false}};
    // With no required names the key is left out altogether, instead of holding an empty array.
    if (!required.isEmpty())
        schema.insert(QStringLiteral("required"), QJsonArray::fromStringList(required));
    return schema;
}

QJsonObject property(const char* type, const QString& description)
{
    QJsonObject result{{"type", QLatin1String(type)}};
    // An array property is always declared as an array of strings, the form jsonStringArray reads
    // back.
    if (QLatin1String(type) == QLatin1String("array"))
        result.insert(QStringLiteral("items"), QJsonObject{{"type", "string"}});
    if (!description.isEmpty())
        result.insert(QStringLiteral("description"), description);
    return result;
}

QJsonObject emptyInputSchema()
{
    return objectSchema({});
}

QJsonObject schemaWithLimit(const QString& description)
{
    return objectSchema({{"limit", property("integer", description)}});
}

// Nothing means that the key is missing or not an array. Elements that are not strings are
// skipped, so ["a", 1, "b"] gives a and b, and [1] gives an empty list.
std::optional<QStringList> jsonStringArray(const QJsonValue& input, const QString& key)
{
    const QJsonValue value = input.toObject().value(key);
    if (!input.isObject() || !value.isArray())
        return std::nullopt;
    QStringList strings;
    for (const QJsonValue& element : value.toArray())
        if (element.isString())
            strings.append(element.toString());
    return strings;
}

// Fractions are cut towards zero: 7.9 gives 7 and -7.9 gives -7. A number written as a string is
// not accepted.
std::optional<qint64> integer(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = std::trunc(value.toDouble());
    // 2^63 is the first double past the range; below -2^63 none is left.
    constexpr double bound = 9223372036854775808.0;
    if (!std::isfinite(number) || number >= bound || number < -bound)
        return std::nullopt;
    // The range check has to come first, as converting a double outside the range is undefined
    // behaviour.
    return qint64(number);
}

int limit(const QJsonValue& input, int defaultLimit, int cap)
{
    const auto value = integer(input.toObject().value(QStringLiteral("limit")));
    if (!value)
        return defaultLimit;
    // Clamped while still 64 bits wide, so 5,000,000,000 becomes the cap instead of wrapping in
    // the int. The cap must be at least 1.
    return int(std::clamp<qint64>(*value, 1, cap));
}

qint64 bytesOfMegabytes(qint64 megabytes)
{
    constexpr qint64 perMB = 1'000'000;
    if (megabytes <= 0)
        return 0;
    // Tested by division, since the product itself could overflow: 9,223,372,036,854 still fits
    // and one more gives the maximum.
    if (megabytes > std::numeric_limits<qint64>::max() / perMB)
        return std::numeric_limits<qint64>::max();
    return megabytes * perMB;
}

// Without a usable number the minimum is 0, which lets every size through.
qint64 minimumBytes(const QJsonValue& input)
{
    return bytesOfMegabytes(integer(input.toObject().value(QStringLiteral("minSizeMB"))).value_or(0));
}

std::optional<QString> text(const QJsonValue& input, const QString& key)
{
    const QJsonValue value = input.toObject().value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

bool isPathText(const QString& path)
{
    return std::none_of(path.begin(), path.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// Nothing means only that there is no control character to refuse; a missing path also gives
// nothing, so the caller has to handle that case itself.
std::optional<QJsonObject> refusedPath(const QJsonValue& input, const QString& key)
{
    const auto path = text(input, key);
    if (!path || isPathText(*path))
        return std::nullopt;
    return error(QStringLiteral("The path holds a control character"));
}

QString expandTilde(const QString& path)
{
    if (!path.startsWith(QLatin1Char('~')))
        return path;
    // "~guest/x" has its slash at 6, which gives the user "guest" and the rest "/x"; "~/x" and a
    // lone "~" give an empty user, meaning the current one.
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    const QString user = path.mid(1, slash < 0 ? -1 : slash - 1);
    const QString rest = slash < 0 ? QString() : path.mid(slash);
    if (user.isEmpty())
        return Paths::home() + rest;
    const std::string name = user.toStdString();
    passwd entry{};
    passwd* found = nullptr;
    // The entry's strings, pw_dir among them, point into this buffer, so it must live until the
    // result is built.
    std::string buffer(16384, '\0');
    if (getpwnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return path;  // no such user: the text stays as written
    return QString::fromLocal8Bit(found->pw_dir) + rest;
}

QString withoutTrailingSlash(QString path)
{
    // The size check keeps the root: "/a//" becomes "/a", but "/" stays.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Text without a slash comes back whole, because -1 + 1 is 0. A trailing slash would give an empty
// name, so it has to be removed before.
QString lastComponent(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Relative text is joined to the current directory, and so is a "~name" whose user is unknown. "."
// and ".." are left in place.
QString absolutePath(const QString& path)
{
    const QString expanded = expandTilde(path);
    if (expanded.startsWith(QLatin1Char('/')))
        return withoutTrailingSlash(expanded);
    return withoutTrailingSlash(QDir::currentPath() + QLatin1Char('/') + expanded);
}

// The work has finished by the time this returns, and an exception from it reaches the caller
// directly instead of the Async.
LLM::ToolOutput deferred(std::function<QJsonValue()> work)
{
    // The client awaits a tool's result on its own worker as soon as the call returns, so the
    // work runs there and then; a second worker would only wait for the first.
    Promise<QJsonValue> promise(nullptr);
    promise.resolve(work());
    return promise.async();
}

// The failure travels as an ordinary result, so the model can read the message.
QJsonObject error(const QString& message)
{
    return {{"error", message}};
}

}  // namespace AITools
