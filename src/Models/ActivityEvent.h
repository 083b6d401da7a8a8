#pragma once

#include "Models/Json.h"
#include "Models/TkIcon.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <optional>

// One entry of the activity history: what the program did to the user's files and when.
struct ActivityEvent {
    QString id;
    QString title;     // already in the UI language of its time
    QString subtitle;  // one line, already formatted by the caller
    TkIcon icon{};
    QDateTime date;
    std::optional<qint64> bytesFreed;  // negative for a restore; absent when nothing is counted

    bool operator==(const ActivityEvent&) const = default;
};

void to_json(nlohmann::json& j, const ActivityEvent& event);
void from_json(const nlohmann::json& j, ActivityEvent& event);

size_t qHash(const ActivityEvent& event, size_t seed = 0) noexcept;
