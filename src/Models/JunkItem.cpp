/*
 * Gives junk items their JSON form and hash, and supplies the addition that stops at the 64-bit
 * limits for sums of sizes and counts.
 */
#include "Models/JunkItem.h"

#include "Models/Json.h"

#include <limits>

qint64 saturatingAdd(qint64 a, qint64 b)
{
    // Overflow needs two operands of the same sign, so the sign of b tells which limit was passed:
    // the maximum plus 1 stays the maximum, the minimum plus -1 stays the minimum.
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

size_t qHash(const JunkItem& item, size_t seed)
{
    return qHashMulti(seed, item.path, item.name, item.category, item.sizeBytes, item.fileCount, item.sizeKnown);
}

void to_json(nlohmann::json& j, const JunkItem& item)
{
    j = nlohmann::json{
        {"path", item.path},
        {"name", item.name},
        {"category", item.category},
        {"sizeBytes", item.sizeBytes},
        {"fileCount", item.fileCount},
        {"sizeKnown", item.sizeKnown},
    };
}

void from_json(const nlohmann::json& j, JunkItem& item)
{
    item.path = Json::member<QUrl>(j, "path");
    // Tested before the other fields are read; a web URL ends the decode here, with the path
    // already assigned.
    if (!item.path.isLocalFile())
        throw Json::DecodeError("not a file URL");
    item.name = Json::member<QString>(j, "name");
    item.category = Json::member<QString>(j, "category");
    item.sizeBytes = Json::member<qint64>(j, "sizeBytes");
    item.fileCount = Json::member<qint64>(j, "fileCount");
    item.sizeKnown = Json::member<bool>(j, "sizeKnown");
}
