#pragma once

#include "Models/EnumCoding.h"

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>
#include <variant>

// One tool call of the model as the transcript shows it.
struct ToolActivity {
    enum class Status { running, done, failed };

    QUuid id = QUuid::createUuid();
    QString name;     // the tool name as the model called it
    Status status = Status::running;
    QString summary;  // one line; empty while running
    std::optional<int> itemCount;  // when the result was a JSON array
    QDateTime startedAt;
    std::optional<QDateTime> finishedAt;

    bool operator==(const ToolActivity&) const = default;
};

template <>
struct EnumNames<ToolActivity::Status> {
    static constexpr std::array table{
        std::pair{ToolActivity::Status::running, "running"},
        std::pair{ToolActivity::Status::done, "done"},
        std::pair{ToolActivity::Status::failed, "failed"},
    };
};

// One row of the transcript: the user's text, the assistant's text, or a tool call.
struct AITimelineEntry {
    struct User {
        QUuid id;
        QString text;
        bool operator==(const User&) const = default;
    };
    struct Assistant {
        QUuid id;
        QString text;
        bool operator==(const Assistant&) const = default;
    };

    std::variant<User, Assistant, ToolActivity> value;

    QUuid id() const
    {
        return std::visit([](const auto& entry) { return entry.id; }, value);
    }
    bool isUser() const { return std::holds_alternative<User>(value); }
    bool isAssistant() const { return std::holds_alternative<Assistant>(value); }
    const ToolActivity* toolActivity() const { return std::get_if<ToolActivity>(&value); }
    // The text of a user or assistant entry; empty for a tool row.
    QString text() const
    {
        if (const auto* user = std::get_if<User>(&value))
            return user->text;
        if (const auto* assistant = std::get_if<Assistant>(&value))
            return assistant->text;
        return {};
    }

    bool operator==(const AITimelineEntry&) const = default;
};
