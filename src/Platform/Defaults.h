#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

// The user defaults of the program: a key → JSON value store that keeps the type of each value
// (a boolean stays a boolean, an integer an integer). Backed by one JSON file rewritten
// atomically on every change, or held in memory only (tests).
class Defaults {
public:
    // The file-backed store at `filePath`; an unreadable file is set aside and starts empty.
    explicit Defaults(QString filePath);
    // A store that lives in memory only.
    static std::shared_ptr<Defaults> inMemory();

    // The program's standard defaults: $XDG_CONFIG_HOME/brimlet/defaults.json, made on first use.
    static std::shared_ptr<Defaults> standard();
    // Replaces the standard defaults (tests); nullptr goes back to the file-backed store.
    static void setStandard(std::shared_ptr<Defaults> defaults);

    // Typed reads: a value of another type reads as missing.
    std::optional<bool> boolean(const QString& key) const;
    std::optional<qint64> integer(const QString& key) const;
    std::optional<double> number(const QString& key) const;
    std::optional<QString> string(const QString& key) const;
    std::optional<QStringList> stringList(const QString& key) const;
    std::optional<nlohmann::json> value(const QString& key) const;

    // The ordinary boolean reading: a boolean as it is, a number when non-zero, the texts
    // "true"/"yes"/"1" (any case) as true; anything else, a missing key included, is false.
    bool boolValue(const QString& key) const;

    void set(const QString& key, nlohmann::json value);
    void set(const QString& key, const QString& value);
    void set(const QString& key, const QStringList& value);
    void remove(const QString& key);
    QStringList keys() const;

private:
    Defaults() = default;
    void load();
    void write() const;  // with the lock held

    QString m_filePath;  // empty: in memory only
    mutable std::mutex m_mutex;
    nlohmann::json m_values = nlohmann::json::object();
};
