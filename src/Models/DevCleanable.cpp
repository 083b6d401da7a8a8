/*
 * Codes one regenerable folder to and from JSON, with the same keys both ways.
 */
#include "Models/DevCleanable.h"

#include "Models/Json.h"

void to_json(nlohmann::json& j, const DevCleanable& cleanable)
{
    j = {
        {"id", cleanable.id},
        {"path", cleanable.path},
        {"name", cleanable.name},
        {"sizeBytes", cleanable.sizeBytes},
        {"itemCount", cleanable.itemCount},
    };
}

void from_json(const nlohmann::json& j, DevCleanable& cleanable)
{
    // Every key is required; a missing or mistyped one throws and leaves the fields after it
    // untouched.
    cleanable.id = Json::member<QString>(j, "id");
    cleanable.path = Json::member<QUrl>(j, "path");
    cleanable.name = Json::member<QString>(j, "name");
    cleanable.sizeBytes = Json::member<qint64>(j, "sizeBytes");
    cleanable.itemCount = Json::member<qint64>(j, "itemCount");
}
