/*
 * Turns the assistant settings into JSON text and back, and keeps that text in the standard
 * defaults. save() writes through to_json and load() reads through from_json, so the two must
 * agree on member names and on the flat layout of the maps. When there is no text, or it does not
 * parse or decode, load() hands out empty() instead of a partly filled value.
 */
#include "Services/AI/AIPreferences.h"

#include "Platform/Defaults.h"

namespace {

const QString kKey = QStringLiteral("tk:aiPrefs");

nlohmann::json flatten(const std::map<AIProviderID, QString>& map)
{
    // Starts as an array so that an empty map is stored as [], which unflatten accepts; a
    // default-constructed json would be null and be refused there.
    auto array = nlohmann::json::array();
    for (const auto& [provider, value] : map) {
        array.push_back(provider);
        array.push_back(value);
    }
    return array;
}

// An even-length array alternating provider raw values and strings; a later pair wins.
std::map<AIProviderID, QString> unflatten(const nlohmann::json& array)
{
    // The even length is what keeps array[i + 1] below inside the array on the last round.
    if (!array.is_array() || array.size() % 2 != 0)
        throw Json::DecodeError("not a flat provider map");
    std::map<AIProviderID, QString> map;
    for (size_t i = 0; i < array.size(); i += 2) {
        if (!array[i + 1].is_string())
            throw Json::DecodeError("not a string value");
        map[array[i].get<AIProviderID>()] = array[i + 1].get<QString>();
    }
    return map;
}

}  // namespace

void to_json(nlohmann::json& j, const AIPreferences& prefs)
{
    j = nlohmann::json::object();
    Json::putOptional(j, "providerID", prefs.providerID);
    j["models"] = flatten(prefs.models);
    j["baseURLs"] = flatten(prefs.baseURLs);
    j["enabled"] = prefs.enabled;
}

void from_json(const nlohmann::json& j, AIPreferences& prefs)
{
    // "enabled", "models" and "baseURLs" must be present, since at() throws on a missing member;
    // only "providerID" may be absent.
    if (!j.is_object() || !j.at("enabled").is_boolean())
        throw Json::DecodeError("not assistant preferences");
    prefs.providerID = Json::optionalMember<AIProviderID>(j, "providerID");
    prefs.models = unflatten(j.at("models"));
    prefs.baseURLs = unflatten(j.at("baseURLs"));
    prefs.enabled = j.at("enabled").get<bool>();
}

const AIPreferences& AIPreferences::empty()
{
    static const AIPreferences value;
    return value;
}

AIPreferences AIPreferences::load()
{
    const auto text = Defaults::standard()->string(kKey);
    if (!text)
        return empty();
    const auto json = Json::parse(text->toUtf8());
    if (!json)
        return empty();
    return Json::decode<AIPreferences>(*json).value_or(empty());
}

void AIPreferences::save() const
{
    // When dump() yields no text, the value stored earlier stays untouched.
    if (const auto text = Json::dump(nlohmann::json(*this)))
        Defaults::standard()->set(kKey, QString::fromStdString(*text));
}
