/*
 * Reads and writes an activity entry as JSON, and hashes the same fields that its equality
 * compares.
 */
#include "Models/ActivityEvent.h"

void to_json(nlohmann::json& j, const ActivityEvent& event)
{
    j = nlohmann::json{
        {"id", event.id},
        {"title", event.title},
        {"subtitle", event.subtitle},
        {"icon", event.icon},
        {"date", event.date},
    };
    // The key is left out when nothing was counted, and reading takes a missing key as empty.
    Json::putOptional(j, "bytesFreed", event.bytesFreed);
}

void from_json(const nlohmann::json& j, ActivityEvent& event)
{
    event.id = j.at("id").get<QString>();
    event.title = j.at("title").get<QString>();
    event.subtitle = j.at("subtitle").get<QString>();
    event.icon = j.at("icon").get<TkIcon>();
    event.date = j.at("date").get<QDateTime>();
    event.bytesFreed = Json::optionalMember<qint64>(j, "bytesFreed");
}

size_t qHash(const ActivityEvent& event, size_t seed) noexcept
{
    // Hashing the flag too lets an absent count and a counted 0 differ, as they do under equality.
    const bool hasBytes = event.bytesFreed.has_value();
    return qHashMulti(seed, event.id, event.title, event.subtitle, rawValue(event.icon), event.date, hasBytes,
                      event.bytesFreed.value_or(0));
}
