/*
 * Speaks the OpenAI chat completions protocol: it writes a step's history and tools as the request
 * body, and reads the streamed chunks back into text and tool calls. The body is assembled from
 * messagesJSON() and toolsJSON(), which depend on nothing but their arguments. Each event of the
 * answer goes through Decoder::feed(), which returns text at once and leaves calls, errors and the
 * end mark in the base class for result().
 */
#include "Platform/LLM/OpenAIChatWire.h"

#include <QJsonArray>

namespace LLM {

namespace {

QJsonArray toolCallsJSON(const QList<ToolCall>& calls)
{
    QJsonArray array;
    for (const ToolCall& call : calls) {
        // Input that never parsed is undefined, and goes back as an empty object so that the
        // arguments remain valid JSON.
        const QJsonValue input = call.input.isUndefined() ? QJsonValue(QJsonObject()) : call.input;
        array.append(QJsonObject{{"id", call.id},
                                 {"type", "function"},
                                 {"function", QJsonObject{{"name", call.name}, {"arguments", compactJSON(input)}}}});
    }
    return array;
}

// Appends one message, or one per result for a tool round. `omitEmptyContent` matters only for an
// assistant turn that has calls but no text: the content is then left out if true, null if false.
void appendMessage(QJsonArray& messages, const Message& message, bool omitEmptyContent)
{
    switch (message.role) {
    case Role::system:
        messages.append(QJsonObject{{"role", "system"}, {"content", message.text}});
        return;
    case Role::user:
        messages.append(QJsonObject{{"role", "user"}, {"content", message.text}});
        return;
    case Role::assistant: {
        QJsonObject object{{"role", "assistant"}};
        // An assistant turn with neither text nor calls still gets an empty string as its content.
        if (!message.text.isEmpty() || message.toolCalls.isEmpty())
            object["content"] = message.text;
        else if (!omitEmptyContent)
            object["content"] = QJsonValue();
        if (!message.toolCalls.isEmpty())
            object["tool_calls"] = toolCallsJSON(message.toolCalls);
        messages.append(object);
        return;
    }
    case Role::tool:
        // Each result is a message of its own, tied to its call by id; a round without results
        // adds nothing.
        for (const ToolResult& result : message.toolResults)
            messages.append(QJsonObject{{"role", "tool"}, {"tool_call_id", result.callID}, {"content", compactJSON(result.output)}});
        return;
    }
}

class Decoder final : public StreamDecoder {
public:
    QStringList feed(const SseEvent& event) override
    {
        // This end mark is not JSON, so it must be caught before object(), which would flag the
        // step as malformed.
        if (event.data.trimmed() == QLatin1String("[DONE]")) {
            m_complete = true;
            return {};
        }
        const auto json = object(event);
        if (!json)
            return {};
        if (json->contains(QLatin1String("error"))) {
            // An error without text is stored as an empty string, because Step tests whether the
            // value is present, not what it says.
            m_error = errorMessage(*json).value_or(QString());
            return {};
        }
        // A chunk with no choices falls through as empty objects and yields neither text nor
        // calls.
        const QJsonObject choice = (*json)[QLatin1String("choices")][0].toObject();
        const QJsonObject delta = choice[QLatin1String("delta")].toObject();
        for (const QJsonValue& fragment : delta[QLatin1String("tool_calls")].toArray()) {
            const QJsonValue index = fragment[QLatin1String("index")];
            const QJsonValue function = fragment[QLatin1String("function")];
            const QJsonValue arguments = function[QLatin1String("arguments")];
            // Without a numeric index the assembler matches by id. Arguments normally come as
            // pieces of a string; a complete object is turned into text first, and anything else
            // adds nothing.
            m_calls.fragment(index.isDouble() ? std::optional(index.toInt()) : std::nullopt,
                             fragment[QLatin1String("id")].toString(), function[QLatin1String("name")].toString(),
                             arguments.isString() ? arguments.toString() : arguments.isObject() ? compactJSON(arguments) : QString());
        }
        // While the answer runs this is null or absent. Either a string here or the end mark above
        // completes the step, and later events are still read.
        if (choice[QLatin1String("finish_reason")].isString())
            m_complete = true;
        return text(delta[QLatin1String("content")].toString());
    }
};

}  // namespace

QUrl OpenAIChatWire::url(const Model& model) const
{
    return endpoint(model.adapter, QStringLiteral("/chat/completions"));
}

QJsonArray OpenAIChatWire::messagesJSON(const StepRequest& request, bool omitEmptyContent)
{
    QJsonArray messages;
    // The request's own system text comes first; system messages in the history keep their places
    // after it.
    if (!request.system.isEmpty())
        messages.append(QJsonObject{{"role", "system"}, {"content", request.system}});
    for (const Message& message : request.messages)
        appendMessage(messages, message, omitEmptyContent);
    return messages;
}

QJsonArray OpenAIChatWire::toolsJSON(const QList<ToolSpec>& tools)
{
    QJsonArray array;
    for (const ToolSpec& tool : tools) {
        array.append(QJsonObject{{"type", "function"},
                                 {"function", QJsonObject{{"name", tool.name},
                                                          {"description", tool.description},
                                                          {"parameters", tool.inputSchema}}}});
    }
    return array;
}

QJsonObject OpenAIChatWire::body(const StepRequest& request) const
{
    // The model comes from the request, not from the Model used for the URL. Streaming must be on,
    // since Step parses the answer as server-sent events.
    QJsonObject body{{"model", request.model}, {"messages", messagesJSON(request, false)}, {"stream", true}};
    // The key is left out entirely when there are no tools, rather than sent as an empty list.
    if (!request.tools.isEmpty())
        body["tools"] = toolsJSON(request.tools);
    return body;
}

std::unique_ptr<StreamDecoder> OpenAIChatWire::decoder() const
{
    // A decoder accumulates one answer, so each step needs a fresh one.
    return std::make_unique<Decoder>();
}

}  // namespace LLM
