/*
 * Pins the fixed facts about the AI providers against a table: order, stored names, models,
 * symbols and key accounts. Further tests check that stored names convert back only on an exact
 * match, which providers need a key or a base URL, and how the key hints are worded. The last one
 * looks up the assistant's messages in each language. Much of this is stored or shown to users, so
 * a changed value here reaches saved preferences, key lookups or translations.
 */
#include "Services/AI/AIPreferences.h"
#include "Models/L10n.h"
#include "Models/SupportedLanguage.h"
#include "Services/AI/AIProviders.h"

#include <gtest/gtest.h>

using P = AIProviderID;

namespace {

// One provider's expected facts. A null firstSuggestion goes with a suggestion count of 0 and
// turns off the checks on the list's content.
struct Row {
    P provider;
    const char* raw;
    const char* displayName;
    const char* defaultModel;
    qsizetype suggestions;
    const char* firstSuggestion;
    const char* symbol;
};

}  // namespace

TEST(AIProviders, TheTwentyProvidersInOrderWithTheirFacts)
{
    // The position of a row counts too, since it is compared with the entry at the same index in
    // AIProviders::all(). A new provider needs its row at the matching place.
    const std::vector<Row> rows{
        {P::openai, "openai", "OpenAI", "gpt-4o", 8, "gpt-4o", "circle.hexagongrid"},
        {P::anthropic, "anthropic", "Anthropic", "claude-sonnet-4-6", 5, "claude-opus-4-7", "a.circle"},
        {P::google, "google", "Google Gemini", "gemini-2.0-flash", 4, "gemini-2.0-flash", "g.circle"},
        {P::xai, "xai", "xAI (Grok)", "grok-2-latest", 3, "grok-2-latest", "xmark.circle"},
        {P::groq, "groq", "Groq", "llama-3.3-70b-versatile", 4, "llama-3.3-70b-versatile", "bolt.circle"},
        {P::mistral, "mistral", "Mistral", "mistral-large-latest", 4, "mistral-large-latest", "wind"},
        {P::deepseek, "deepseek", "DeepSeek", "deepseek-chat", 2, "deepseek-chat", "wave.3.right"},
        {P::perplexity, "perplexity", "Perplexity", "sonar", 3, "sonar", "questionmark.circle"},
        {P::cohere, "cohere", "Cohere", "command-r-plus", 3, "command-r-plus", "c.circle"},
        {P::together, "together", "Together AI", "meta-llama/Llama-3.3-70B-Instruct-Turbo", 3,
         "meta-llama/Llama-3.3-70B-Instruct-Turbo", "person.2.circle"},
        {P::fireworks, "fireworks", "Fireworks", "accounts/fireworks/models/llama-v3p3-70b-instruct", 3,
         "accounts/fireworks/models/llama-v3p3-70b-instruct", "flame"},
        {P::cerebras, "cerebras", "Cerebras", "llama-3.3-70b", 3, "llama-3.3-70b", "brain"},
        {P::baseten, "baseten", "Baseten", "", 0, nullptr, "square.stack.3d.up"},
        {P::deepinfra, "deepinfra", "DeepInfra", "meta-llama/Meta-Llama-3.1-70B-Instruct", 3,
         "meta-llama/Meta-Llama-3.1-70B-Instruct", "cpu"},
        {P::azure, "azure", "Azure OpenAI", "", 0, nullptr, "cloud"},
        {P::vercel, "vercel", "Vercel AI Gateway", "openai/gpt-4o", 3, "openai/gpt-4o", "triangle"},
        {P::openrouter, "openrouter", "OpenRouter", "openai/gpt-4o", 4, "openai/gpt-4o", "arrow.triangle.branch"},
        {P::ollama, "ollama", "Ollama (local)", "llama3.2", 5, "llama3.2", "desktopcomputer"},
        {P::lmstudio, "lmstudio", "LM Studio (local)", "local-model", 0, nullptr, "laptopcomputer"},
        {P::custom, "custom", "Custom (OpenAI-compatible)", "", 0, nullptr, "slider.horizontal.3"},
    };
    // Stops the test when the counts differ, because the loop below indexes both lists with the
    // same i.
    ASSERT_EQ(AIProviders::all().size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // Adds the provider's stored name to every failure in this round, as the checks themselves
        // would not say which row they belong to.
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(AIProviders::all()[i], row.provider);
        EXPECT_EQ(rawValue(row.provider), QLatin1String(row.raw));
        EXPECT_EQ(AIProviders::displayName(row.provider), QString::fromUtf8(row.displayName));
        EXPECT_EQ(AIProviders::defaultModel(row.provider), QString::fromUtf8(row.defaultModel));
        const QStringList suggested = AIProviders::suggestedModels(row.provider);
        EXPECT_EQ(suggested.size(), row.suggestions);
        // The default model has to be among the suggestions but need not lead them: for anthropic
        // it is the second. LM Studio has a default and no suggestions, so this must not be asked
        // of it.
        if (row.firstSuggestion) {
            EXPECT_EQ(suggested.first(), QLatin1String(row.firstSuggestion));
            EXPECT_TRUE(suggested.contains(AIProviders::defaultModel(row.provider)));
        }
        EXPECT_EQ(AIProviders::symbol(row.provider), QLatin1String(row.symbol));
        EXPECT_FALSE(AIProviders::keyHint(row.provider).isEmpty());
        // The account is built from the stored name, apiKey.openai for example. Changing a raw
        // value would therefore also change the name under which its key is looked up.
        EXPECT_EQ(AIProviders::keyAccount(row.provider), QStringLiteral("apiKey.") + QLatin1String(row.raw));
    }
    EXPECT_EQ(AIProviders::suggestedModels(P::anthropic)[1], QStringLiteral("claude-sonnet-4-6"));
}

TEST(AIProviders, RawValuesConvertExactly)
{
    EXPECT_EQ(enumFromRaw<AIProviderID>(QStringLiteral("lmstudio")), P::lmstudio);
    // Capitals, a closing space, an added hyphen and the empty text are all refused; nothing is
    // trimmed or folded to match.
    for (const char* text : {"OpenAI", "", "Ollama", "lm-studio", "lmstudio ", "open-ai"})
        EXPECT_EQ(enumFromRaw<AIProviderID>(QString::fromUtf8(text)), std::nullopt) << text;
    // An unknown name decodes to no value, so a caller has to deal with its absence instead of
    // getting some default provider.
    EXPECT_FALSE(Json::decode<AIProviderID>(nlohmann::json("chatgpt")));
    EXPECT_EQ(Json::decode<AIProviderID>(nlohmann::json("cohere")), P::cohere);
}

TEST(AIProviders, GroupsAndHints)
{
    for (P provider : AIProviders::all()) {
        // The two local servers are the only ones that work without a key, and both need a base
        // URL. Azure and custom need a key and a base URL, and the remaining sixteen only a key.
        const bool local = provider == P::ollama || provider == P::lmstudio;
        EXPECT_EQ(AIProviders::isLocal(provider), local);
        EXPECT_EQ(AIProviders::needsAPIKey(provider), !local);
        EXPECT_EQ(AIProviders::needsBaseURL(provider), local || provider == P::azure || provider == P::custom);
        // An address is written without a scheme.
        EXPECT_FALSE(AIProviders::keyHint(provider).contains(QLatin1String("://")));
    }
    // These hints are also lookup keys for the translations checked below, so a new wording here
    // needs new entries in the catalogues.
    EXPECT_EQ(AIProviders::keyHint(P::ollama), QStringLiteral("No key needed — start Ollama and pull a model."));
    EXPECT_EQ(AIProviders::keyHint(P::lmstudio), QStringLiteral("No key needed — start LM Studio's local server."));
    EXPECT_EQ(AIProviders::keyHint(P::custom), QStringLiteral("Any OpenAI-compatible endpoint."));
    EXPECT_TRUE(AIProviders::keyHint(P::azure).endsWith(QStringLiteral(" — deploy an OpenAI resource")));
    // The hints for these two hold no slash at all, which rules out an address with a path as well
    // as one with a scheme.
    EXPECT_FALSE(AIProviders::keyHint(P::xai).contains(QLatin1Char('/')));
    EXPECT_FALSE(AIProviders::keyHint(P::cerebras).contains(QLatin1Char('/')));
}

// The assistant's own texts have an entry in every catalogue but the English one.
TEST(AIProviders, AssistantTextsAreTranslatedInEveryCatalogue)
{
    // The English text is itself the key of the lookup, so each one must match the catalogue to
    // the letter, with its arrows and placeholders. The hints at the end come from keyHint and
    // follow its wording without a second copy here.
    const QStringList texts{
        QStringLiteral("%@ needs an API key. Add one in Settings → AI."),
        QStringLiteral("%@ needs a base URL. Add one in Settings → AI."),
        QStringLiteral("No model chosen for %@. Pick one in Settings → AI."),
        QStringLiteral("No AI provider selected. Open Settings → AI to pick one."),
        QStringLiteral("%@ needs a base URL that starts with https://, or http:// for a server on this computer. Fix it in Settings → AI."),
        QStringLiteral("%@ needs a resource name of letters, digits and inner hyphens, at most 63 characters. Fix it in Settings → AI."),
        QStringLiteral("The server answered with status %lld."),
        QStringLiteral("The connection closed before the answer was complete."),
        QStringLiteral("The answer from the server could not be read."),
        QStringLiteral("The provider reported an error."),
        QStringLiteral("A key is only sent over HTTPS, or over plain HTTP to this computer."),
        QStringLiteral("The server sent the request on to another address, which was not followed."),
        AIProviders::keyHint(P::ollama),
        AIProviders::keyHint(P::lmstudio),
        AIProviders::keyHint(P::custom),
        AIProviders::keyHint(P::azure),
    };
    for (const SupportedLanguage& language : SupportedLanguage::all()) {
        // In English a text comes out as it went in, which the check for a difference below would
        // take for a missing entry.
        if (language.code == QLatin1String("en"))
            continue;
        for (const QString& text : texts) {
            const QString translated = L10n::tr(text, language.code);
            // A translation equal to its source counts as missing, so a language that would really
            // use the same words fails here too.
            EXPECT_NE(translated, text) << language.code.toStdString() << ": " << text.toStdString();
            // The placeholders are filled in after translation. One lost from a catalogue would
            // leave out the provider's name or the status number, and one too many would have
            // nothing to fill it. Only their number is compared, not their place in the sentence.
            EXPECT_EQ(translated.count(QStringLiteral("%@")), text.count(QStringLiteral("%@")));
            EXPECT_EQ(translated.count(QStringLiteral("%lld")), text.count(QStringLiteral("%lld")));
        }
    }
}
