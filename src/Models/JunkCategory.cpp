/*
 * Turns junk categories to and from JSON, hashes them, and flattens or sums the items of a whole
 * list. Decoding and encoding hand each item to the functions of JunkItem, so an item that fails
 * there fails its category.
 */
#include "Models/JunkCategory.h"

#include "Models/Json.h"

size_t qHash(const JunkCategory& category, size_t seed)
{
    return qHashMulti(seed, category.id, qHashRange(category.items.begin(), category.items.end()));
}

void to_json(nlohmann::json& j, const JunkCategory& category)
{
    j = nlohmann::json{{"id", category.id}, {"items", category.items}};
}

void from_json(const nlohmann::json& j, JunkCategory& category)
{
    category.id = Json::member<QString>(j, "id");
    // Checked first because nlohmann also iterates an object or a single value, which would pass
    // for a list.
    if (!j.at("items").is_array())
        throw Json::DecodeError("items is not a list");
    // The target may already hold items, and the loop only appends.
    category.items.clear();
    for (const auto& item : j.at("items"))
        category.items.append(item.get<JunkItem>());
}

QList<JunkItem> allItems(const QList<JunkCategory>& categories)
{
    QList<JunkItem> items;
    for (const auto& category : categories)
        items.append(category.items);
    return items;
}

qint64 totalBytes(const QList<JunkCategory>& categories)
{
    qint64 total = 0;
    for (const auto& category : categories)
        for (const auto& item : category.items)
            total = saturatingAdd(total, item.sizeBytes);
    return total;
}
