/*
 * Works out the capacity open to the user and converts the storage summary to and from its cached
 * JSON.
 */
#include "Models/StorageSummary.h"
#include "Models/Json.h"

#include <algorithm>

qint64 userCapacity(const StorageSummary& summary)
{
    // The total is raised to 0 first because std::clamp needs a lower bound no greater than the
    // upper. A total of 100 with 5 reserved gives 95; with 120 reserved it gives 0.
    const qint64 total = std::max<qint64>(summary.totalBytes, 0);
    return total - std::clamp<qint64>(summary.reservedBytes, 0, total);
}

void to_json(nlohmann::json& j, const StorageSummary& value)
{
    j = nlohmann::json{
        {"totalBytes", value.totalBytes},       {"usedBytes", value.usedBytes},
        {"cleanableBytes", value.cleanableBytes}, {"systemBytes", value.systemBytes},
        {"appsBytes", value.appsBytes},         {"mediaBytes", value.mediaBytes},
        {"documentsBytes", value.documentsBytes},
    };
    // Left out when 0, which decoding restores as the default.
    if (value.reservedBytes != 0)
        j["reservedBytes"] = value.reservedBytes;
}

void from_json(const nlohmann::json& j, StorageSummary& value)
{
    // The values are matched to fields by position, so this order must follow the struct's
    // declaration.
    value = StorageSummary{
        Json::member<qint64>(j, "totalBytes"),  Json::member<qint64>(j, "usedBytes"),  Json::member<qint64>(j, "cleanableBytes"),
        Json::member<qint64>(j, "systemBytes"), Json::member<qint64>(j, "appsBytes"),  Json::member<qint64>(j, "mediaBytes"),
        Json::member<qint64>(j, "documentsBytes"),  Json::optionalMember<qint64>(j, "reservedBytes").value_or(0),
    };
}
