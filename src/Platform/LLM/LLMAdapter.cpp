/*
 * Builds the values that tell a step where to send, which wire to speak and how to present the
 * key, and decides which addresses are acceptable. Providers that differ only by address go
 * through compatible() and keep the defaults of Adapter: the OpenAI chat wire and a Bearer key in
 * the Authorization header. The others start from the same value and overwrite just the fields in
 * which they differ. Building an adapter checks nothing; Step applies isAllowedBaseURL to the
 * finished request URL before it posts.
 */
#include "Platform/LLM/LLMAdapter.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace LLM {

namespace {

Adapter compatible(const char* name, const char* baseURL, const QString& apiKey)
{
    return openAICompatible(QString::fromUtf8(name), QUrl(QString::fromUtf8(baseURL)), apiKey);
}

}  // namespace

Adapter openAICompatible(const QString& name, const QUrl& baseURL, const QString& apiKey)
{
    Adapter adapter;
    adapter.name = name;
    adapter.baseURL = baseURL;
    adapter.apiKey = apiKey;
    return adapter;
}

Adapter openAI(const QString& apiKey) { return compatible("openai", "https://api.openai.com/v1", apiKey); }
Adapter xai(const QString& apiKey) { return compatible("xai", "https://api.x.ai/v1", apiKey); }
Adapter groq(const QString& apiKey) { return compatible("groq", "https://api.groq.com/openai/v1", apiKey); }
Adapter mistral(const QString& apiKey) { return compatible("mistral", "https://api.mistral.ai/v1", apiKey); }
Adapter deepseek(const QString& apiKey) { return compatible("deepseek", "https://api.deepseek.com/v1", apiKey); }
Adapter perplexity(const QString& apiKey) { return compatible("perplexity", "https://api.perplexity.ai", apiKey); }
Adapter together(const QString& apiKey) { return compatible("together", "https://api.together.xyz/v1", apiKey); }
Adapter fireworks(const QString& apiKey) { return compatible("fireworks", "https://api.fireworks.ai/inference/v1", apiKey); }
Adapter cerebras(const QString& apiKey) { return compatible("cerebras", "https://api.cerebras.ai/v1", apiKey); }
Adapter baseten(const QString& apiKey) { return compatible("baseten", "https://inference.baseten.co/v1", apiKey); }
Adapter deepinfra(const QString& apiKey) { return compatible("deepinfra", "https://api.deepinfra.com/v1/openai", apiKey); }
Adapter vercel(const QString& apiKey) { return compatible("vercel", "https://ai-gateway.vercel.sh/v1", apiKey); }

Adapter anthropic(const QString& apiKey)
{
    Adapter adapter = compatible("anthropic", "https://api.anthropic.com/v1", apiKey);
    adapter.wire = WireKind::anthropicMessages;
    adapter.keyHeader = "x-api-key";
    // Step joins prefix and key as they are, so the default "Bearer " has to be cleared for a
    // header that carries the bare key.
    adapter.keyPrefix = {};
    adapter.headers = {{"anthropic-version", "2023-06-01"}};
    return adapter;
}

Adapter google(const QString& apiKey)
{
    Adapter adapter = compatible("google", "https://generativelanguage.googleapis.com/v1beta", apiKey);
    adapter.wire = WireKind::gemini;
    adapter.keyHeader = "x-goog-api-key";
    adapter.keyPrefix = {};
    return adapter;
}

Adapter cohere(const QString& apiKey)
{
    // Only the wire differs here; the key still goes out as a Bearer token.
    Adapter adapter = compatible("cohere", "https://api.cohere.com/v2", apiKey);
    adapter.wire = WireKind::cohereChat;
    return adapter;
}

Adapter azure(const QString& resourceName, const QString& apiKey)
{
    // The name becomes the first label of the host, so it must satisfy isDnsLabel before it gets
    // here: a dot or slash in it would change which host receives the key.
    Adapter adapter = openAICompatible(QStringLiteral("azure"),
        QUrl(QStringLiteral("https://%1.openai.azure.com/openai/v1").arg(resourceName)), apiKey);
    adapter.keyHeader = "api-key";
    adapter.keyPrefix = {};
    // The item belongs in `query`, not in the base URL, because endpoint() replaces the URL's own
    // query with this one.
    adapter.query.addQueryItem(QStringLiteral("api-version"), QStringLiteral("v1"));
    return adapter;
}

bool isDnsLabel(const QString& text)
{
    // First and last character plus up to 61 between them give the limit of 63, and the optional
    // group lets a single character pass. `\z` is used because `$` would also accept a trailing
    // newline.
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?\\z"));
    return label.match(text).hasMatch();
}

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool isAllowedBaseURL(const QUrl& url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopbackHost(url.host()));
}

}  // namespace LLM
