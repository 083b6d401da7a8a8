/*
 * Builds the explorer's list of well-known folders from a fixed table, and converts its records to
 * and from JSON. overviewLocations resolves each row against the home, cache, data or root base,
 * keeps the paths that are folders here and translates their names. relocalizeOverview builds that
 * list afresh and uses it only as a lookup from path to name. The path is therefore the identity
 * of a location, while its name is text that may change with the language.
 */
#include "Services/DunlinService.h"

#include "Models/L10n.h"
#include "Platform/Paths.h"

#include <QFileInfo>
#include <QSet>
#include <array>

namespace {

// Where a row's path starts.
enum class Base { home, root, cacheHome, dataHome };

struct Row {
    const char* name;  // the English text, also the catalogue key
    Base base;
    // Either empty, meaning the base folder itself, or a path starting with "/", because it is
    // appended without a separator.
    const char* suffix;
    bool cleanable;
};

// The sixteen rows of the other system first, in their order (most are missing here and drop
// out), then the well-known top-level locations of this desktop.
constexpr std::array<Row, 22> kRows{{
    {"Home", Base::home, "", false},
    {"User Library", Base::home, "/Library", false},
    {"Applications", Base::root, "/Applications", false},
    {"System Library", Base::root, "/Library", false},
    {"System Logs", Base::home, "/Library/Logs", true},
    {"Homebrew Cache", Base::home, "/Library/Caches/Homebrew", true},
    {"Xcode DerivedData", Base::home, "/Library/Developer/Xcode/DerivedData", true},
    {"Xcode Simulators", Base::home, "/Library/Developer/CoreSimulator/Devices", true},
    {"Xcode Archives", Base::home, "/Library/Developer/Xcode/Archives", true},
    {"Spotify Cache", Base::home, "/Library/Application Support/Spotify/PersistentCache", true},
    {"JetBrains Cache", Base::home, "/Library/Caches/JetBrains", true},
    {"Docker Data", Base::home, "/Library/Containers/com.docker.docker/Data", true},
    {"pip Cache", Base::home, "/Library/Caches/pip", true},
    {"Gradle Cache", Base::home, "/.gradle/caches", true},
    {"CocoaPods Cache", Base::home, "/Library/Caches/CocoaPods", true},
    {"iOS Backups", Base::home, "/Library/Application Support/MobileSync/Backup", false},
    {"User Caches", Base::cacheHome, "", true},
    {"User Data", Base::dataHome, "", false},
    {"npm Cache", Base::home, "/.npm", true},
    {"Cargo Registry", Base::home, "/.cargo/registry", true},
    {"Maven Repository", Base::home, "/.m2/repository", true},
    {"Flatpak Apps", Base::root, "/var/lib/flatpak", false},
}};

// Looks the base folders up once per object, so all rows of one listing are resolved against the
// same values.
struct Bases {
    QString home = Paths::home();
    QString cacheHome = Paths::cacheHome();
    QString dataHome = Paths::dataHome();

    QString pathOf(const Row& row) const
    {
        const QString suffix = QString::fromUtf8(row.suffix);
        switch (row.base) {
        case Base::home:
            return home + suffix;
        case Base::root:
            // For a root row the suffix is already the full path, such as "/Applications"; a "/"
            // in front would double the slash.
            return suffix;
        case Base::cacheHome:
            return cacheHome + suffix;
        case Base::dataHome:
            return dataHome + suffix;
        }
        return suffix;
    }
};

}  // namespace

namespace DunlinService {

void to_json(nlohmann::json& j, const OverviewLocation& location)
{
    j = nlohmann::json{{"name", location.name}, {"path", location.path}, {"cleanable", location.cleanable}};
}

// at() throws on a missing key, so a record has to carry all the keys that to_json writes.
void from_json(const nlohmann::json& j, OverviewLocation& location)
{
    location.name = j.at("name").get<QString>();
    location.path = j.at("path").get<QString>();
    location.cleanable = j.at("cleanable").get<bool>();
}

QList<OverviewLocation> overviewLocations()
{
    const Bases bases;
    QList<OverviewLocation> locations;
    QSet<QString> seen;
    // Table order decides which of two rows with the same path stays: if the cache folder is set
    // to .npm in the home folder, "User Caches" is listed and "npm Cache" is dropped.
    for (const Row& row : kRows) {
        const QString path = bases.pathOf(row);
        // A location is known by its path: an XDG folder set to another row's folder is listed once.
        if (!seen.contains(path) && QFileInfo(path).isDir()) {
            seen.insert(path);
            locations.append({L10n::tr(row.name), path, row.cleanable});
        }
    }
    return locations;
}

QList<OverviewLocation> relocalizeOverview(const QList<OverviewLocation>& locations)
{
    // Holds only folders that exist now, so a location whose folder has since gone also keeps its
    // old name.
    QHash<QString, QString> names;
    for (const OverviewLocation& fresh : overviewLocations())
        names.insert(fresh.path, fresh.name);
    QList<OverviewLocation> renamed;
    renamed.reserve(locations.size());
    for (const OverviewLocation& location : locations) {
        const auto name = names.constFind(location.path);
        // Only the name is replaced; the order, the path and the cleanable flag come from the
        // given record.
        renamed.append(name == names.constEnd() ? location
                                                : OverviewLocation{*name, location.path, location.cleanable});
    }
    return renamed;
}

}  // namespace DunlinService
