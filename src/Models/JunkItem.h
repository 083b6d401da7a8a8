#pragma once

#include <QHashFunctions>
#include <QString>
#include <QUrl>
#include <nlohmann/json_fwd.hpp>

// One path that the cleanup engine would remove, as the clean-list reader built it.
struct JunkItem {
    QUrl path;            // absolute, standardised file URL; the item's identity
    QString name;         // last path component
    QString category;     // the engine section title; the id of the category holding it
    qint64 sizeBytes = 0; // as the engine reported it; 0 when it reported none
    qint64 fileCount = 1; // at least 1
    bool sizeKnown = false;

    bool operator==(const JunkItem&) const = default;
};

size_t qHash(const JunkItem& item, size_t seed = 0);

// Every key is written and every key is required; a path that is not a file URL fails the decode.
void to_json(nlohmann::json& j, const JunkItem& item);
void from_json(const nlohmann::json& j, JunkItem& item);

// Sums of sizes and counts stop at the 64-bit limits instead of wrapping.
qint64 saturatingAdd(qint64 a, qint64 b);
