/*
 * Runs one TextStream call for a turn and passes its parts on as the assistant's own events. The
 * constructor starts the call at once; the end, cancel() and the destructor all let go of it
 * through cancel().
 */
#include "Services/AI/AIStream.h"

#include "Models/Overloaded.h"

AIStream::AIStream(quint64 generation, QNetworkAccessManager* network, std::shared_ptr<Executor> executor,
                   LLM::TextStream::Options options, Handlers handlers, QObject* parent)
    : QObject(parent)
    , m_generation(generation)
    , m_handlers(std::move(handlers))
{
    LLM::TextStream::Handlers forwarding{
        [this](const LLM::StreamPart& part) { forward(part); },
        [this](const std::optional<LLM::Error>& error) {
            // onEnd may delete this object, so the handler is copied and the call released first;
            // no member is touched after it runs.
            const auto onEnd = m_handlers.onEnd;
            cancel();
            onEnd(error);
        },
    };
    // m_call is set before start(), so that an end reported during the start finds a call to
    // release.
    m_call = new LLM::TextStream(network, std::move(executor), std::move(options), std::move(forwarding));
    m_call->start();
}

AIStream::~AIStream()
{
    cancel();
}

void AIStream::cancel()
{
    // Makes a second cancel harmless, such as the destructor's after the turn has ended.
    if (!m_call)
        return;
    m_call->cancel();
    m_call->deleteLater();  // it may be inside one of its own handlers
    m_call = nullptr;
}

// Finished is only an event; the turn's end is reported separately through onEnd.
void AIStream::forward(const LLM::StreamPart& part)
{
    std::visit(Overloaded{
                   [this](const LLM::TextDelta& delta) { m_handlers.onEvent({AIStreamEvent::TextDelta{delta.text}}); },
                   [this](const LLM::ToolCallPart& call) {
                       m_handlers.onEvent({AIStreamEvent::ToolCall{call.call.name, call.call.input}});
                   },
                   [this](const LLM::ToolResultPart& result) {
                       m_handlers.onEvent({AIStreamEvent::ToolResult{result.call.name, result.output}});
                   },
                   [this](const LLM::FinishPart&) { m_handlers.onEvent({AIStreamEvent::Finished{}}); },
                   // A failed tool does not end the turn; the model hears of it, the caller does not.
                   [](const LLM::ToolErrorPart&) {},
               },
               part);
}
