#pragma once

#include "Models/EnumCoding.h"

#include <QDateTime>
#include <QStringList>
#include <QUuid>

// A suggestion of the assistant waiting for the user: move these paths to the Trash, or look at
// them. Lives in memory only.
struct AIProposal {
    enum class Kind { trash, review };

    QUuid id = QUuid::createUuid();
    Kind kind = Kind::trash;
    QString reason;        // shown as the card title
    QStringList paths;     // absolute and in standard form, in the model's order
    qint64 totalBytes = 0; // measured when the proposal was queued
    QDateTime createdAt;

    bool operator==(const AIProposal&) const = default;
};

template <>
struct EnumNames<AIProposal::Kind> {
    static constexpr std::array table{
        std::pair{AIProposal::Kind::trash, "trash"},
        std::pair{AIProposal::Kind::review, "review"},
    };
};
