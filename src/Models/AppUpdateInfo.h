#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// The store's answer for an installed application: the version on offer and the store's id of
// the application (to open its page).
struct AppUpdateInfo {
    QString latestVersion;
    qint64 trackID = 0;

    bool operator==(const AppUpdateInfo&) const = default;

    // Whether `candidate` is strictly newer than `reference`: each text is read as its runs of
    // digits, compared run by run, a missing run counting 0.
    static bool isNewer(const QString& candidate, const QString& reference);
};

void to_json(nlohmann::json& j, const AppUpdateInfo& info);
void from_json(const nlohmann::json& j, AppUpdateInfo& info);
