#pragma once

#include "Models/DevCleanable.h"
#include "Models/Enums.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <nlohmann/json_fwd.hpp>

// One software project with its regenerable folders, identified by `id` (the folder's path).
struct DevProject {
    QString id;
    QUrl path;
    QString name;
    DevStack stack = DevStack::mixed;
    QList<DevCleanable> cleanables;
    qint64 totalCleanableBytes = 0;  // the sum of the folders' sizes
    QDateTime lastModified;

    bool operator==(const DevProject&) const = default;
};

void to_json(nlohmann::json& j, const DevProject& project);
void from_json(const nlohmann::json& j, DevProject& project);
