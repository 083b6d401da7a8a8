#pragma once

#include "Platform/LLM/LLMAdapter.h"
#include "Platform/LLM/LLMTypes.h"
#include "Platform/LLM/SseParser.h"

#include <QHash>
#include <QJsonObject>
#include <QStringList>
#include <memory>
#include <optional>

namespace LLM {

// What one step's stream came to.
struct StepResult {
    QStringList textParts;  // joined only when asked: the end of a long answer copies nothing
    QList<ToolCall> toolCalls;
    bool complete = false;  // the stream said it had ended, rather than just stopping
    std::optional<QString> error;  // an error the provider sent inside the stream (its text may be empty)
    bool malformed = false;  // an event was not the JSON the wire expects
    std::optional<QString> blocked;  // the provider refused the prompt, for this reason

    QString text() const { return textParts.join(QString()); }
};

// Joins the fragments of tool calls, by index where the wire gives one, else by id. A step
// carries at most `maxCalls`; the calls past it are dropped and the step counts as overflowed.
class ToolCallAssembler {
public:
    static constexpr qsizetype maxCalls = 512;  // far above any real step

    void fragment(std::optional<int> index, const QString& id, const QString& name, const QString& arguments);
    void whole(const QString& id, const QString& name, const QJsonValue& input);
    QList<ToolCall> calls() const;
    bool overflowed() const { return m_overflowed; }

private:
    struct Entry {
        std::optional<int> index;
        QString id;
        QString name;
        QString arguments;
        std::optional<QJsonValue> input;
    };
    Entry* entryFor(std::optional<int> index, const QString& id, const QString& name);
    Entry* add(Entry entry);
    void remember(const QString& id, qsizetype position);

    QList<Entry> m_entries;
    QHash<int, qsizetype> m_byIndex;  // positions in m_entries
    QHash<QString, qsizetype> m_byID;  // the first entry holding each id
    bool m_overflowed = false;
};

// Decodes one step's events as they arrive.
class StreamDecoder {
public:
    virtual ~StreamDecoder() = default;
    // The text deltas the event carries; the rest is kept for result().
    virtual QStringList feed(const SseEvent& event) = 0;
    StepResult result() const;
    // More tool calls came than a step may carry: the step cannot be used.
    bool overflowed() const { return m_calls.overflowed(); }

protected:
    // Parses an event's JSON object; a malformed one spoils the step.
    std::optional<QJsonObject> object(const SseEvent& event);
    QStringList text(const QString& delta);

    ToolCallAssembler m_calls;
    QStringList m_text;  // a long answer is not copied again as it grows
    bool m_complete = false;
    std::optional<QString> m_error;
    bool m_malformed = false;
    std::optional<QString> m_blocked;
};

// One wire protocol: the request of a step and the decoding of its answer.
class Wire {
public:
    virtual ~Wire() = default;
    virtual QUrl url(const Model& model) const = 0;
    virtual QJsonObject body(const StepRequest& request) const = 0;
    virtual std::unique_ptr<StreamDecoder> decoder() const = 0;
};

const Wire& wire(WireKind kind);

// The adapter's base URL with `path` appended and its fixed query items.
QUrl endpoint(const Adapter& adapter, const QString& path);
// The message in a provider's error body ({"error": {"message"}}, {"error": "…"}, {"message"}).
std::optional<QString> errorMessage(const QByteArray& body);
std::optional<QString> errorMessage(const QJsonValue& root);
// A JSON value as compact text; tool arguments and results travel so on most wires.
QString compactJSON(const QJsonValue& value);
// The system text of a request and every system message, in order, one paragraph each.
QString systemText(const StepRequest& request);
// The messages without system ones, consecutive messages of one role merged (tool results
// counting as user turns), for the wires that demand alternating roles.
QList<Message> alternating(const QList<Message>& messages);

}  // namespace LLM
