#pragma once

#include "Services/AI/AIProviderID.h"

#include <QList>
#include <QString>
#include <QStringList>

class AIService;

// What the composer's model menu offers, from the preferences and the key store.
namespace ChatModelMenu {

// The model the next turn uses; empty with no provider selected.
QString currentModel(const AIService& service);

// The selected provider's suggestions in catalogue order, the current model first when it is not
// among them; empty with no provider selected.
QStringList modelOptions(const AIService& service);

// Every other provider that has what it needs to run: a stored key (the local servers need none)
// and, where one is needed, a base URL (the local servers fall back to their loopback defaults).
QList<AIProviderID> otherReadyProviders(const AIService& service);

}  // namespace ChatModelMenu
