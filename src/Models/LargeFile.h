#pragma once

#include "Models/Enums.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <nlohmann/json_fwd.hpp>

// One large file, identified by `id` (the file's path).
struct LargeFile {
    QString id;
    QString name;
    LargeFileKind kind = LargeFileKind::file;
    qint64 sizeBytes = 0;
    QDateTime modified;  // content modification date
    QUrl path;
    QString folder;  // the folder that holds it, as shown to the user

    bool operator==(const LargeFile&) const = default;
};

void to_json(nlohmann::json& j, const LargeFile& file);
void from_json(const nlohmann::json& j, LargeFile& file);
