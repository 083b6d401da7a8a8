#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <utility>
#include <vector>

namespace LLM {

// The four wire protocols that the adapters speak.
enum class WireKind { openAIChat, anthropicMessages, gemini, cohereChat };

// One provider's adapter: where it sends, how it presents the key, which wire it speaks.
// The key goes into a header only, never into the URL.
struct Adapter {
    WireKind wire = WireKind::openAIChat;
    QString name;
    QUrl baseURL;
    QString apiKey;  // empty: no key header at all
    QByteArray keyHeader = "Authorization";
    QByteArray keyPrefix = "Bearer ";
    std::vector<std::pair<QByteArray, QByteArray>> headers;  // fixed headers of the protocol
    QUrlQuery query;  // fixed query items (never the key)

    bool operator==(const Adapter&) const = default;
};

// A language model: an adapter and a model identifier.
struct Model {
    Adapter adapter;
    QString id;

    bool operator==(const Model&) const = default;
};

Adapter openAICompatible(const QString& name, const QUrl& baseURL, const QString& apiKey);
Adapter openAI(const QString& apiKey);
Adapter anthropic(const QString& apiKey);
Adapter google(const QString& apiKey);
Adapter xai(const QString& apiKey);
Adapter groq(const QString& apiKey);
Adapter mistral(const QString& apiKey);
Adapter deepseek(const QString& apiKey);
Adapter perplexity(const QString& apiKey);
Adapter cohere(const QString& apiKey);
Adapter together(const QString& apiKey);
Adapter fireworks(const QString& apiKey);
Adapter cerebras(const QString& apiKey);
Adapter baseten(const QString& apiKey);
Adapter deepinfra(const QString& apiKey);
// Azure OpenAI by resource name; the name must be a DNS label (see isDnsLabel).
Adapter azure(const QString& resourceName, const QString& apiKey);
Adapter vercel(const QString& apiKey);

// ---- What may be sent where ----
// A single DNS label: letters, digits and inner hyphens, 1 to 63 characters.
bool isDnsLabel(const QString& text);
bool isLoopbackHost(const QString& host);
// An absolute http(s) URL with a host, HTTPS unless the host is the loopback interface.
bool isAllowedBaseURL(const QUrl& url);

}  // namespace LLM
