#pragma once

#include "Services/AI/AIProviderID.h"

#include <QString>
#include <QStringList>
#include <vector>

// The fixed facts of each provider: its names, default and suggested models, fallback symbol and
// the hint shown beside its key field. Static data, safe from any thread.
namespace AIProviders {

// The twenty providers in their listing order.
const std::vector<AIProviderID>& all();

QString displayName(AIProviderID provider);
// Empty for the providers where the user must choose a model.
QString defaultModel(AIProviderID provider);
QStringList suggestedModels(AIProviderID provider);
// The system symbol drawn when the resources hold no logo for the provider.
QString symbol(AIProviderID provider);
// An address without scheme for the providers with keys, a sentence for the others; sentences
// come in the UI language.
QString keyHint(AIProviderID provider);

// The two local servers: never a key, loopback defaults for their base URLs.
bool isLocal(AIProviderID provider);
// Unusable without a base-URL value (for azure it holds the resource name).
bool needsBaseURL(AIProviderID provider);
bool needsAPIKey(AIProviderID provider);
// The endpoint a local server listens on out of the box (plain HTTP to loopback); empty for
// every other provider.
QString defaultBaseURL(AIProviderID provider);
// The key store's account for the provider's key.
QString keyAccount(AIProviderID provider);

}  // namespace AIProviders
