#pragma once

#include "Models/JunkItem.h"

#include <QList>
#include <QString>

// The items the engine listed under one of its sections.
struct JunkCategory {
    QString id;             // the engine section title, exactly as printed
    QList<JunkItem> items;  // largest first, as the clean-list reader ordered them

    bool operator==(const JunkCategory&) const = default;
};

size_t qHash(const JunkCategory& category, size_t seed = 0);

void to_json(nlohmann::json& j, const JunkCategory& category);
void from_json(const nlohmann::json& j, JunkCategory& category);

// Every item of every category, in list order.
QList<JunkItem> allItems(const QList<JunkCategory>& categories);
// The sum of every item's size; stops at the largest 64-bit value instead of wrapping.
qint64 totalBytes(const QList<JunkCategory>& categories);
