#pragma once

// What the language-model client exchanges with its callers: plain messages, the history of a
// tool conversation, tools, and the parts of a streamed call.

#include "Async/Async.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <variant>

namespace LLM {

enum class Role { system, user, assistant, tool };

// One call the model made. An input that was not valid JSON is undefined.
struct ToolCall {
    QString id;
    QString name;
    QJsonValue input;

    bool operator==(const ToolCall&) const = default;
};

struct ToolResult {
    QString callID;
    QString name;
    QJsonValue output;
    bool isError = false;

    bool operator==(const ToolResult&) const = default;
};

// A message of the conversation: text for system, user and assistant, the calls of an assistant
// step, the results of a tool round.
struct Message {
    Role role = Role::user;
    QString text;
    QList<ToolCall> toolCalls;
    QList<ToolResult> toolResults;

    bool operator==(const Message&) const = default;
};

// What a tool gives back: a value at once, or one that arrives later and is awaited.
using ToolOutput = std::variant<QJsonValue, Async<QJsonValue>>;

struct Tool {
    QString description;
    QJsonObject inputSchema;
    // Runs on a worker thread; may throw, which the model is told as a tool error.
    std::function<ToolOutput(const QJsonValue& input)> execute;
};
using ToolSet = std::map<QString, Tool>;

struct ToolSpec {
    QString name;
    QString description;
    QJsonObject inputSchema;

    bool operator==(const ToolSpec&) const = default;
};

// Everything one step sends.
struct StepRequest {
    QString model;
    QString system;
    QList<Message> messages;
    QList<ToolSpec> tools;
};

// ---- The parts of a streamed call ----
struct TextDelta {
    QString text;
    bool operator==(const TextDelta&) const = default;
};
struct ToolCallPart {
    ToolCall call;
    bool operator==(const ToolCallPart&) const = default;
};
struct ToolResultPart {
    ToolCall call;
    QJsonValue output;
    bool operator==(const ToolResultPart&) const = default;
};
struct ToolErrorPart {
    ToolCall call;
    QString message;
    bool operator==(const ToolErrorPart&) const = default;
};
// The end of the whole call, after its last step.
struct FinishPart {
    bool operator==(const FinishPart&) const = default;
};
using StreamPart = std::variant<TextDelta, ToolCallPart, ToolResultPart, ToolErrorPart, FinishPart>;

}  // namespace LLM
