#pragma once

// Enumerations with text raw values: each enum specialises EnumNames with its table of
// cases in declaration order, and gets raw values, parsing, the list of cases and JSON coding.

#include "Models/Json.h"

#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

template <typename E>
struct EnumNames;  // static constexpr std::array<std::pair<E, const char*>, N> table;

template <typename E>
concept RawEnum = requires { EnumNames<E>::table; };

template <RawEnum E>
QString rawValue(E value)
{
    for (const auto& [item, name] : EnumNames<E>::table)
        if (item == value)
            return QString::fromUtf8(name);
    return {};
}

// An exact, case-sensitive match of a raw value; any other text gives no case.
template <RawEnum E>
std::optional<E> enumFromRaw(const QString& text)
{
    for (const auto& [item, name] : EnumNames<E>::table)
        if (text == QLatin1String(name))
            return item;
    return std::nullopt;
}

template <RawEnum E>
std::vector<E> allCases()
{
    std::vector<E> cases;
    for (const auto& [item, name] : EnumNames<E>::table)
        cases.push_back(item);
    return cases;
}

template <RawEnum E>
void to_json(nlohmann::json& j, const E& value)
{
    j = rawValue(value).toStdString();
}

template <RawEnum E>
void from_json(const nlohmann::json& j, E& value)
{
    const auto parsed = enumFromRaw<E>(QString::fromStdString(j.get<std::string>()));
    if (!parsed)
        throw Json::DecodeError("unknown enumeration value");
    value = *parsed;
}
