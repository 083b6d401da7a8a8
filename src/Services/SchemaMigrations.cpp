#include "Services/SchemaMigrations.h"

#include "Services/Persistence.h"

namespace {

const QString versionKey = QStringLiteral("tk:schemaVersion");
const QString scanResultsKey = QStringLiteral("scanResults");

// Version 2 turned "leave Downloads out" into "include Downloads".
void upgradeFrom1(Defaults& defaults)
{
    Persistence::remove(scanResultsKey);
    if (const auto exclude = defaults.boolean(QStringLiteral("tk:excludeDownloads"))) {
        defaults.set(QStringLiteral("tk:includeDownloadsInLargeFiles"), !*exclude);
        defaults.remove(QStringLiteral("tk:excludeDownloads"));
    }
    defaults.set(versionKey, 2);
}

// Version 3 dropped the catalogue version; scan results of the older layout are never shown.
void upgradeFrom2(Defaults& defaults)
{
    Persistence::remove(scanResultsKey);
    defaults.remove(QStringLiteral("tk:catalogVersion"));
    defaults.set(versionKey, 3);
}

}  // namespace

namespace SchemaMigrations {

void run(Defaults& defaults)
{
    // A value that is not an integer counts as no version at all.
    const auto version = defaults.integer(versionKey);
    if (version == currentVersion)
        return;
    if (!version || *version <= 0) {
        defaults.set(versionKey, 1);
        upgradeFrom1(defaults);
        upgradeFrom2(defaults);
    } else if (*version == 1) {
        upgradeFrom1(defaults);
        upgradeFrom2(defaults);
    } else if (*version == 2) {
        upgradeFrom2(defaults);
    }
    const auto after = defaults.integer(versionKey);
    if (!after || *after < currentVersion)
        defaults.set(versionKey, currentVersion);
}

}  // namespace SchemaMigrations
