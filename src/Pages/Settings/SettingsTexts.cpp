/*
 * Builds settings texts from plain values. The privacy note is derived from assistantIsRemote(),
 * and failure texts pass through two rounds of removal before they are shown.
 */
#include "Pages/Settings/SettingsTexts.h"

#include "Models/L10n.h"
#include "Platform/HttpClient.h"
#include "Platform/LLM/LLMStep.h"

#include <QRegularExpression>

namespace SettingsTexts {

QString trashAgeLabel(qint64 days)
{
    // 14 gives 2 weeks and 30 stays 30 days; 0 divides evenly too, so it takes the weeks form.
    if (days % 7 != 0)
        return L10n::formatPlural("%lld days", days, days);
    return L10n::formatPlural("%lld weeks", days / 7, days / 7);
}

QString thresholdLabel(qint64 gigabytes) { return L10n::format("%lld GB", gigabytes); }

bool assistantIsRemote(const AIPreferences& prefs)
{
    if (!prefs.enabled)
        return false;
    const AIProviderID provider = prefs.providerID.value_or(AIProviderID::openai);
    const auto entry = prefs.baseURLs.find(provider);
    // A filled-in address decides alone, whichever provider is chosen: a local server reached at a
    // non-loopback address counts as remote.
    if (entry != prefs.baseURLs.end() && !entry->second.isEmpty())
        return !HttpClient::isLoopback(QUrl(entry->second));
    // Without an endpoint of their own the two local servers use their loopback defaults.
    return provider != AIProviderID::ollama && provider != AIProviderID::lmstudio;
}

QString assistantPrivacyNote(const AIPreferences& prefs)
{
    return assistantIsRemote(prefs)
             ? L10n::tr("What you send to the assistant's provider leaves your computer; scans, sizes and cleaning stay local.")
             : QString();
}

QString shownFailure(QString text)
{
    // The value ends at the first separator, so "api_key=abc&x=1" becomes "api_key=[removed]&x=1";
    // the name stays readable.
    static const QRegularExpression secretPair(
        QStringLiteral(R"((?i)\b([\w.-]*(?:key|token|secret|sig|password|passwd|auth|credential)[\w.-]*)=([^&\s"'<>(),;]+))"));
    text = LLM::scrub(std::move(text), QString());  // addresses lose their queries and fragments
    text.replace(secretPair, QStringLiteral("\\1=[removed]"));
    return text;
}

}  // namespace SettingsTexts
