#pragma once

#include <QString>
#include <QUrl>
#include <nlohmann/json_fwd.hpp>

// One regenerable folder of a project (dependencies, build output, caches), identified by `id`
// (the folder's path).
struct DevCleanable {
    QString id;
    QUrl path;
    QString name;
    qint64 sizeBytes = 0;
    qint64 itemCount = 0;  // files counted in it

    bool operator==(const DevCleanable&) const = default;
};

void to_json(nlohmann::json& j, const DevCleanable& cleanable);
void from_json(const nlohmann::json& j, DevCleanable& cleanable);
