#pragma once

#include "Services/AI/AIProviderID.h"

#include <QString>
#include <map>
#include <optional>

// The user's assistant settings, kept under "tk:aiPrefs" in the standard defaults as JSON text.
// The two maps are stored as flat arrays (provider, value, provider, value, …).
struct AIPreferences {
    std::optional<AIProviderID> providerID;
    std::map<AIProviderID, QString> models;
    std::map<AIProviderID, QString> baseURLs;
    bool enabled = true;

    bool operator==(const AIPreferences&) const = default;

    // No provider, no entries, switched on: what an absent or unreadable value gives.
    static const AIPreferences& empty();
    static AIPreferences load();
    void save() const;
};

void to_json(nlohmann::json& j, const AIPreferences& prefs);
void from_json(const nlohmann::json& j, AIPreferences& prefs);
