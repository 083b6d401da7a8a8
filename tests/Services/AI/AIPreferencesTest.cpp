/*
 * Checks how the assistant's preferences are kept as one JSON text in the defaults, and how
 * AIService writes them and signals changes. A map by provider is stored as a flat array in which
 * each provider is followed by its value. Text that cannot be read in full gives the empty
 * preferences, never a part of what it held. A TempHome is made before the defaults are touched,
 * so each check starts with nothing stored.
 */
#include "Platform/Defaults.h"
#include "Services/AI/AIPreferences.h"
#include "Services/AI/AIService.h"
#include "Support/TempHome.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Has to be the key AIPreferences itself uses, since the tests write and read the stored text
// behind its back.
const QString kKey = QStringLiteral("tk:aiPrefs");

// Differs from the empty preferences in all four fields, so a field lost on the way to the store
// or back shows up in a comparison.
AIPreferences sample()
{
    AIPreferences prefs;
    prefs.providerID = AIProviderID::ollama;
    prefs.models = {{AIProviderID::ollama, QStringLiteral("llama3.2")}, {AIProviderID::openai, QStringLiteral("o3")}};
    prefs.baseURLs = {{AIProviderID::azure, QStringLiteral("my-resource")}};
    prefs.enabled = false;
    return prefs;
}

}  // namespace

TEST(AIPreferences, UnreadableStoredValuesGiveTheEmptyPreferences)
{
    const std::vector<nlohmann::json> stored{
        R"({"models": {"ollama": "llama3.2"}, "baseURLs": [], "enabled": true})",  // a map as an object
        R"({"models": ["ollama"], "baseURLs": [], "enabled": true})",              // odd length
        R"({"models": ["nobody", "x"], "baseURLs": [], "enabled": true})",         // unknown provider
        R"({"models": ["ollama", 3], "baseURLs": [], "enabled": true})",           // not a string
        R"({"providerID": "nobody", "models": [], "baseURLs": [], "enabled": true})",
        R"({"models": [], "enabled": false})",                                     // baseURLs missing
        R"({"models": [], "baseURLs": [], "enabled": "no"})",
        R"([1, 2])",
        "not json",
        true,  // not text at all
    };
    // A new home for each value keeps one entry from being read in place of the next.
    for (const auto& value : stored) {
        TempHome home;
        // The texts are stored as strings, which load has to parse itself. Only the last entry, a
        // bare true, is stored as a JSON value of another type.
        if (value.is_string())
            Defaults::standard()->set(kKey, QString::fromStdString(value.get<std::string>()));
        else
            Defaults::standard()->set(kKey, value);
        EXPECT_EQ(AIPreferences::load(), AIPreferences::empty()) << value.dump();
    }
}

TEST(AIPreferences, ReadsWhatItSavesAndToleratesMissingProvider)
{
    TempHome home;
    EXPECT_EQ(AIPreferences::load(), AIPreferences::empty());
    EXPECT_TRUE(AIPreferences::empty().enabled);

    sample().save();
    EXPECT_EQ(AIPreferences::load(), sample());

    // Neither the absent providerID nor the unknown extra key makes the text unreadable.
    Defaults::standard()->set(kKey, QStringLiteral(R"({"enabled": false, "baseURLs": [], "models": ["groq", "a", "groq", "b"], "extra": 1})"));
    AIPreferences expected;
    expected.models = {{AIProviderID::groq, QStringLiteral("b")}};  // the later pair wins
    expected.enabled = false;
    EXPECT_EQ(AIPreferences::load(), expected);
}

TEST(AIPreferences, EmptyPreferencesSaveWithoutProvider)
{
    TempHome home;
    AIPreferences::empty().save();
    // Compared as parsed JSON, so spacing and key order are free, but a providerID written as null
    // would fail.
    EXPECT_EQ(Json::parse(Defaults::standard()->string(kKey)->toUtf8()),
              nlohmann::json::parse(R"({"models": [], "baseURLs": [], "enabled": true})"));
}

TEST(AIService, SavesEveryAssignmentAndNotifiesOnlyChanges)
{
    TempHome home;
    AIService service(AIPreferences::empty(), {});
    QSignalSpy changed(&service, &AIService::prefsChanged);

    service.setPrefs(AIPreferences::empty());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(Defaults::standard()->string(kKey));  // written although equal

    service.setPrefs(sample());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(AIPreferences::load(), sample());

    // A change in place saves too, and notifies only when something changed.
    Defaults::standard()->remove(kKey);
    // The sample already has this model, so nothing changes and no signal comes. The key was
    // removed just before, so what load finds can only have been written by this call.
    service.modifyPrefs([](AIPreferences& prefs) { prefs.models[AIProviderID::ollama] = QStringLiteral("llama3.2"); });
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(AIPreferences::load(), sample());
    service.modifyPrefs([](AIPreferences& prefs) { prefs.models[AIProviderID::groq] = QStringLiteral("x"); });
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(service.prefs().models.at(AIProviderID::groq), QStringLiteral("x"));
    service.setPrefs(sample());
    EXPECT_EQ(changed.count(), 3);

    Defaults::standard()->remove(kKey);
    // The sample was in force, so going back to empty is a change and brings the fourth signal.
    service.resetPrefs();
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(service.prefs(), AIPreferences::empty());
    EXPECT_FALSE(Defaults::standard()->value(kKey));  // nothing written back
}
