/*
 * Holds the assistant settings and turns the chosen provider into running model calls. Changes to
 * the settings pass through assign(), which signals only a real difference. stream() and
 * testConnection() both get their model from makeModel(), which throws at the first missing or
 * unacceptable value; stream() lets that error out, while testConnection() turns it into its
 * result. Both share one network manager, and a new stream cancels the turn before it.
 */
#include "Services/AI/AIService.h"

#include "Platform/LLM/LLMStep.h"
#include "Services/AI/AIProviders.h"

namespace {

LLM::Role role(AIChatMessage::Role role)
{
    switch (role) {
    case AIChatMessage::Role::user:
        return LLM::Role::user;
    case AIChatMessage::Role::assistant:
        return LLM::Role::assistant;
    case AIChatMessage::Role::system:
        return LLM::Role::system;
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // when a new role is not handled.
    return LLM::Role::user;
}

// The fixed endpoint; a stored base URL for openrouter is not used.
const char* const kOpenRouterURL = "https://openrouter.ai/api/v1";

// makeModel() calls this only for providers that need no base URL, so the four cases that break
// out and yield an empty adapter are not reached from there.
LLM::Adapter keyedAdapter(AIProviderID provider, const QString& key)
{
    switch (provider) {
    case AIProviderID::openai: return LLM::openAI(key);
    case AIProviderID::anthropic: return LLM::anthropic(key);
    case AIProviderID::google: return LLM::google(key);
    case AIProviderID::xai: return LLM::xai(key);
    case AIProviderID::groq: return LLM::groq(key);
    case AIProviderID::mistral: return LLM::mistral(key);
    case AIProviderID::deepseek: return LLM::deepseek(key);
    case AIProviderID::perplexity: return LLM::perplexity(key);
    case AIProviderID::cohere: return LLM::cohere(key);
    case AIProviderID::together: return LLM::together(key);
    case AIProviderID::fireworks: return LLM::fireworks(key);
    case AIProviderID::cerebras: return LLM::cerebras(key);
    case AIProviderID::baseten: return LLM::baseten(key);
    case AIProviderID::deepinfra: return LLM::deepinfra(key);
    case AIProviderID::vercel: return LLM::vercel(key);
    case AIProviderID::openrouter:
        return LLM::openAICompatible(rawValue(provider), QUrl(QString::fromLatin1(kOpenRouterURL)), key);
    case AIProviderID::azure:
    case AIProviderID::ollama:
    case AIProviderID::lmstudio:
    case AIProviderID::custom:
        break;  // built from their base-URL values
    }
    return {};
}

}  // namespace

AIService::AIService(AIPreferences prefs, Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_prefs(std::move(prefs))
    , m_deps(std::move(dependencies))
{
}

// Saves even when assign() finds no difference. prefsChanged goes out before the save, so a
// receiver that reads the defaults still finds the old text.
void AIService::setPrefs(const AIPreferences& prefs)
{
    assign(prefs);
    m_prefs.save();
}

void AIService::modifyPrefs(const std::function<void(AIPreferences&)>& change)
{
    // The change is made on a copy, because assign() compares old with new; editing m_prefs in
    // place would make them equal and swallow the signal.
    AIPreferences prefs = m_prefs;
    change(prefs);
    setPrefs(prefs);
}

// Changes the value in memory only; save() is not called, so the stored text stays as it is.
void AIService::resetPrefs()
{
    assign(AIPreferences::empty());
}

void AIService::assign(const AIPreferences& prefs)
{
    if (m_prefs == prefs)
        return;
    m_prefs = prefs;
    Q_EMIT prefsChanged();
}

void AIService::loadKeys()
{
    if (!m_deps.loadKeys)
        return;
    // The service may be gone when the load ends; the QPointer is null by then and the signal is
    // skipped. The loader is copied into the closure, so the background work does not touch the
    // service.
    QPointer<AIService> self(this);
    runAsync(m_deps.executor, {}, [load = m_deps.loadKeys](std::stop_token) { load(); }).then([self] {
        // The settings are the same, but isConfigured() also depends on the keys, so listeners are
        // told to look again.
        if (self)
            Q_EMIT self->prefsChanged();
    });
}

std::optional<QString> AIService::storedKey(AIProviderID provider) const
{
    if (!m_deps.apiKey)
        return std::nullopt;
    return m_deps.apiKey(AIProviders::keyAccount(provider));
}

QString AIService::modelID(AIProviderID provider) const
{
    const auto it = m_prefs.models.find(provider);
    // A stored but empty model counts as none and falls back to the default; baseURL() treats its
    // values the same way.
    return it != m_prefs.models.end() && !it->second.isEmpty() ? it->second : AIProviders::defaultModel(provider);
}

QString AIService::baseURL(AIProviderID provider) const
{
    const auto it = m_prefs.baseURLs.find(provider);
    if (it != m_prefs.baseURLs.end() && !it->second.isEmpty())
        return it->second;
    return AIProviders::defaultBaseURL(provider);
}

// Looks at presence, not form: a malformed base URL or azure resource name is found only by
// makeModel(), so true does not promise that a call can start.
bool AIService::isConfigured() const
{
    if (!m_prefs.enabled || !m_prefs.providerID)
        return false;
    const AIProviderID provider = *m_prefs.providerID;
    if (AIProviders::needsAPIKey(provider) && !storedKey(provider))
        return false;
    if (AIProviders::needsBaseURL(provider) && baseURL(provider).isEmpty())
        return false;
    return !modelID(provider).isEmpty();
}

LLM::Model AIService::makeModel(AIProviderID provider, const QString& modelID) const
{
    using Kind = AIServiceError::Kind;
    // The order of the checks decides which error is reported when several values are missing:
    // model first, then key, then base URL.
    if (modelID.isEmpty())
        throw AIServiceError(Kind::missingModel, provider);
    QString key;
    if (AIProviders::needsAPIKey(provider)) {
        key = storedKey(provider).value_or(QString());
        if (key.isEmpty())
            throw AIServiceError(Kind::missingAPIKey, provider);
    }
    const QString base = baseURL(provider);
    if (!AIProviders::needsBaseURL(provider))
        return {keyedAdapter(provider, key), modelID};
    if (base.isEmpty())
        throw AIServiceError(Kind::missingBaseURL, provider);
    if (provider == AIProviderID::azure) {
        // The value names the resource, which becomes the host the key is sent to.
        if (!LLM::isDnsLabel(base))
            throw AIServiceError(Kind::invalidResourceName, provider);
        return {LLM::azure(base, key), modelID};
    }
    // Strict mode makes malformed text an invalid URL, where the default mode would try to repair
    // it and might end up with another address than the one entered.
    const QUrl url(base, QUrl::StrictMode);
    if (!LLM::isAllowedBaseURL(url))
        throw AIServiceError(Kind::insecureBaseURL, provider);
    // custom, ollama and lmstudio end here; the key is empty for the two local servers.
    return {LLM::openAICompatible(rawValue(provider), url, key), modelID};
}

QNetworkAccessManager* AIService::network()
{
    if (!m_network)
        m_network = LLM::makeNetwork(this);
    return m_network;
}

std::unique_ptr<AIStream> AIService::stream(const QString& system, const QList<AIChatMessage>& messages,
                                            const LLM::ToolSet& tools, AIStream::Handlers handlers)
{
    if (!m_prefs.providerID)
        throw AIServiceError(AIServiceError::Kind::noProviderSelected, std::nullopt);
    const AIProviderID provider = *m_prefs.providerID;
    // makeModel() may throw, and it runs before the old turn is cancelled, so a bad configuration
    // leaves a running answer alone.
    LLM::TextStream::Options options{makeModel(provider, modelID(provider)), system, {}, tools, maxSteps};
    for (const AIChatMessage& message : messages)
        options.messages.append(LLM::Message{role(message.role), message.text, {}, {}});
    if (m_turn)
        m_turn->cancel();
    auto turn = std::make_unique<AIStream>(++m_generation, network(), m_deps.executor, std::move(options), std::move(handlers));
    // The caller owns the stream; the service only remembers it, so that the next call can cancel
    // it.
    m_turn = turn.get();
    return turn;
}

// Resolves to no value on success and to the error's text on failure. Provider and model are taken
// from the arguments, so a choice not yet saved can be tried, while key and base URL come from
// what is stored.
Async<std::optional<QString>> AIService::testConnection(AIProviderID provider, const QString& modelID)
{
    Promise<std::optional<QString>> promise(m_deps.executor);
    LLM::TextStream::Options options;
    try {
        options.model = makeModel(provider, modelID);
    } catch (const AIServiceError& error) {
        promise.resolve(error.description());
        return promise.async();
    }
    options.messages = {LLM::Message{LLM::Role::user, QStringLiteral("Say ok."), {}, {}}};
    // Done at the first piece of text or at the end, whichever comes first.
    auto call = std::make_shared<QPointer<LLM::TextStream>>();
    // The handlers are built before the stream exists, so they share a holder that is filled in
    // afterwards and turns null if the stream is deleted. Only the call that resolves the promise
    // goes on to cancel, so an end reported because of the cancel does nothing more. deleteLater()
    // is used because this runs inside one of the stream's own handlers.
    auto settle = [call, promise](std::optional<QString> result) {
        if (!promise.resolve(std::move(result)) || !*call)
            return;
        (*call)->cancel();
        (*call)->deleteLater();
    };
    LLM::TextStream::Handlers handlers{
        [settle](const LLM::StreamPart& part) {
            if (std::holds_alternative<LLM::TextDelta>(part))
                settle(std::nullopt);
        },
        [settle](const std::optional<LLM::Error>& error) {
            // An end without error counts as success even if no text came.
            settle(error ? std::optional(error->description()) : std::nullopt);
        },
    };
    *call = new LLM::TextStream(network(), m_deps.executor, std::move(options), std::move(handlers), this);
    (*call)->start();
    return promise.async();
}
