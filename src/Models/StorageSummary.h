#pragma once

#include <QtGlobal>
#include <nlohmann/json.hpp>

// The startup disk at a glance; cached as JSON under "storage".
struct StorageSummary {
    qint64 totalBytes = 0;
    qint64 usedBytes = 0;
    qint64 cleanableBytes = 0;  // filled from the junk scan, 0 until then
    qint64 systemBytes = 0;     // used space outside the three categories below
    qint64 appsBytes = 0;
    qint64 mediaBytes = 0;
    qint64 documentsBytes = 0;
};

void to_json(nlohmann::json& j, const StorageSummary& value);
void from_json(const nlohmann::json& j, StorageSummary& value);
