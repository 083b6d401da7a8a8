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
    // Free blocks kept for root: the total less used and reserved is what the user may still fill.
    // Absent from older caches, where it reads as 0.
    qint64 reservedBytes = 0;
};

// The total less the reserved blocks (taken within 0 and the total): what used and free share, the
// base of the used percentage as df computes it.
qint64 userCapacity(const StorageSummary& summary);

void to_json(nlohmann::json& j, const StorageSummary& value);
void from_json(const nlohmann::json& j, StorageSummary& value);
