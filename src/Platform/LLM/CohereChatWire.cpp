/*
 * Builds its request from the OpenAI wire's message and tool JSON, so a change there changes this
 * body too. Only the stream is decoded here: each event's type decides whether it yields text, a
 * piece of a tool call, or the end of the answer.
 */
#include "Platform/LLM/CohereChatWire.h"

#include "Platform/LLM/OpenAIChatWire.h"

#include <QJsonArray>

namespace LLM {

namespace {

class Decoder final : public StreamDecoder {
public:
    QStringList feed(const SseEvent& event) override
    {
        const auto json = object(event);
        if (!json)
            return {};
        const QString type = (*json)[QLatin1String("type")].toString(event.type);
        const QJsonValue index = (*json)[QLatin1String("index")];
        // Looking up a member of a missing value gives undefined, and its toString() an empty
        // string, so no level of these paths needs a check of its own.
        const QJsonValue message = (*json)[QLatin1String("delta")][QLatin1String("message")];
        if (type == QLatin1String("content-delta"))
            return text(message[QLatin1String("content")][QLatin1String("text")].toString());
        if (type == QLatin1String("tool-call-start") || type == QLatin1String("tool-call-delta")) {
            const QJsonValue call = message[QLatin1String("tool_calls")];
            const QJsonValue function = call[QLatin1String("function")];
            // The start and delta events share this path, and a field that one of them lacks is
            // passed as an empty string. A missing index is passed as nothing, because toInt()
            // would turn it into 0, a valid index.
            m_calls.fragment(index.isDouble() ? std::optional(index.toInt()) : std::nullopt, call[QLatin1String("id")].toString(),
                             function[QLatin1String("name")].toString(), function[QLatin1String("arguments")].toString());
        } else if (type == QLatin1String("message-end")) {
            m_complete = true;
        } else if (type == QLatin1String("error")) {
            m_error = errorMessage(*json).value_or(QString());
        }
        return {};
    }
};

}  // namespace

QUrl CohereChatWire::url(const Model& model) const
{
    return endpoint(model.adapter, QStringLiteral("/chat"));
}

QJsonObject CohereChatWire::body(const StepRequest& request) const
{
    QJsonObject body{{"model", request.model}, {"messages", OpenAIChatWire::messagesJSON(request, true)}, {"stream", true}};
    if (!request.tools.isEmpty())
        body["tools"] = OpenAIChatWire::toolsJSON(request.tools);
    return body;
}

std::unique_ptr<StreamDecoder> CohereChatWire::decoder() const
{
    return std::make_unique<Decoder>();
}

}  // namespace LLM
