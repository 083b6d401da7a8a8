#include "State/AIChatState.h"

AIChatState::AIChatState(AIService* service, QObject* parent)
    : QObject(parent)
    , m_service(service)
{
}
