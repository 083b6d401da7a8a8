/*
 * Provides two tools that let a model look into folders: one measures a folder and its largest
 * children, the other lists the children of a folder in the home that pass a set of filters. Each
 * handler first checks its path argument and answers with an error or refusal at once. Otherwise
 * it reads the arguments into plain values and passes the disk work to deferred(), so that work
 * does not depend on the input object. Both results are sorted largest first before they are cut
 * to the limit, which means the cut drops the smallest entries.
 */
#include "Models/Json.h"
#include "Models/JunkItem.h"
#include "Platform/Paths.h"
#include "Platform/StandardPath.h"
#include "Platform/UserDirs.h"
#include "Services/AI/AITools.h"
#include "Services/AI/AIToolWalks.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QSet>
#include <algorithm>
#include <sys/stat.h>

namespace AITools {

using AIToolWalks::FSItem;

namespace {

// stat() follows links, so a link whose target is gone counts as missing.
bool exists(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

// Sizes the direct children of a folder and reports the largest `keep` of them. The total and the
// count cover the whole listing, not just the reported part: with 50 children and a keep of 20,
// childCount is 50 and topChildren has 20 entries.
QJsonObject inspect(const QString& pathText, int keep)
{
    const QString path = withoutTrailingSlash(absolutePath(pathText));
    if (!exists(path))
        return error(QStringLiteral("Path does not exist"));
    QList<FSItem> children = AIToolWalks::listChildren(path);
    qint64 total = 0;
    for (FSItem& child : children) {
        // The size from the listing is replaced with the measured size of the folder's contents;
        // this has to happen before the total and the sort use it.
        if (child.isDirectory)
            child.sizeBytes = AIToolWalks::folderSize(child.path);
        total = saturatingAdd(total, child.sizeBytes);
    }
    const qsizetype count = children.size();
    AIToolWalks::sortLargestFirst(children);
    QJsonArray top;
    // QList::first(n) requires n to be no more than the size, hence the minimum.
    for (const FSItem& child : children.first(std::min<qsizetype>(keep, count)))
        top.append(QJsonObject{{"path", child.path}, {"name", lastComponent(child.path)},
                               {"sizeBytes", double(child.sizeBytes)}, {"isDirectory", child.isDirectory}});
    return {{"path", path}, {"totalSizeBytes", double(total)}, {"childCount", double(count)}, {"topChildren", top}};
}

// Conditions for listFiles(). An empty extension set, an unset day count and a minimum below 1 MB
// each switch their condition off.
struct ListFilter {
    QString scope = QStringLiteral("Downloads");
    QSet<QString> extensions;
    std::optional<qint64> olderThanDays;
    std::optional<qint64> newerThanDays;
    qint64 minSizeMB = 0;
    int limit = 30;
};

// The declared key first, then its undeclared alias.
std::optional<qint64> days(const QJsonValue& input, const char* key, const char* alias)
{
    const QJsonObject object = input.toObject();
    // The alias counts just when the declared key yields no integer; a declared 0 is a value and
    // wins.
    if (auto value = integer(object.value(QLatin1String(key))))
        return value;
    return integer(object.value(QLatin1String(alias)));
}

ListFilter readListFilter(const QJsonValue& input)
{
    ListFilter filter;
    filter.scope = text(input, QStringLiteral("scope")).value_or(filter.scope);
    for (const QString& each : jsonStringArray(input, QStringLiteral("extensions")).value_or(QStringList())) {
        // Brings an extension to the form extensionOf() returns: " .PNG " becomes "png". An entry
        // of nothing but dots and blanks is dropped, since an empty string in the set would match
        // files without an extension.
        QString extension = each.toLower();
        while (!extension.isEmpty() && (extension.front() == QLatin1Char('.') || extension.front().isSpace()))
            extension.remove(0, 1);
        while (!extension.isEmpty() && (extension.back() == QLatin1Char('.') || extension.back().isSpace()))
            extension.chop(1);
        if (!extension.isEmpty())
            filter.extensions.insert(extension);
    }
    filter.olderThanDays = days(input, "modifiedMoreThanDaysAgo", "olderThanDays");
    filter.newerThanDays = days(input, "modifiedInLastDays", "newerThanDays");
    filter.minSizeMB = integer(input.toObject().value(QStringLiteral("minSizeMB"))).value_or(0);
    filter.limit = limit(input, 30, 200);
    return filter;
}

// Takes what follows the last dot, in lower case: "Photo.JPG" gives "jpg", "a.tar.gz" gives "gz"
// and ".profile" gives "profile". A name without a dot, or with one at its end, gives an empty
// string.
QString extensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

// `now` minus that many days; days too large to count reach back past any file.
QDateTime daysBefore(const QDateTime& now, qint64 days)
{
    constexpr qint64 maxDays = 100'000'000;
    // The clamp keeps the multiplication within 64 bits: 100,000,000 days are 8.64e12 seconds,
    // which still fits once counted in milliseconds. A week is 7 * 86,400 = 604,800 seconds.
    return now.addSecs(-std::clamp(days, -maxDays, maxDays) * 86'400);
}

// The conditions are joined with AND, and a file exactly on a limit passes. If now is day 100,
// olderThanDays 7 admits files up to day 93 and newerThanDays 30 those from day 70 on; together
// they select days 70 to 93.
bool passes(const FSItem& row, const ListFilter& filter, const QDateTime& now)
{
    if (!filter.extensions.isEmpty() && !filter.extensions.contains(extensionOf(lastComponent(row.path))))
        return false;
    if (filter.olderThanDays && row.modified > daysBefore(now, *filter.olderThanDays))
        return false;
    if (filter.newerThanDays && row.modified < daysBefore(now, *filter.newerThanDays))
        return false;
    if (filter.minSizeMB >= 1 && row.sizeBytes < bytesOfMegabytes(filter.minSizeMB))
        return false;
    return true;
}

bool isFolder(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder a scope names under the home folder. A model names the user folders in English,
// and "Movies" for videos; where the home has no folder of that name, the user folder it stands
// for (named in the user's language, or kept elsewhere) is meant.
QString scopeFolder(const QString& scope)
{
    struct Named {
        QLatin1String name;
        const char* userDirKey;
        QLatin1String fallback;
    };
    // Names are compared with case. "Movies" and "Videos" share a key, so either word reaches the
    // same user folder.
    static const Named named[] = {
        {QLatin1String("Desktop"), "DESKTOP", QLatin1String("Desktop")},
        {QLatin1String("Documents"), "DOCUMENTS", QLatin1String("Documents")},
        {QLatin1String("Downloads"), "DOWNLOAD", QLatin1String("Downloads")},
        {QLatin1String("Music"), "MUSIC", QLatin1String("Music")},
        {QLatin1String("Pictures"), "PICTURES", QLatin1String("Pictures")},
        {QLatin1String("Videos"), "VIDEOS", QLatin1String("Videos")},
        {QLatin1String("Movies"), "VIDEOS", QLatin1String("Videos")},
    };
    const QString home = Paths::home();
    const QString folder = withoutTrailingSlash(home + QLatin1Char('/') + scope);
    const qsizetype slash = scope.indexOf(QLatin1Char('/'));
    // Only the first component can name a user folder; the rest is carried over unchanged. For
    // "Movies/2023" the slash is at 6, so first is "Movies" and the remainder is "/2023".
    const QString first = scope.left(slash < 0 ? scope.size() : slash);
    const auto entry = std::find_if(std::begin(named), std::end(named), [&](const Named& n) { return first == n.name; });
    // A real folder of that name in the home wins over the configured user folder, and a name
    // outside the table is taken literally.
    if (entry == std::end(named) || isFolder(home + QLatin1Char('/') + first))
        return folder;
    const std::optional<QString> userDir = UserDirs::folder(QString::fromLatin1(entry->userDirKey));
    // A user folder set to the home itself means there is no separate one, so the fallback name is
    // used instead of listing the whole home. With home /home/u and videos kept in /home/u/Filme,
    // "Movies/2023" becomes /home/u/Filme/2023; without a setting it becomes /home/u/Videos/2023.
    const QString base = userDir && *userDir != StandardPath::of(home) ? *userDir : home + QLatin1Char('/') + entry->fallback;
    return withoutTrailingSlash(base + scope.mid(first.size()));
}

QJsonArray listFiles(const ListFilter& filter)
{
    // Read once, so the rows are measured against the same moment.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<FSItem> rows;
    for (const FSItem& row : AIToolWalks::listChildren(scopeFolder(filter.scope)))
        if (passes(row, filter, now))
            rows.append(row);
    AIToolWalks::sortLargestFirst(rows);
    QJsonArray result;
    for (const FSItem& row : rows.first(std::min<qsizetype>(filter.limit, rows.size())))
        result.append(QJsonObject{{"path", row.path}, {"name", lastComponent(row.path)}, {"sizeBytes", double(row.sizeBytes)},
                                  {"modified", Json::formatDate(row.modified)}, {"isDirectory", row.isDirectory}});
    return result;
}

}  // namespace

LLM::Tool inspectFolderTool()
{
    return {
        QStringLiteral("Measure `path` and return its total size plus its top direct children by size. Use to drill into a "
                       "folder surfaced by `getSpaceOverview` or `listLargeFiles`. Not recursive beyond one level — call "
                       "again on any child folder for deeper drill-down."),
        objectSchema({{"path", property("string", QStringLiteral("Absolute path to the folder to inspect."))},
                      {"limit", property("integer", QStringLiteral("Max top children to return (cap 100)."))}},
                     {QStringLiteral("path")}),
        [](const QJsonValue& input) -> LLM::ToolOutput {
            // The missing argument is reported before refusedPath() runs, so the model learns
            // which key to supply.
            const auto path = text(input, QStringLiteral("path"));
            if (!path)
                return QJsonValue(error(QStringLiteral("Missing 'path'")));
            if (const auto refused = refusedPath(input, QStringLiteral("path")))
                return QJsonValue(*refused);
            const int keep = limit(input, 20, 100);
            // The path and limit are captured by value because the work may run after this handler
            // has returned.
            return deferred([path = *path, keep] { return QJsonValue(inspect(path, keep)); });
        },
    };
}

LLM::Tool listFilesTool()
{
    return {
        QStringLiteral("List files under a folder with optional filters. Use this whenever the user asks about files by "
                       "extension, age, or size — not `searchByName`. Combines filters with AND. \nFilters:\n- `extensions`: "
                       "case-insensitive extension list without   dots. E.g. [\"png\",\"jpg\",\"gif\",\"dmg\"].\n- "
                       "`modifiedInLastDays`: only files whose mtime is within   the past N days. USE THIS for \"in the last "
                       "N days\",   \"recently downloaded\", \"this week\", etc.\n- `modifiedMoreThanDaysAgo`: only files "
                       "whose mtime is at   least N days ago. USE THIS for \"stale\", \"haven't touched   in N days\", "
                       "\"old\", etc.\n- `minSizeMB`: minimum file size.\n\nResults are sorted largest-first and capped at "
                       "`limit`."),
        objectSchema({
            {"scope", property("string", QStringLiteral("Folder relative to the user's home. Common values: 'Downloads', "
                                                        "'Documents', 'Desktop', 'Videos', 'Pictures', 'Music'. Default: 'Downloads'."))},
            {"extensions", property("array", QStringLiteral("Case-insensitive extensions without dots, e.g. ['png','jpg','dmg']."))},
            {"modifiedInLastDays", property("integer", QStringLiteral("Only files modified within the past N days (RECENT). Use "
                                                                      "for 'downloaded in the last month', 'this week', 'recently added'."))},
            {"modifiedMoreThanDaysAgo", property("integer", QStringLiteral("Only files whose last-modified date is at least N days "
                                                                           "ago (STALE). Use for 'haven't touched in 90 days', 'old downloads'."))},
            {"minSizeMB", property("integer", QStringLiteral("Minimum file size in megabytes."))},
            {"limit", property("integer", QStringLiteral("Max entries (cap 200)."))},
        }),
        [](const QJsonValue& input) -> LLM::ToolOutput {
            // The scope is optional, so there is no error for a missing one; readListFilter()
            // falls back to "Downloads".
            if (const auto refused = refusedPath(input, QStringLiteral("scope")))
                return QJsonValue(*refused);
            return deferred([filter = readListFilter(input)] { return QJsonValue(listFiles(filter)); });
        },
    };
}

}  // namespace AITools
