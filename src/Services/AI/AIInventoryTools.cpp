/*
 * Provides three tools that report what the app already knows: installed applications, developer
 * folders that can be cleaned, and the latest junk scan. Each handler defers its work, fetches a
 * list from the store through onMain(), and then filters or shapes that list outside the onMain()
 * call. The developer tool differs in that it can also have the store load projects and wait for
 * them. The application and developer lists are filtered, sorted largest first and then cut, in
 * that order, so the limit counts matching entries and keeps the largest.
 */
#include "Models/Json.h"
#include "Services/AI/AIToolStore.h"
#include "Services/AI/AITools.h"
#include "Services/AI/AIToolWalks.h"
#include "Services/Cleanup/JunkPresentation.h"

#include <QJsonArray>
#include <algorithm>

namespace AITools {

namespace {

// Conditions for cleanables(). Both texts are already in lower case, and an unset one places no
// condition.
struct CleanableFilter {
    std::optional<QString> stack;
    std::optional<QString> nameContains;
    qint64 minimum = 0;
    int limit = 50;
};

CleanableFilter readCleanableFilter(const QJsonValue& input)
{
    // Keeps an absent value absent rather than turning it into an empty string, because
    // cleanables() treats the two differently.
    const auto lower = [](std::optional<QString> value) { return value ? std::optional(value->toLower()) : std::nullopt; };
    return {lower(text(input, QStringLiteral("stack"))), lower(text(input, QStringLiteral("nameContains"))),
            minimumBytes(input), limit(input, 50, 300)};
}

QJsonArray cleanables(const QList<DevProject>& projects, const CleanableFilter& filter)
{
    using Pair = std::pair<const DevProject*, const DevCleanable*>;
    // The pairs point into `projects`, so the list must stay alive and unchanged until the JSON
    // has been built. Keeping the project beside its cleanable lets each row name its parent after
    // the sort has mixed the projects.
    QList<Pair> kept;
    for (const DevProject& project : projects) {
        // A project of another stack is skipped with everything in it, before its cleanables are
        // looked at.
        if (filter.stack && rawValue(project.stack).toLower() != *filter.stack)
            continue;
        for (const DevCleanable& cleanable : project.cleanables) {
            // An empty filter matches nothing, as a substring search for nothing finds nothing.
            const bool named = !filter.nameContains
                || (!filter.nameContains->isEmpty() && cleanable.name.toLower().contains(*filter.nameContains));
            // The minimum is inclusive, so a minimum of 0 also keeps empty folders.
            if (cleanable.sizeBytes >= filter.minimum && named)
                kept.append({&project, &cleanable});
        }
    }
    AIToolWalks::sortLargestFirst(kept, [](const Pair& pair) { return pair.second->sizeBytes; });
    QJsonArray result;
    for (const auto& [project, cleanable] : kept.first(std::min<qsizetype>(filter.limit, kept.size())))
        result.append(QJsonObject{{"path", cleanable->path.toLocalFile()}, {"name", cleanable->name},
                                  {"sizeBytes", double(cleanable->sizeBytes)}, {"itemCount", double(cleanable->itemCount)},
                                  {"project", project->name}, {"projectPath", project->path.toLocalFile()},
                                  {"stack", rawValue(project->stack)}});
    return result;
}

// The store's projects; when it holds none, those of the developer-project load it runs (or
// runs already), awaited on this worker.
QList<DevProject> devProjects(const Environment& environment)
{
    // The first step just looks at what the store holds. An empty list is treated like none at all
    // and goes on to the load below.
    const auto held = onMain(environment.executor, [store = environment.store] {
        return store ? store->devProjects() : std::nullopt;
    });
    if (held && !held->isEmpty())
        return *held;
    // The store pointer is tested inside the function that uses it; without a store there is no
    // load and the result is an empty list.
    const auto load = onMain(environment.executor, [store = environment.store] {
        return store ? store->devProjectsIfNeeded() : std::nullopt;
    });
    if (!load)
        return {};
    // Waiting takes place outside onMain(), so it holds up this worker and not the thread the
    // store is used on. A load that ends without a value counts as no projects.
    return load->wait().value_or(QList<DevProject>());
}

// Describes one junk category, with its wording taken from JunkPresentation by the category's id.
// The entries are limited, while sizeBytes and items describe the whole category: with 100 items,
// "items" is 100 and "entries" has 40.
QJsonObject category(const JunkCategory& category)
{
    constexpr qsizetype listed = 40;
    const JunkPresentation presentation = JunkPresentation::forSection(category.id);
    QJsonArray entries;
    // Takes the items in the order the category holds them, without sorting, so these are the
    // first 40 and not necessarily the largest.
    for (const JunkItem& item : category.items.first(std::min(listed, category.items.size())))
        entries.append(QJsonObject{{"path", item.path.toLocalFile()}, {"name", item.name},
                                   {"sizeBytes", double(item.sizeBytes)}, {"fileCount", double(item.fileCount)}});
    // totalBytes() takes a list of categories, hence the braces around this single one.
    return {{"id", category.id}, {"label", presentation.label}, {"description", presentation.blurb},
            {"sizeBytes", double(totalBytes({category}))}, {"items", double(category.items.size())},
            {"startsUnticked", presentation.startsUnticked}, {"entries", entries}};
}

}  // namespace

LLM::Tool applicationsTool(const Environment& environment)
{
    return {
        QStringLiteral("List installed applications, largest first. Includes app bundle size, cache, and last-used date when known."),
        objectSchema({{"limit", property("integer", QStringLiteral("Max entries (cap 200)"))},
                      {"minSizeMB", property("integer", QStringLiteral("Minimum size in MB"))}}),
        [environment](const QJsonValue& input) -> LLM::ToolOutput {
            // The environment is copied into the tool and again into the deferred work, since both
            // can outlast the reference passed to this function. The minimum and the count are
            // read here, while the input is at hand.
            return deferred([environment, minimum = minimumBytes(input), count = limit(input, 30, 200)] {
                // The result is a list of its own, so the filtering and sorting below leave the
                // store's entries alone.
                QList<AppEntry> apps = onMain(environment.executor, [store = environment.store] {
                    return store ? store->appEntries() : QList<AppEntry>();
                });
                apps.removeIf([minimum](const AppEntry& app) { return app.sizeBytes < minimum; });
                AIToolWalks::sortLargestFirst(apps);
                QJsonArray result;
                // An unknown last use is written as a JSON null, so the key is present in each row
                // and the model can tell "unknown" from a date.
                for (const AppEntry& a : apps.first(std::min<qsizetype>(count, apps.size())))
                    result.append(QJsonObject{{"name", a.name}, {"path", a.url.toLocalFile()}, {"sizeBytes", double(a.sizeBytes)},
                                              {"appBytes", double(a.appBytes)}, {"supportBytes", double(a.supportBytes)},
                                              {"cacheBytes", double(a.cacheBytes)}, {"bundleID", a.bundleID}, {"version", a.version},
                                              {"lastUsed", a.lastUsed ? QJsonValue(Json::formatDate(*a.lastUsed)) : QJsonValue()}});
                return QJsonValue(result);
            });
        },
    };
}

LLM::Tool devCleanablesTool(const Environment& environment)
{
    return {
        QStringLiteral(
            "Return the user's developer cleanables (node_modules, .venv, target, build, DerivedData, __pycache__, dist, .next, "
            "etc.) grouped by project. Uses the app's Developer Tools scan, which is fast and covers the user's real code roots "
            "— prefer this over `findFolders` or `searchByName` whenever the user talks about node_modules, virtualenvs, build "
            "folders, DerivedData, or 'dev cleanup'. \nFilters:\n- `stack`: optional. One of \"node\", \"rust\", \"python\", "
            "\"ruby\",   \"java\", \"go\", \"swift\", \"php\", \"mixed\".\n- `nameContains`: optional. Only cleanables whose "
            "folder   name contains this substring (e.g. \"node_modules\").\n- `minSizeMB`: optional. Filter out tiny "
            "cleanables.\n- `limit`: max cleanables to return (default 50, cap 300).\n\nReturns one entry per cleanable folder "
            "with path, size, item count, and parent project name/stack."),
        objectSchema({
            {"stack", property("string", QStringLiteral("Optional stack filter. One of: node, rust, python, ruby, java, go, swift, php, mixed."))},
            {"nameContains", property("string", QStringLiteral("Case-insensitive substring match on the cleanable folder name, "
                                                               "e.g. 'node_modules', '.venv', 'target'."))},
            {"minSizeMB", property("integer", QStringLiteral("Skip cleanables smaller than this."))},
            {"limit", property("integer", QStringLiteral("Max entries (cap 300)."))},
        }),
        [environment](const QJsonValue& input) -> LLM::ToolOutput {
            return deferred([environment, filter = readCleanableFilter(input)] {
                // The projects are a temporary that lives until this whole expression ends, long
                // enough for the pointers cleanables() keeps into them.
                return QJsonValue(cleanables(devProjects(environment), filter));
            });
        },
    };
}

LLM::Tool scanCategoriesTool(const Environment& environment)
{
    return {
        QStringLiteral(
            "Return the most recent junk scan: the cleanup engine's categories and the individual paths inside each one. Empty "
            "when the user hasn't scanned yet.\n\nEverything listed is something the engine determined is removable, so there "
            "is no per-item risk field to weigh. `startsUnticked` marks categories that are safe to remove but slow to "
            "regenerate — simulator runtimes, device backups, build caches. Say what a removal costs before suggesting one of "
            "those."),
        emptyInputSchema(),
        [environment](const QJsonValue&) -> LLM::ToolOutput {
            return deferred([environment] {
                // Without a store, or before a scan has left results, the list is empty and the
                // model gets an empty array, not an error.
                const QList<JunkCategory> categories = onMain(environment.executor, [store = environment.store] {
                    return store ? store->scanResults() : QList<JunkCategory>();
                });
                QJsonArray result;
                // Categories keep the order of the scan results, and none is filtered out.
                for (const JunkCategory& each : categories)
                    result.append(category(each));
                return QJsonValue(result);
            });
        },
    };
}

}  // namespace AITools
