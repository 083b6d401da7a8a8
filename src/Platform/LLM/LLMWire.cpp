/*
 * Holds what the wires share: reassembling streamed tool calls, collecting what a decoder finds,
 * building the request URL, and reshaping messages and JSON. While events arrive, a decoder adds
 * to its text, calls and flags; Step asks for result() after the last event and then weighs error,
 * block, malformed and incomplete in that order. Tool arguments are parsed only at that point,
 * because a single fragment need not be valid JSON.
 */
#include "Platform/LLM/LLMWire.h"

#include "Platform/LLM/AnthropicMessagesWire.h"
#include "Platform/LLM/CohereChatWire.h"
#include "Platform/LLM/GeminiWire.h"
#include "Platform/LLM/OpenAIChatWire.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace LLM {

// An index takes precedence, and the id is consulted only when there is none. An unmatched
// fragment opens a new entry, or yields null when the step is full. The pointer is good only until
// m_entries grows again.
ToolCallAssembler::Entry* ToolCallAssembler::entryFor(std::optional<int> index, const QString& id, const QString& name)
{
    if (index) {
        if (const auto found = m_byIndex.constFind(*index); found != m_byIndex.constEnd())
            return &m_entries[*found];
    } else if (!id.isEmpty()) {
        if (const auto found = m_byID.constFind(id); found != m_byID.constEnd())
            return &m_entries[*found];
    } else if (name.isEmpty() && !m_entries.isEmpty()) {
        return &m_entries.last();  // a bare fragment continues the last call
    }
    Entry* entry = add(Entry{index, {}, {}, {}, {}});
    // Registered only after add() succeeded, as a refused call has no position.
    if (entry && index)
        m_byIndex.insert(*index, m_entries.size() - 1);
    return entry;
}

ToolCallAssembler::Entry* ToolCallAssembler::add(Entry entry)
{
    // Calls already held still accept fragments at the limit; only a 513th call sets the flag,
    // which Step turns into a tooManyCalls failure.
    if (m_entries.size() >= maxCalls) {
        m_overflowed = true;
        return nullptr;
    }
    m_entries.append(std::move(entry));
    return &m_entries.last();
}

void ToolCallAssembler::remember(const QString& id, qsizetype position)
{
    if (id.isEmpty())
        return;
    auto found = m_byID.find(id);
    if (found == m_byID.end())
        m_byID.insert(id, position);
    else
        *found = std::min(*found, position);
}

void ToolCallAssembler::fragment(std::optional<int> index, const QString& id, const QString& name, const QString& arguments)
{
    Entry* entry = entryFor(index, id, name);
    if (!entry)
        return;
    if (!id.isEmpty()) {
        // A later id or name replaces the earlier one, while arguments accumulate: `{"a":`
        // followed by `1}` ends as `{"a":1}`.
        entry->id = id;
        // Stored as a position, not a pointer, so that it stays valid when the list reallocates.
        remember(id, entry - m_entries.data());
    }
    if (!name.isEmpty())
        entry->name = name;
    entry->arguments += arguments;
}

void ToolCallAssembler::whole(const QString& id, const QString& name, const QJsonValue& input)
{
    // The input is already a value, so calls() takes it as it is and parses nothing.
    if (add(Entry{std::nullopt, id, name, {}, input}))
        remember(id, m_entries.size() - 1);
}

QList<ToolCall> ToolCallAssembler::calls() const
{
    QList<ToolCall> calls;
    for (const Entry& entry : m_entries) {
        // A call without an id gets one from its position, so a third call becomes call_2, and
        // asking again gives the same id.
        ToolCall call{entry.id.isEmpty() ? QStringLiteral("call_%1").arg(calls.size()) : entry.id, entry.name, {}};
        if (entry.input) {
            call.input = *entry.input;
        } else if (entry.arguments.trimmed().isEmpty()) {
            // No arguments at all counts as a call without parameters, not as broken JSON.
            call.input = QJsonObject();
        } else {
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(entry.arguments.toUtf8(), &error);
            // Undefined marks arguments that did not parse, which keeps the call in the list and
            // lets a reader tell it from an empty object.
            call.input = error.error != QJsonParseError::NoError ? QJsonValue(QJsonValue::Undefined)
                : document.isObject() ? QJsonValue(document.object())
                                      : QJsonValue(document.array());
        }
        calls.append(call);
    }
    return calls;
}

StepResult StreamDecoder::result() const
{
    // Positional initialisation: the order must match the fields of StepResult.
    return {m_text, m_calls.calls(), m_complete, m_error, m_malformed, m_blocked};
}

std::optional<QJsonObject> StreamDecoder::object(const SseEvent& event)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(event.data.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        // The flag is never cleared, yet decoding goes on, so an error the provider sends later
        // still takes precedence in Step.
        m_malformed = true;
        return std::nullopt;
    }
    return document.object();
}

QStringList StreamDecoder::text(const QString& delta)
{
    // Empty deltas are dropped, so the listener is not called for them and the stored parts match
    // what was reported.
    if (delta.isEmpty())
        return {};
    m_text.append(delta);
    return {delta};
}

const Wire& wire(WireKind kind)
{
    // One constant instance per protocol serves all steps; what changes during a step lives in the
    // decoder it creates.
    static const OpenAIChatWire openAI;
    static const AnthropicMessagesWire anthropic;
    static const GeminiWire gemini;
    static const CohereChatWire cohere;
    switch (kind) {
    case WireKind::openAIChat:
        return openAI;
    case WireKind::anthropicMessages:
        return anthropic;
    case WireKind::gemini:
        return gemini;
    case WireKind::cohereChat:
        return cohere;
    }
    return openAI;
}

QUrl endpoint(const Adapter& adapter, const QString& path)
{
    QUrl url = adapter.baseURL;
    QString base = url.path();
    // With a base path of "/v1/" and a path of "/chat/completions" this leaves exactly one slash
    // between them.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + path);
    url.setQuery(adapter.query);
    return url;
}

std::optional<QString> errorMessage(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    // An array body is judged by its first element. A body that does not parse becomes an empty
    // object and so yields no message.
    return errorMessage(document.isArray() ? document.array().first() : QJsonValue(document.object()));
}

std::optional<QString> errorMessage(const QJsonValue& root)
{
    const QJsonValue error = root[QLatin1String("error")];
    // Indexing a value that is not an object gives undefined, so each shape can be tried in turn
    // without checking types first.
    for (const QJsonValue& value : {error[QLatin1String("message")], error, root[QLatin1String("message")]}) {
        if (value.isString() && !value.toString().isEmpty())
            return value.toString();
    }
    return std::nullopt;
}

QString compactJSON(const QJsonValue& value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    // A scalar, written as the one element of an array without the brackets.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value.isUndefined() ? QJsonValue() : value}).toJson(QJsonDocument::Compact);
    // For example 5 is written as [5] and cut back to 5; undefined becomes null.
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

QString systemText(const StepRequest& request)
{
    QStringList parts;
    if (!request.system.isEmpty())
        parts.append(request.system);
    for (const Message& message : request.messages) {
        if (message.role == Role::system && !message.text.isEmpty())
            parts.append(message.text);
    }
    return parts.join(QStringLiteral("\n\n"));
}

QList<Message> alternating(const QList<Message>& messages)
{
    QList<Message> merged;
    // Tool results count as the user's side, so results followed by a user message become one
    // entry that keeps the role `tool` but also has text. Readers must look at both fields.
    auto side = [](Role role) { return role == Role::tool ? Role::user : role; };
    for (const Message& message : messages) {
        // Skipped before the comparison, so two user messages with a system message between them
        // still merge.
        if (message.role == Role::system)
            continue;
        if (merged.isEmpty() || side(merged.last().role) != side(message.role)) {
            merged.append(message);
            continue;
        }
        Message& last = merged.last();
        if (!message.text.isEmpty())
            last.text = last.text.isEmpty() ? message.text : last.text + QStringLiteral("\n\n") + message.text;
        last.toolCalls += message.toolCalls;
        last.toolResults += message.toolResults;
    }
    return merged;
}

}  // namespace LLM
