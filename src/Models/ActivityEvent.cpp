#include "Models/ActivityEvent.h"

namespace {

// nlohmann reads a float or a boolean as an integer without complaint; a byte count must be one.
std::optional<qint64> strictBytes(const nlohmann::json& j)
{
    const auto it = j.find("bytesFreed");
    if (it == j.end() || it->is_null())
        return std::nullopt;
    if (!it->is_number_integer() || (it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t(INT64_MAX)))
        throw Json::DecodeError("bytesFreed is not a signed 64-bit integer");
    return it->get<qint64>();
}

}  // namespace

void to_json(nlohmann::json& j, const ActivityEvent& event)
{
    j = nlohmann::json{
        {"id", event.id},
        {"title", event.title},
        {"subtitle", event.subtitle},
        {"icon", event.icon},
        {"date", event.date},
    };
    Json::putOptional(j, "bytesFreed", event.bytesFreed);
}

void from_json(const nlohmann::json& j, ActivityEvent& event)
{
    event.id = j.at("id").get<QString>();
    event.title = j.at("title").get<QString>();
    event.subtitle = j.at("subtitle").get<QString>();
    event.icon = j.at("icon").get<TkIcon>();
    event.date = j.at("date").get<QDateTime>();
    event.bytesFreed = strictBytes(j);
}

size_t qHash(const ActivityEvent& event, size_t seed) noexcept
{
    const bool hasBytes = event.bytesFreed.has_value();
    return qHashMulti(seed, event.id, event.title, event.subtitle, rawValue(event.icon), event.date, hasBytes,
                      event.bytesFreed.value_or(0));
}
