/*
 * Codes an installed application to and from JSON. On reading, every field except lastUsed is
 * required; a missing key or wrong type throws, which Json::decode() turns into an empty result.
 */
#include "Models/AppEntry.h"

#include "Models/Json.h"

void to_json(nlohmann::json& j, const AppEntry& entry)
{
    j = {
        {"id", entry.id},
        {"name", entry.name},
        {"developer", entry.developer},
        {"sizeBytes", entry.sizeBytes},
        {"appBytes", entry.appBytes},
        {"supportBytes", entry.supportBytes},
        {"cacheBytes", entry.cacheBytes},
        {"version", entry.version},
        {"tone", entry.tone},
        {"bundleID", entry.bundleID},
        {"url", entry.url},
    };
    // An application with no last use gets no key at all, rather than a null.
    Json::putOptional(j, "lastUsed", entry.lastUsed);
}

void from_json(const nlohmann::json& j, AppEntry& entry)
{
    // Fields are assigned as they are read, so a throw partway leaves the entry partly filled.
    entry.id = Json::member<QString>(j, "id");
    entry.name = Json::member<QString>(j, "name");
    entry.developer = Json::member<QString>(j, "developer");
    // The total is taken as stored, not added up from the three parts below.
    entry.sizeBytes = Json::member<qint64>(j, "sizeBytes");
    entry.appBytes = Json::member<qint64>(j, "appBytes");
    entry.supportBytes = Json::member<qint64>(j, "supportBytes");
    entry.cacheBytes = Json::member<qint64>(j, "cacheBytes");
    entry.lastUsed = Json::optionalMember<QDateTime>(j, "lastUsed");
    entry.version = Json::member<QString>(j, "version");
    entry.tone = Json::member<Tone>(j, "tone");
    entry.bundleID = Json::member<QString>(j, "bundleID");
    entry.url = Json::member<QUrl>(j, "url");
}
