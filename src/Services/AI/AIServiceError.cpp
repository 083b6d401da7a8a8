/*
 * Builds the sentence a user reads for a set-up problem: the kind picks the text and the
 * provider's display name fills it. The constructor keeps one UTF-8 copy for what(), while
 * description() composes the text anew on each call.
 */
#include "Services/AI/AIServiceError.h"

#include "Models/L10n.h"
#include "Services/AI/AIProviders.h"

// description() reads the kind and the provider, so both must stay declared before m_what in the
// class.
AIServiceError::AIServiceError(Kind kind, std::optional<AIProviderID> provider)
    : m_kind(kind)
    , m_provider(provider)
    , m_what(description().toStdString())
{
}

QString AIServiceError::description() const
{
    // Without a provider the name is empty; the text for noProviderSelected does not use it.
    const QString name = m_provider ? AIProviders::displayName(*m_provider) : QString();
    switch (m_kind) {
    case Kind::missingAPIKey:
        return L10n::format("%@ needs an API key. Add one in Settings → AI.", name);
    case Kind::missingBaseURL:
        return L10n::format("%@ needs a base URL. Add one in Settings → AI.", name);
    case Kind::missingModel:
        return L10n::format("No model chosen for %@. Pick one in Settings → AI.", name);
    case Kind::noProviderSelected:
        return L10n::tr("No AI provider selected. Open Settings → AI to pick one.");
    case Kind::insecureBaseURL:
        return L10n::format("%@ needs a base URL that starts with https://, or http:// for a server on this computer. Fix it in Settings → AI.", name);
    case Kind::invalidResourceName:
        return L10n::format("%@ needs a resource name of letters, digits and inner hyphens, at most 63 characters. Fix it in Settings → AI.", name);
    }
    return {};
}
