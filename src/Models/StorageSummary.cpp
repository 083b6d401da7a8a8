#include "Models/StorageSummary.h"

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
        j.at("totalBytes").get<qint64>(),  j.at("usedBytes").get<qint64>(),  j.at("cleanableBytes").get<qint64>(),
        j.at("systemBytes").get<qint64>(), j.at("appsBytes").get<qint64>(),  j.at("mediaBytes").get<qint64>(),
        j.at("documentsBytes").get<qint64>(),
    };
}
