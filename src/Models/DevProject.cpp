/*
 * Codes a software project, with its nested list of folders, to and from JSON; every key is
 * required on reading.
 */
#include "Models/DevProject.h"

#include "Models/Json.h"

void to_json(nlohmann::json& j, const DevProject& project)
{
    j = {
        {"id", project.id},
        {"path", project.path},
        {"name", project.name},
        {"stack", project.stack},
        {"cleanables", project.cleanables},
        {"totalCleanableBytes", project.totalCleanableBytes},
        {"lastModified", project.lastModified},
    };
}

void from_json(const nlohmann::json& j, DevProject& project)
{
    project.id = Json::member<QString>(j, "id");
    project.path = Json::member<QUrl>(j, "path");
    project.name = Json::member<QString>(j, "name");
    project.stack = Json::member<DevStack>(j, "stack");
    // Each element goes through DevCleanable's own from_json, so one bad folder fails the whole
    // project.
    project.cleanables = Json::member<QList<DevCleanable>>(j, "cleanables");
    // Taken as stored, not summed again from the folders just read.
    project.totalCleanableBytes = Json::member<qint64>(j, "totalCleanableBytes");
    project.lastModified = Json::member<QDateTime>(j, "lastModified");
}
