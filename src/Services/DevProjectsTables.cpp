/*
 * Holds the name tables that decide what counts as a project, what may be cleaned in it and where
 * the walk stops, together with the lookups on them. The ecosystem rows are the source for two of
 * these: the marker set is derived from them, and matchingStack selects or merges them. The tables
 * are function-local statics, built on first use and not changed afterwards, so references and
 * pointers into them stay valid while the program runs.
 */
#include "Services/DevProjectsTables.h"

#include "Services/DevProjectsService.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Looked up once per entry of every folder walked, so without making a QString of each name.
class NameSet {
public:
    // Members are initialised in the order of their declaration, so the strings must stay declared
    // before the set that views them. A copy's views would still point at the original's strings,
    // which is why the sets below are constructed in place.
    explicit NameSet(Strings names) : m_names(std::move(names)), m_set(m_names.begin(), m_names.end()) {}
    bool contains(std::string_view name) const { return m_set.contains(name); }

private:
    const Strings m_names;  // what the views in the set point into
    const std::unordered_set<std::string_view> m_set;
};

// Derived from the rows, so a marker added to an ecosystem is recognised by the walk without a
// second list to keep in step.
Strings allMarkers()
{
    Strings names;
    for (const auto& spec : DevProjectsService::stacks()) {
        for (const QString& marker : spec.markers)
            names.push_back(marker.toStdString());
    }
    return names;
}

}  // namespace

namespace DevProjectsService {

// A cleanable's spelling matters beyond its path: the check before cleaning looks for the scanned
// name in this list as it is written here.
const QList<StackSpec>& stacks()
{
    static const QList<StackSpec> rows{
        {DevStack::node,
         {"package.json"},
         {"node_modules", ".next", ".nuxt", ".turbo", ".parcel-cache", ".svelte-kit", ".cache", ".vite", "dist", "build"}},
        {DevStack::rust, {"Cargo.toml"}, {"target"}},
        {DevStack::python,
         {"pyproject.toml", "setup.py", "requirements.txt", "Pipfile", "poetry.lock"},
         {"__pycache__", ".venv", "venv", ".mypy_cache", ".pytest_cache", ".ruff_cache", ".tox", ".ipynb_checkpoints",
          "dist", "build"}},
        {DevStack::ruby, {"Gemfile"}, {"vendor/bundle", ".bundle", "tmp/cache"}},
        {DevStack::java,
         {"pom.xml", "build.gradle", "build.gradle.kts", "settings.gradle", "settings.gradle.kts"},
         {"target", "build", ".gradle", "out"}},
        {DevStack::go, {"go.mod"}, {"vendor"}},
        {DevStack::swift, {"Package.swift"}, {".build", "Pods"}},
        {DevStack::php, {"composer.json"}, {"vendor"}},
    };
    return rows;
}

std::optional<StackSpec> matchingStack(const QSet<QString>& names)
{
    QList<const StackSpec*> matched;
    for (const StackSpec& spec : stacks()) {
        if (std::any_of(spec.markers.begin(), spec.markers.end(), [&](const QString& m) { return names.contains(m); }))
            matched << &spec;
    }
    if (matched.isEmpty())
        return std::nullopt;
    // Several markers of one ecosystem still match a single row: "setup.py" with "Pipfile" is
    // plain python.
    if (matched.size() == 1)
        return *matched.front();
    // The stack keeps its default, mixed. Names shared by rows are taken once, at their first
    // place: "package.json" with "setup.py" gives node's ten names, then the eight python names
    // other than "dist" and "build".
    StackSpec mixed;
    for (const StackSpec* spec : matched) {
        mixed.markers << spec->markers;
        for (const QString& name : spec->cleanables) {
            if (!mixed.cleanables.contains(name))
                mixed.cleanables << name;
        }
    }
    return mixed;
}

}  // namespace DevProjectsService

namespace DevProjectsTables {

bool isMarker(std::string_view name)
{
    static const NameSet set(allMarkers());
    return set.contains(name);
}

// Kept apart from the cleanables, so a new regenerable name must be added here as well if the walk
// is to stay out of it. Stopping at "vendor" does not hide "vendor/bundle", because a project's
// cleanables are reached by path and not by the walk.
bool isNeverDescend(std::string_view name)
{
    static const NameSet set({".git", ".hg", ".svn", "Library", ".nvm", ".pyenv", ".rbenv", "node_modules",
                              "vendor", "target", "build", "dist", ".next", ".nuxt", ".turbo", ".parcel-cache",
                              ".svelte-kit", ".cache", ".vite", "__pycache__", ".venv", "venv", ".mypy_cache",
                              ".pytest_cache", ".ruff_cache", ".tox", ".gradle", "out", ".build", "Pods",
                              "DerivedData"});
    return set.contains(name);
}

bool isTrashFolder(std::string_view name)
{
    constexpr std::string_view kPerUser = ".Trash-";
    if (name == ".Trash")
        return true;
    // The length test is needed because all_of is true for an empty range: ".Trash-" would pass
    // without it. ".Trash-1000" is accepted and ".Trash-old" is not.
    if (!name.starts_with(kPerUser) || name.size() == kPerUser.size())
        return false;
    return std::all_of(name.begin() + kPerUser.size(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// These are fixed spellings; the names of media folders in the user's language are added by
// defaultRoots from the user-dirs settings.
const QStringList& excludedHomeTop()
{
    static const QStringList names{"Library",  "Applications", "Videos",   "Movies",    "Pictures",
                                   "Music",    "Public",       "Desktop",  "Downloads", "OrbStack",
                                   "Parallels", "Virtual Machines.localized"};
    return names;
}

// The position is the rank used when sorting the roots, so reordering the names changes which
// folder is scanned first.
const QStringList& preferredRoots()
{
    static const QStringList names{"Projects", "Code", "Developer", "dev", "workspace", "src", "repos", "P"};
    return names;
}

}  // namespace DevProjectsTables
