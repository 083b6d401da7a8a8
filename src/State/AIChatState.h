#pragma once

#include <QObject>

class AIService;

// The assistant's one conversation, over the store's model service. The timeline and the
// proposals come with the chat itself; for now it only keeps its service.
class AIChatState : public QObject {
    Q_OBJECT
public:
    explicit AIChatState(AIService* service, QObject* parent = nullptr);

    AIService* service() const { return m_service; }

private:
    AIService* m_service;
};
