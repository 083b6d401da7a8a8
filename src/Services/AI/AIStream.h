#pragma once

#include "Platform/LLM/TextStream.h"
#include "Services/AI/AIStreamEvent.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

// One streamed turn of the assistant. Events arrive on the main thread in the client's order,
// then the end, once. Each turn has a generation number; after cancel(), after a newer turn
// started or once the object is gone, nothing of this turn is reported any more.
class AIStream : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(const AIStreamEvent&)> onEvent;
        // Once: nothing when the turn finished, else the client's error, unchanged.
        std::function<void(const std::optional<LLM::Error>&)> onEnd;
    };

    AIStream(quint64 generation, QNetworkAccessManager* network, std::shared_ptr<Executor> executor,
             LLM::TextStream::Options options, Handlers handlers, QObject* parent = nullptr);
    ~AIStream() override;

    quint64 generation() const { return m_generation; }
    void cancel();

private:
    void forward(const LLM::StreamPart& part);

    quint64 m_generation;
    Handlers m_handlers;
    LLM::TextStream* m_call;
};
