/*
 * Stores a large file as a JSON object with one key per field and reads it back.
 */
#include "Models/LargeFile.h"

#include "Models/Json.h"

void to_json(nlohmann::json& j, const LargeFile& file)
{
    // Each inner list is a pair that starts with a string, which makes nlohmann build an object
    // instead of an array.
    j = {
        {"id", file.id},
        {"name", file.name},
        {"kind", file.kind},
        {"sizeBytes", file.sizeBytes},
        {"modified", file.modified},
        {"path", file.path},
        {"folder", file.folder},
    };
}

void from_json(const nlohmann::json& j, LargeFile& file)
{
    // Fields are assigned one by one, so a throw midway leaves the earlier ones overwritten.
    file.id = Json::member<QString>(j, "id");
    file.name = Json::member<QString>(j, "name");
    file.kind = Json::member<LargeFileKind>(j, "kind");
    file.sizeBytes = Json::member<qint64>(j, "sizeBytes");
    file.modified = Json::member<QDateTime>(j, "modified");
    file.path = Json::member<QUrl>(j, "path");
    file.folder = Json::member<QString>(j, "folder");
}
