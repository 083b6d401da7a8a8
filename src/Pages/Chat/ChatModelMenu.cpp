/*
 * Reads the selected provider, models and keys from the service on each call and keeps no state,
 * so a caller has to ask again after the preferences change.
 */
#include "Pages/Chat/ChatModelMenu.h"

#include "Services/AI/AIProviders.h"
#include "Services/AI/AIService.h"

namespace ChatModelMenu {

QString currentModel(const AIService& service)
{
    const auto provider = service.prefs().providerID;
    return provider ? service.modelID(*provider) : QString();
}

QStringList modelOptions(const AIService& service)
{
    const auto provider = service.prefs().providerID;
    if (!provider)
        return {};
    QStringList options = AIProviders::suggestedModels(*provider);
    const QString current = currentModel(service);
    // With suggestions a, b and the current model c, the menu gets c, a, b; with b current it
    // stays a, b. An empty model adds no blank entry.
    if (!current.isEmpty() && !options.contains(current))
        options.prepend(current);
    return options;
}

QList<AIProviderID> otherReadyProviders(const AIService& service)
{
    const auto selected = service.prefs().providerID;
    QList<AIProviderID> ready;
    for (const AIProviderID provider : AIProviders::all()) {
        // With no provider selected nothing is skipped here, so each one that is ready is offered.
        if (selected && provider == *selected)
            continue;
        if (!AIProviders::isLocal(provider) && !service.hasStoredKey(provider))
            continue;
        if (AIProviders::needsBaseURL(provider) && service.baseURL(provider).isEmpty())
            continue;
        ready.append(provider);
    }
    return ready;
}

}  // namespace ChatModelMenu
