#include "Models/StorageSummary.h"
#include "Models/Json.h"

void to_json(nlohmann::json& j, const StorageSummary& value)
{
    j = nlohmann::json{
        {"totalBytes", value.totalBytes},       {"usedBytes", value.usedBytes},
        {"cleanableBytes", value.cleanableBytes}, {"systemBytes", value.systemBytes},
        {"appsBytes", value.appsBytes},         {"mediaBytes", value.mediaBytes},
        {"documentsBytes", value.documentsBytes},
    };
}

void from_json(const nlohmann::json& j, StorageSummary& value)
{
    value = StorageSummary{
        Json::member<qint64>(j, "totalBytes"),  Json::member<qint64>(j, "usedBytes"),  Json::member<qint64>(j, "cleanableBytes"),
        Json::member<qint64>(j, "systemBytes"), Json::member<qint64>(j, "appsBytes"),  Json::member<qint64>(j, "mediaBytes"),
        Json::member<qint64>(j, "documentsBytes"),
    };
}
