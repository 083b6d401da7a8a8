/*
 * Defines the record of an installed application, compared field by field, and declares the JSON
 * functions that nlohmann finds by argument-dependent lookup.
 */
#pragma once

#include "Models/Enums.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <nlohmann/json_fwd.hpp>
#include <optional>

// One installed application, identified by `id` (the bundle's path).
struct AppEntry {
    QString id;
    QString name;
    QString developer;
    qint64 sizeBytes = 0;  // appBytes + supportBytes + cacheBytes
    qint64 appBytes = 0;
    qint64 supportBytes = 0;
    qint64 cacheBytes = 0;
    // Empty when no last use is known; the JSON then has no such key.
    std::optional<QDateTime> lastUsed;
    QString version;
    Tone tone = Tone::teal;
    QString bundleID;
    QUrl url;

    bool operator==(const AppEntry&) const = default;
};

void to_json(nlohmann::json& j, const AppEntry& entry);
void from_json(const nlohmann::json& j, AppEntry& entry);
