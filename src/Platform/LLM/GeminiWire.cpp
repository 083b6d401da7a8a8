/*
 * Builds a request whose turns are lists of parts, and decodes a stream whose events carry no type
 * name. The decoder therefore goes by which members are present, and one event may bring text,
 * tool calls and the finish reason together. Calls arrive complete, so they go to m_calls.whole
 * and need no joining by index.
 */
#include "Platform/LLM/GeminiWire.h"

#include <QJsonArray>

namespace LLM {

namespace {

// The function declarations take a subset of JSON Schema; keys outside it are refused.
QJsonValue geminiSchema(const QJsonValue& value)
{
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue& item : value.toArray())
            array.append(geminiSchema(item));
        return array;
    }
    if (!value.isObject())
        return value;
    QJsonObject object;
    const QJsonObject source = value.toObject();
    // The filter runs at each level, because nested objects can carry these keys too:
    // {"type":"object","additionalProperties":false} becomes {"type":"object"}, also inside an
    // array.
    for (auto it = source.begin(); it != source.end(); ++it) {
        if (it.key() != QLatin1String("$schema") && it.key() != QLatin1String("additionalProperties"))
            object.insert(it.key(), geminiSchema(it.value()));
    }
    return object;
}

QJsonArray parts(const Message& message)
{
    QJsonArray parts;
    // A result names its function and sends no call id. The API takes only an object as the
    // response, so an output that is a string or an array is wrapped under `content`.
    for (const ToolResult& result : message.toolResults) {
        parts.append(QJsonObject{{"functionResponse",
                                  QJsonObject{{"name", result.name},
                                              {"response", QJsonObject{{"name", result.name}, {"content", result.output}}}}}});
    }
    if (!message.text.isEmpty())
        parts.append(QJsonObject{{"text", message.text}});
    for (const ToolCall& call : message.toolCalls) {
        parts.append(QJsonObject{{"functionCall",
                                  QJsonObject{{"name", call.name},
                                              {"args", call.input.isObject() ? call.input : QJsonValue(QJsonObject())}}}});
    }
    return parts;
}

class Decoder final : public StreamDecoder {
public:
    QStringList feed(const SseEvent& event) override
    {
        const auto json = object(event);
        if (!json)
            return {};
        // An error ends the handling of the event, so nothing else in it is read.
        if (json->contains(QLatin1String("error"))) {
            m_error = errorMessage(*json).value_or(QString());
            return {};
        }
        // The reason is kept apart from m_error. With no candidates in the event, the loop below
        // has nothing to walk and the result is empty.
        if (const QJsonValue reason = (*json)[QLatin1String("promptFeedback")][QLatin1String("blockReason")]; reason.isString())
            m_blocked = reason.toString();
        const QJsonObject candidate = (*json)[QLatin1String("candidates")][0].toObject();
        QStringList deltas;
        // Only the first candidate is read. A call part gives no text and a part marked as thought
        // is dropped, so the parts "Hm" (thought), "Yes" and a call pass on just "Yes" and record
        // one call.
        for (const QJsonValue& part : candidate[QLatin1String("content")][QLatin1String("parts")].toArray()) {
            const QJsonValue call = part[QLatin1String("functionCall")];
            if (call.isObject())
                m_calls.whole(call[QLatin1String("id")].toString(), call[QLatin1String("name")].toString(),
                              call[QLatin1String("args")].isObject() ? call[QLatin1String("args")] : QJsonValue(QJsonObject()));
            else if (!part[QLatin1String("thought")].toBool())
                deltas += text(part[QLatin1String("text")].toString());
        }
        // Any finish reason counts as the end, STOP and MAX_TOKENS alike. The same event may hold
        // the last text, so the deltas are still returned.
        if (candidate[QLatin1String("finishReason")].isString())
            m_complete = true;
        return deltas;
    }
};

}  // namespace

QUrl GeminiWire::url(const Model& model) const
{
    QUrl url = endpoint(model.adapter, QStringLiteral("/models/%1:streamGenerateContent").arg(model.id));
    // Starting from the URL's present query keeps what is already in it. Without alt=sse the API
    // answers with one JSON array in place of the server-sent events that the decoder reads.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("alt"), QStringLiteral("sse"));
    url.setQuery(query);
    return url;
}

QJsonObject GeminiWire::body(const StepRequest& request) const
{
    QJsonArray contents;
    for (const Message& message : alternating(request.messages)) {
        // This API calls the assistant's side "model"; every other role is sent as "user".
        const char* role = message.role == Role::assistant ? "model" : "user";
        contents.append(QJsonObject{{"role", role}, {"parts", parts(message)}});
    }
    QJsonObject body{{"contents", contents}};
    if (const QString system = systemText(request); !system.isEmpty())
        body["systemInstruction"] = QJsonObject{{"parts", QJsonArray{QJsonObject{{"text", system}}}}};
    if (!request.tools.isEmpty()) {
        QJsonArray declarations;
        for (const ToolSpec& tool : request.tools) {
            QJsonObject declaration{{"name", tool.name}, {"description", tool.description}};
            // An object without properties is refused as parameters; such a tool takes none.
            if (!tool.inputSchema[QLatin1String("properties")].toObject().isEmpty())
                declaration["parameters"] = geminiSchema(tool.inputSchema);
            declarations.append(declaration);
        }
        // All the functions share one element: two tools give an array of one object with two
        // declarations.
        body["tools"] = QJsonArray{QJsonObject{{"functionDeclarations", declarations}}};
    }
    return body;
}

std::unique_ptr<StreamDecoder> GeminiWire::decoder() const
{
    return std::make_unique<Decoder>();
}

}  // namespace LLM
