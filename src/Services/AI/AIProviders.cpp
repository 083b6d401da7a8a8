/*
 * Answers questions about a provider from one constant table and a few predicates. The text
 * functions go through entry(), which uses the enumerator's value as the index, and convert the C
 * strings to Qt strings. isLocal() is the base of needsBaseURL() and needsAPIKey(), and AIService
 * asks those two what must be present before it builds a model.
 */
#include "Services/AI/AIProviders.h"

#include "Models/L10n.h"

#include <array>

namespace {

// The pointers refer to string literals, which live as long as the program, so an entry owns no
// text. An empty defaultModel comes with an empty suggested list, but not the other way round: LM
// Studio has a default and no suggestions.
struct Entry {
    const char* displayName;
    const char* defaultModel;
    std::vector<const char*> suggested;
    const char* symbol;
    const char* keyHint;
};

// In the order of AIProviderID.
const std::array<Entry, 20>& table()
{
    // Built once, on the first call. The outer braces belong to std::array and the inner ones to
    // the array inside it. The size is fixed at 20: one entry too many does not compile, but one
    // too few does and leaves null pointers in the last slot, so a new provider needs a new size
    // and an entry at its own position.
    static const std::array<Entry, 20> entries{{
        {"OpenAI", "gpt-4o", {"gpt-4o", "gpt-4o-mini", "gpt-4.1", "gpt-4.1-mini", "o1", "o1-mini", "o3", "o3-mini"},
         "circle.hexagongrid", "platform.openai.com/api-keys"},
        {"Anthropic", "claude-sonnet-4-6",
         {"claude-opus-4-7", "claude-sonnet-4-6", "claude-haiku-4-5", "claude-3-5-sonnet-latest", "claude-3-5-haiku-latest"},
         "a.circle", "console.anthropic.com/settings/keys"},
        {"Google Gemini", "gemini-2.0-flash", {"gemini-2.0-flash", "gemini-2.0-flash-exp", "gemini-1.5-pro", "gemini-1.5-flash"},
         "g.circle", "aistudio.google.com/app/apikey"},
        {"xAI (Grok)", "grok-2-latest", {"grok-2-latest", "grok-2-vision-latest", "grok-beta"}, "xmark.circle", "console.x.ai"},
        {"Groq", "llama-3.3-70b-versatile",
         {"llama-3.3-70b-versatile", "llama-3.1-8b-instant", "mixtral-8x7b-32768", "gemma2-9b-it"}, "bolt.circle",
         "console.groq.com/keys"},
        {"Mistral", "mistral-large-latest",
         {"mistral-large-latest", "mistral-medium-latest", "mistral-small-latest", "codestral-latest"}, "wind",
         "console.mistral.ai/api-keys"},
        {"DeepSeek", "deepseek-chat", {"deepseek-chat", "deepseek-reasoner"}, "wave.3.right", "platform.deepseek.com/api_keys"},
        {"Perplexity", "sonar", {"sonar", "sonar-pro", "sonar-reasoning"}, "questionmark.circle",
         "www.perplexity.ai/settings/api"},
        {"Cohere", "command-r-plus", {"command-r-plus", "command-r", "command-a-03-2025"}, "c.circle",
         "dashboard.cohere.com/api-keys"},
        {"Together AI", "meta-llama/Llama-3.3-70B-Instruct-Turbo",
         {"meta-llama/Llama-3.3-70B-Instruct-Turbo", "meta-llama/Meta-Llama-3.1-405B-Instruct-Turbo",
          "Qwen/Qwen2.5-72B-Instruct-Turbo"},
         "person.2.circle", "api.together.ai/settings/api-keys"},
        {"Fireworks", "accounts/fireworks/models/llama-v3p3-70b-instruct",
         {"accounts/fireworks/models/llama-v3p3-70b-instruct", "accounts/fireworks/models/deepseek-v3",
          "accounts/fireworks/models/qwen2p5-72b-instruct"},
         "flame", "fireworks.ai/account/api-keys"},
        {"Cerebras", "llama-3.3-70b", {"llama-3.3-70b", "llama-3.1-8b", "llama-3.1-70b"}, "brain", "cloud.cerebras.ai"},
        {"Baseten", "", {}, "square.stack.3d.up", "app.baseten.co/settings/api_keys"},
        {"DeepInfra", "meta-llama/Meta-Llama-3.1-70B-Instruct",
         {"meta-llama/Meta-Llama-3.1-70B-Instruct", "meta-llama/Meta-Llama-3.1-8B-Instruct", "Qwen/Qwen2.5-72B-Instruct"},
         "cpu", "deepinfra.com/dash/api_keys"},
        {"Azure OpenAI", "", {}, "cloud", "portal.azure.com — deploy an OpenAI resource"},
        {"Vercel AI Gateway", "openai/gpt-4o", {"openai/gpt-4o", "anthropic/claude-sonnet-4-6", "google/gemini-2.0-flash"},
         "triangle", "vercel.com/dashboard/ai-gateway/api-keys"},
        {"OpenRouter", "openai/gpt-4o",
         {"openai/gpt-4o", "anthropic/claude-3.5-sonnet", "meta-llama/llama-3.3-70b-instruct", "google/gemini-2.0-flash-exp:free"},
         "arrow.triangle.branch", "openrouter.ai/keys"},
        {"Ollama (local)", "llama3.2", {"llama3.2", "llama3.3", "qwen2.5", "mistral", "phi3"}, "desktopcomputer",
         "No key needed — start Ollama and pull a model."},
        {"LM Studio (local)", "local-model", {}, "laptopcomputer", "No key needed — start LM Studio's local server."},
        {"Custom (OpenAI-compatible)", "", {}, "slider.horizontal.3", "Any OpenAI-compatible endpoint."},
    }};
    return entries;
}

const Entry& entry(AIProviderID provider)
{
    // Enumerators count from 0, so groq has the value 4 and gets the fifth entry, and custom, at
    // 19, gets the last. The index is not checked, so the value must be a declared enumerator.
    return table()[static_cast<size_t>(provider)];
}

}  // namespace

namespace AIProviders {

const std::vector<AIProviderID>& all()
{
    // Built on the first call and kept, so the returned reference stays valid for the rest of the
    // program.
    static const std::vector<AIProviderID> cases = allCases<AIProviderID>();
    return cases;
}

QString displayName(AIProviderID provider) { return QString::fromUtf8(entry(provider).displayName); }
// An empty result makes AIService::makeModel() throw missingModel unless the settings name a
// model.
QString defaultModel(AIProviderID provider) { return QString::fromUtf8(entry(provider).defaultModel); }
QString symbol(AIProviderID provider) { return QString::fromUtf8(entry(provider).symbol); }

// Makes a new list on each call, in table order; it is empty for Baseten, Azure, LM Studio and
// custom.
QStringList suggestedModels(AIProviderID provider)
{
    QStringList models;
    for (const char* model : entry(provider).suggested)
        models.append(QString::fromUtf8(model));
    return models;
}

QString keyHint(AIProviderID provider)
{
    // The addresses have no catalogue entries and come back as they are.
    return L10n::tr(entry(provider).keyHint);
}

// A further local server added here would at once need a base URL and no key, but defaultBaseURL()
// names its providers itself and would return an empty string for it.
bool isLocal(AIProviderID provider)
{
    return provider == AIProviderID::ollama || provider == AIProviderID::lmstudio;
}

// azure and custom need a value from the user. The local servers count too, but defaultBaseURL()
// fills in for them when nothing is stored.
bool needsBaseURL(AIProviderID provider)
{
    return provider == AIProviderID::azure || provider == AIProviderID::custom || isLocal(provider);
}

// True for custom as well, so an endpoint of the user's own also needs a stored key before a model
// can be built.
bool needsAPIKey(AIProviderID provider) { return !isLocal(provider); }

// A fallback only: AIService::baseURL() asks for it when the settings hold no value or an empty
// one.
QString defaultBaseURL(AIProviderID provider)
{
    if (provider == AIProviderID::ollama)
        return QStringLiteral("http://127.0.0.1:11434/v1");
    if (provider == AIProviderID::lmstudio)
        return QStringLiteral("http://127.0.0.1:1234/v1");
    return {};
}

// For anthropic this is "apiKey.anthropic". A changed raw value would look for the key under
// another account and miss the one already stored.
QString keyAccount(AIProviderID provider) { return QStringLiteral("apiKey.") + rawValue(provider); }

}  // namespace AIProviders
