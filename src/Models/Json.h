#pragma once

// JSON coding shared by every stored record: adapters for Qt's text, URL and date types, and
// helpers that turn nlohmann's exceptions into empty results at the edges.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <nlohmann/json.hpp>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Json {

// A value that does not have the expected form (a date in another layout, a relative URL…).
struct DecodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ISO-8601 internet date-time in UTC with whole seconds: 2025-03-01T09:30:00Z.
QString formatDate(const QDateTime& date);
// Strict reading of that form; anything else gives an invalid date.
QDateTime parseDate(const QString& text);

// Compact text (or indented with `indent` ≥ 0), or nothing when a string holds invalid UTF-8.
std::optional<std::string> dump(const nlohmann::json& value, int indent = -1);
// Values nested deeper than this are refused: walking them (copy, compare, dump) recurses.
inline constexpr int maxDepth = 128;
// Whether the text's arrays and objects nest deeper than `limit`; only the brackets outside
// strings are looked at, so it holds for text that does not parse too.
bool nestsDeeperThan(const QByteArray& bytes, int limit = maxDepth);
// Nothing for text that does not parse or nests deeper than maxDepth.
std::optional<nlohmann::json> parse(const QByteArray& bytes);

// Decodes a whole value; any missing key, wrong type or bad value gives nothing.
template <typename T>
std::optional<T> decode(const nlohmann::json& value)
{
    try {
        return value.get<T>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A required member. An integer member must hold a JSON integer within range: nlohmann alone
// would read 1.5 as 1, true as 1 and 2^64-1 as -1.
template <typename T>
T member(const nlohmann::json& object, const char* key)
{
    const nlohmann::json& value = object.at(key);
    if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        const bool fits = value.is_number_unsigned()
            ? value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<T>::max())
            : value.is_number_integer() && value.get<std::int64_t>() >= std::int64_t(std::numeric_limits<T>::min())
                && value.get<std::int64_t>() <= std::int64_t(std::numeric_limits<T>::max());
        if (!fits)
            throw DecodeError(std::string("not an integer in range: ") + key);
    }
    return value.get<T>();
}

// An optional member: absent or null reads as empty; otherwise as strict as member().
template <typename T>
std::optional<T> optionalMember(const nlohmann::json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    return member<T>(object, key);
}

template <typename T>
void putOptional(nlohmann::json& object, const char* key, const std::optional<T>& value)
{
    if (value)
        object[key] = *value;
}

}  // namespace Json

namespace nlohmann {

template <>
struct adl_serializer<QString> {
    static void to_json(json& j, const QString& value) { j = value.toStdString(); }
    static void from_json(const json& j, QString& value) { value = QString::fromStdString(j.get<std::string>()); }
};

// A URL is its absolute text; a relative or invalid text fails the decode.
template <>
struct adl_serializer<QUrl> {
    static void to_json(json& j, const QUrl& value) { j = value.toString(QUrl::FullyEncoded).toStdString(); }
    static void from_json(const json& j, QUrl& value)
    {
        const QUrl url(QString::fromStdString(j.get<std::string>()), QUrl::StrictMode);
        if (!url.isValid() || url.isRelative())
            throw Json::DecodeError("not an absolute URL");
        value = url;
    }
};

template <>
struct adl_serializer<QDateTime> {
    static void to_json(json& j, const QDateTime& value) { j = Json::formatDate(value).toStdString(); }
    static void from_json(const json& j, QDateTime& value)
    {
        value = Json::parseDate(QString::fromStdString(j.get<std::string>()));
        if (!value.isValid())
            throw Json::DecodeError("not an ISO-8601 UTC date");
    }
};

}  // namespace nlohmann
