#pragma once

#include <QJsonValue>
#include <QString>
#include <variant>

// The language-model client's JSON value (boolean, number, string, array, object or null).
using JSONValueLike = QJsonValue;

// One event of a streamed turn, in the order the client produced them.
struct AIStreamEvent {
    struct TextDelta {
        QString text;
        bool operator==(const TextDelta&) const = default;
    };
    struct ToolCall {
        QString name;
        JSONValueLike arguments;
        bool operator==(const ToolCall&) const = default;
    };
    struct ToolResult {
        QString name;
        JSONValueLike output;
        bool operator==(const ToolResult&) const = default;
    };
    // The whole turn, every step, is over.
    struct Finished {
        bool operator==(const Finished&) const = default;
    };

    std::variant<TextDelta, ToolCall, ToolResult, Finished> value;

    bool operator==(const AIStreamEvent&) const = default;
};
