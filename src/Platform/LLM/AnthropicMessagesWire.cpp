/*
 * Turns a step request into the JSON of a messages call, and the event stream that answers it into
 * text, tool calls and an end state. The decoder is fed one event at a time: text is returned at
 * once, while tool calls gather in m_calls and the outcome goes to m_complete or m_error. That
 * state belongs to one stream, so each stream needs its own object from decoder().
 */
#include "Platform/LLM/AnthropicMessagesWire.h"

#include <QJsonArray>

namespace LLM {

namespace {

// The protocol requires a limit; this one leaves room for long answers.
constexpr int kMaxTokens = 4096;

// The order matters: in a user message the API wants tool results ahead of any text, so they are
// appended first.
QJsonArray content(const Message& message)
{
    QJsonArray blocks;
    for (const ToolResult& result : message.toolResults) {
        QJsonObject block{{"type", "tool_result"}, {"tool_use_id", result.callID}, {"content", compactJSON(result.output)}};
        if (result.isError)
            block["is_error"] = true;
        blocks.append(block);
    }
    // The protocol refuses empty text blocks.
    if (!message.text.isEmpty())
        blocks.append(QJsonObject{{"type", "text"}, {"text", message.text}});
    for (const ToolCall& call : message.toolCalls) {
        // The input has to be an object, so a call whose input is null or an array is sent with
        // {}.
        blocks.append(QJsonObject{{"type", "tool_use"},
                                  {"id", call.id},
                                  {"name", call.name},
                                  {"input", call.input.isObject() ? call.input : QJsonValue(QJsonObject())}});
    }
    return blocks;
}

class Decoder final : public StreamDecoder {
public:
    QStringList feed(const SseEvent& event) override
    {
        const auto json = object(event);
        if (!json)
            return {};
        // The name on the event itself stands in when the JSON has no string `type`.
        const QString type = (*json)[QLatin1String("type")].toString(event.type);
        const QJsonValue index = (*json)[QLatin1String("index")];
        if (type == QLatin1String("content_block_start")) {
            // A tool_use block opens with its id and name; its input follows in input_json_delta
            // pieces that carry the index alone. Both are filed under that index: a start at index
            // 1, then {"a" and :1} at index 1, belong to one call with the input {"a":1}.
            const QJsonObject block = (*json)[QLatin1String("content_block")].toObject();
            if (block[QLatin1String("type")] == QLatin1String("tool_use"))
                m_calls.fragment(index.toInt(), block[QLatin1String("id")].toString(), block[QLatin1String("name")].toString(), {});
            return text(block[QLatin1String("text")].toString());
        }
        if (type == QLatin1String("content_block_delta")) {
            const QJsonObject delta = (*json)[QLatin1String("delta")].toObject();
            if (delta[QLatin1String("type")] == QLatin1String("input_json_delta"))
                m_calls.fragment(index.toInt(), {}, {}, delta[QLatin1String("partial_json")].toString());
            else if (delta[QLatin1String("type")] == QLatin1String("text_delta"))
                return text(delta[QLatin1String("text")].toString());
            return {};
        }
        // A stream cut off before message_stop never reaches this assignment, which is how a
        // broken answer differs from a whole one.
        if (type == QLatin1String("message_stop"))
            m_complete = true;
        else if (type == QLatin1String("error"))
            m_error = errorMessage(*json).value_or(QString());
        return {};
    }
};

}  // namespace

QUrl AnthropicMessagesWire::url(const Model& model) const
{
    return endpoint(model.adapter, QStringLiteral("/messages"));
}

QJsonObject AnthropicMessagesWire::body(const StepRequest& request) const
{
    QJsonArray messages;
    for (const Message& message : alternating(request.messages)) {
        // Messages of every role but assistant go out as user, since the system text travels in
        // its own member.
        const char* role = message.role == Role::assistant ? "assistant" : "user";
        messages.append(QJsonObject{{"role", role}, {"content", content(message)}});
    }
    QJsonObject body{{"model", request.model}, {"max_tokens", kMaxTokens}, {"messages", messages}, {"stream", true}};
    if (const QString system = systemText(request); !system.isEmpty())
        body["system"] = system;
    if (!request.tools.isEmpty()) {
        QJsonArray tools;
        for (const ToolSpec& tool : request.tools)
            tools.append(QJsonObject{{"name", tool.name}, {"description", tool.description}, {"input_schema", tool.inputSchema}});
        body["tools"] = tools;
    }
    return body;
}

std::unique_ptr<StreamDecoder> AnthropicMessagesWire::decoder() const
{
    return std::make_unique<Decoder>();
}

}  // namespace LLM
