/*
 * Alternates model steps and tool rounds until the model calls no tool, the steps run out or an
 * error ends the call. runStep() sends the whole history, stepDone() adds the assistant message
 * and hands its calls to runTools(), and toolDone() collects results and starts the next step
 * after the last one. Workers leave the stream's members alone; their results come back through
 * postToMain. stepDone() and toolDone() test m_over again after calling a handler, since the
 * handler may cancel.
 */
#include "Platform/LLM/TextStream.h"

#include <QPointer>
#include <exception>

namespace LLM {

// The calls of one step while their tools run.
struct TextStream::Round {
    QList<ToolCall> calls;
    // Parallel to `calls`: slot i stays empty until call i has finished, and `pending` counts the
    // empty slots.
    QList<std::optional<ToolResult>> results;
    qsizetype pending = 0;
};

namespace {

// A step may be inside its own signal handler when it is let go, so it goes later.
void retire(std::unique_ptr<Step>& step)
{
    if (!step)
        return;
    step->abort();
    // Releasing empties the caller's pointer at once, so a second retire() does nothing.
    step.release()->deleteLater();
}

ToolResult errorResult(const ToolCall& call, const QString& message)
{
    return {call.id, call.name, QJsonObject{{"error", message}}, true};
}

// Runs on a worker thread.
ToolResult execute(const ToolCall& call, const Tool& tool, const std::stop_token& stop)
{
    // Every failure must become a result: a call that never reported one would keep its round
    // pending for good.
    try {
        ToolOutput output = tool.execute(call.input);
        if (const auto* value = std::get_if<QJsonValue>(&output))
            return {call.id, call.name, *value, false};
        // Blocks this worker until the value arrives or a stop is requested; an empty value is
        // taken as cancelled.
        const auto value = std::get<Async<QJsonValue>>(output).wait(stop);
        if (!value)
            return errorResult(call, QStringLiteral("The tool was cancelled."));
        return {call.id, call.name, *value, false};
    } catch (const std::exception& error) {
        return errorResult(call, QString::fromUtf8(error.what()));
    } catch (...) {
        return errorResult(call, QStringLiteral("The tool failed."));
    }
}

}  // namespace

TextStream::TextStream(QNetworkAccessManager* network, std::shared_ptr<Executor> executor, Options options,
                       Handlers handlers, QObject* parent)
    : QObject(parent)
    , m_network(network)
    , m_executor(std::move(executor))
    , m_options(std::move(options))
    , m_handlers(std::move(handlers))
    , m_history(m_options.messages)
{
}

TextStream::~TextStream()
{
    m_stop.request_stop();
    retire(m_step);
}

void TextStream::start()
{
    runStep();
}

void TextStream::cancel()
{
    m_over = true;
    m_stop.request_stop();
    retire(m_step);
    m_round.reset();
}

void TextStream::runStep()
{
    // Counted when the step starts, so toolDone() compares the steps already run with maxSteps.
    ++m_steps;
    StepRequest request{m_options.model.id, m_options.system, m_history, {}};
    for (const auto& [name, tool] : m_options.tools)
        request.tools.append({name, tool.description, tool.inputSchema});
    Step::Handlers handlers{
        [this](const QString& delta) { text(delta); },
        [this](const StepResult& result) { stepDone(result); },
        [this](const Error& error) { end(error); },
    };
    m_step = std::make_unique<Step>(m_network, m_options.model, request, std::move(handlers));
}

void TextStream::text(const QString& delta)
{
    m_answerLength += delta.size();
    // The delta that crosses the limit is not reported: with a limit of 10 and 8 already seen, a
    // delta of 3 ends the call.
    if (m_answerLength > m_options.maxAnswerLength)
        return end(Error{Error::Kind::tooLong, 0, {}});
    m_handlers.onPart(TextDelta{delta});
}

void TextStream::stepDone(const StepResult& result)
{
    retire(m_step);
    if (result.toolCalls.isEmpty())
        return end(std::nullopt);  // nothing asks again, so the answer is not joined for the history
    m_history.append(Message{Role::assistant, result.text(), result.toolCalls, {}});
    for (const ToolCall& call : result.toolCalls) {
        // An undefined input marks arguments that could not be parsed. The handler gets no call
        // part for it, but runTools() still answers it with an error result.
        if (!call.input.isUndefined())
            m_handlers.onPart(ToolCallPart{call});
        if (m_over)
            return;
    }
    runTools(result.toolCalls);
}

void TextStream::runTools(const QList<ToolCall>& calls)
{
    const quint64 generation = ++m_generation;
    // `pending` starts at the full count, before any call is started, so the round cannot complete
    // early.
    m_round = std::make_unique<Round>(Round{calls, QList<std::optional<ToolResult>>(calls.size()), calls.size()});
    for (qsizetype i = 0; i < calls.size(); ++i) {
        const ToolCall& call = calls[i];
        const auto tool = m_options.tools.find(call.name);
        if (call.input.isUndefined() || tool == m_options.tools.end()) {
            const QString message = call.input.isUndefined() ? QStringLiteral("The tool arguments were not valid JSON.")
                                                             : QStringLiteral("There is no tool named \"%1\".").arg(call.name);
            // Queued, so that no handler and no next step runs from inside this loop.
            QMetaObject::invokeMethod(this, [this, generation, i, result = errorResult(call, message)] {
                toolDone(generation, i, result);
            }, Qt::QueuedConnection);
            continue;
        }
        QPointer<TextStream> self(this);
        // The worker gets copies of the call, the tool and the executor pointer, because the
        // stream may be gone before the tool returns. `self` is tested only back on the main
        // thread.
        m_executor->runInBackground([self, executor = m_executor, generation, i, call, tool = tool->second,
                                     stop = m_stop.get_token()] {
            ToolResult result = execute(call, tool, stop);
            executor->postToMain([self, generation, i, result = std::move(result)] {
                if (self)
                    self->toolDone(generation, i, result);
            });
        });
    }
}

void TextStream::toolDone(quint64 generation, qsizetype index, ToolResult result)
{
    if (m_over || !m_round || generation != m_generation)
        return;
    // A copy, because the handler below may cancel() and so destroy the round.
    const ToolCall call = m_round->calls[index];
    if (result.isError)
        m_handlers.onPart(ToolErrorPart{call, result.output[QLatin1String("error")].toString()});
    else
        m_handlers.onPart(ToolResultPart{call, result.output});
    if (m_over)
        return;
    // Stored by index, so the model gets results in call order: calls 0, 1, 2 finishing as 2, 0, 1
    // are still sent as 0, 1, 2.
    m_round->results[index] = std::move(result);
    if (--m_round->pending > 0)
        return;
    Message results{Role::tool, {}, {}, {}};
    for (const auto& each : m_round->results)
        results.toolResults.append(*each);
    m_round.reset();
    m_history.append(results);
    // With maxSteps 1 the tools of the first step still run and are reported, but the model is not
    // asked again.
    if (m_steps < m_options.maxSteps)
        runStep();
    else
        end(std::nullopt);
}

void TextStream::end(const std::optional<Error>& error)
{
    if (m_over)
        return;
    // Set before the handlers run, so a nested end() returns early and onEnd is not called twice.
    m_over = true;
    retire(m_step);
    if (!error)
        m_handlers.onPart(FinishPart{});
    m_handlers.onEnd(error);
}

}  // namespace LLM
