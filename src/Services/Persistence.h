#pragma once

#include "Models/Json.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <limits>
#include <optional>
#include <string>

// The cache of earlier results: one small JSON file per key in the data folder, each wrapped in
// an envelope with the format version and the time of the save. Saving and removing never fail
// visibly; loading gives nothing for a missing, foreign or stale file, and a file that cannot be
// decoded is deleted and reported once through the "tk:persistenceCorrupted" default.
namespace Persistence {

inline constexpr qint64 schemaVersion = 3;
inline constexpr double noMaxAge = std::numeric_limits<double>::infinity();
inline const QString corruptedFlag = QStringLiteral("tk:persistenceCorrupted");

// The content of every cache file.
template <typename T>
struct Envelope {
    qint64 schema = schemaVersion;
    QDateTime savedAt;
    T payload;
};

template <typename T>
void to_json(nlohmann::json& j, const Envelope<T>& envelope)
{
    j = nlohmann::json{{"schema", envelope.schema}, {"savedAt", envelope.savedAt}, {"payload", envelope.payload}};
}

template <typename T>
void from_json(const nlohmann::json& j, Envelope<T>& envelope)
{
    // nlohmann would read a float or a boolean as an integer; the version must be a true integer.
    if (!j.at("schema").is_number_integer())
        throw Json::DecodeError("schema is not an integer");
    envelope.schema = j.at("schema").get<qint64>();
    envelope.savedAt = j.at("savedAt").get<QDateTime>();
    envelope.payload = j.at("payload").get<T>();
}

// The data folder, created (with its parents) when missing; a failure to create it is ignored.
QString directory();
// The file of a cache key; empty for a key that is not a plain file name.
QString fileFor(const QString& key);

// Whether a file saved at `savedAt` is still usable at `now`: its age must be below `maxAge`
// seconds. A save time in the future counts as fresh.
bool isFresh(const QDateTime& savedAt, const QDateTime& now, double maxAge);

// The modification time of the key's file, or nothing when it is missing or unreadable.
std::optional<QDateTime> lastSaved(const QString& key);
// Deletes the key's file; a missing file or a failed deletion is ignored.
void remove(const QString& key);

namespace detail {
void writeAtomically(const QString& key, const std::string& bytes);
std::optional<QByteArray> read(const QString& key);
void discardDamaged(const QString& key);
}  // namespace detail

template <typename T>
void save(const T& value, const QString& key)
{
    std::optional<std::string> text;
    try {
        const Envelope<T> envelope{schemaVersion, QDateTime::currentDateTimeUtc(), value};
        text = Json::dump(nlohmann::json(envelope));
    } catch (const std::exception&) {
        return;
    }
    if (text)
        detail::writeAtomically(key, *text);
}

template <typename T>
std::optional<T> load(const QString& key, double maxAge)
{
    const auto bytes = detail::read(key);
    if (!bytes)
        return std::nullopt;
    // Decoding comes before the version test: a foreign file that still fits the type is kept,
    // one that no longer fits is damaged.
    const auto parsed = Json::parse(*bytes);
    auto envelope = parsed ? Json::decode<Envelope<T>>(*parsed) : std::nullopt;
    if (!envelope) {
        detail::discardDamaged(key);
        return std::nullopt;
    }
    if (envelope->schema != schemaVersion || !isFresh(envelope->savedAt, QDateTime::currentDateTimeUtc(), maxAge))
        return std::nullopt;
    return std::move(envelope->payload);
}

}  // namespace Persistence
