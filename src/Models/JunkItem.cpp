#include "Models/JunkItem.h"

#include "Models/Json.h"

#include <limits>

namespace {

// An integer member as written: a boolean, a fraction or a value past 64 bits is the wrong type
// (nlohmann would otherwise convert them quietly).
qint64 strictInteger(const nlohmann::json& j, const char* key)
{
    const auto& value = j.at(key);
    if (!value.is_number_integer())
        throw Json::DecodeError("not an integer");
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max()))
        throw Json::DecodeError("integer out of range");
    return value.get<qint64>();
}

}  // namespace

qint64 saturatingAdd(qint64 a, qint64 b)
{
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
    item.path = j.at("path").get<QUrl>();
    if (!item.path.isLocalFile())
        throw Json::DecodeError("not a file URL");
    item.name = j.at("name").get<QString>();
    item.category = j.at("category").get<QString>();
    item.sizeBytes = strictInteger(j, "sizeBytes");
    item.fileCount = strictInteger(j, "fileCount");
    if (!j.at("sizeKnown").is_boolean())
        throw Json::DecodeError("not a boolean");
    item.sizeKnown = j.at("sizeKnown").get<bool>();
}
