/*
 * Defines a chat message and the text names of its roles; a new message gets a random id that
 * takes part in equality, so two messages with the same text still differ.
 */
#pragma once

#include "Models/EnumCoding.h"

#include <QString>
#include <QUuid>

// One plain message of the conversation as the model sees it.
struct AIChatMessage {
    enum class Role { user, assistant, system };

    QUuid id = QUuid::createUuid();
    Role role = Role::user;
    QString text;

    bool operator==(const AIChatMessage&) const = default;
};

template <>
struct EnumNames<AIChatMessage::Role> {
    static constexpr std::array table{
        std::pair{AIChatMessage::Role::user, "user"},
        std::pair{AIChatMessage::Role::assistant, "assistant"},
        std::pair{AIChatMessage::Role::system, "system"},
    };
};
