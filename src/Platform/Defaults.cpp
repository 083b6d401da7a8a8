/*
 * Keeps the settings as one JSON object in memory, read from the file at construction and written
 * back whole after a change. The typed readers go through value(), which copies the entry out
 * under the lock, and then check its type on their own copy. The setters for texts and lists
 * convert to JSON and end in the general set(), which changes and writes under the same lock. A
 * separate mutex guards the shared standard store.
 */
#include "Platform/Defaults.h"

#include "Models/Json.h"
#include "Platform/AtomicFile.h"
#include "Platform/DamagedFile.h"
#include "Platform/Paths.h"

#include <QFile>

namespace {

std::mutex standardMutex;
std::shared_ptr<Defaults> standardDefaults;

}  // namespace

Defaults::Defaults(QString filePath)
    : m_filePath(std::move(filePath))
{
    load();
}

std::shared_ptr<Defaults> Defaults::inMemory()
{
    return std::shared_ptr<Defaults>(new Defaults());
}

std::shared_ptr<Defaults> Defaults::standard()
{
    std::lock_guard lock(standardMutex);
    // Also true after setStandard(nullptr), so the next call builds the file-backed store again.
    if (!standardDefaults)
        standardDefaults = std::make_shared<Defaults>(Paths::configFolder() + QStringLiteral("/defaults.json"));
    return standardDefaults;
}

void Defaults::setStandard(std::shared_ptr<Defaults> defaults)
{
    std::lock_guard lock(standardMutex);
    standardDefaults = std::move(defaults);
}

void Defaults::load()
{
    QFile file(m_filePath);
    // A file that is missing or cannot be opened leaves the empty object in place and is not set
    // aside.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    const auto parsed = Json::parse(file.readAll());
    file.close();
    // Valid JSON of another kind, such as an array, counts as damaged too, because the lookups by
    // key need an object.
    if (parsed && parsed->is_object()) {
        m_values = *parsed;
        return;
    }
    // Keep the damaged file for the user instead of overwriting it with the next change.
    DamagedFile::setAside(m_filePath, QStringLiteral("settings"));
}

void Defaults::write() const
{
    if (m_filePath.isEmpty())
        return;
    const auto text = Json::dump(m_values, 2);
    if (!text)
        return;
    // Mode 0600 lets only the owner read or write the settings.
    AtomicFile::write(m_filePath, *text, 0600);
}

std::optional<nlohmann::json> Defaults::value(const QString& key) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_values.find(key.toStdString());
    if (it == m_values.end())
        return std::nullopt;
    return *it;
}

std::optional<bool> Defaults::boolean(const QString& key) const
{
    const auto v = value(key);
    if (!v || !v->is_boolean())
        return std::nullopt;
    return v->get<bool>();
}

std::optional<qint64> Defaults::integer(const QString& key) const
{
    const auto v = value(key);
    if (!v || !v->is_number_integer())
        return std::nullopt;
    // An unsigned value too large for qint64 is capped instead of wrapping to a negative:
    // 9223372036854775808 reads as 9223372036854775807.
    if (v->is_number_unsigned() && v->get<std::uint64_t>() > std::uint64_t(INT64_MAX))
        return INT64_MAX;
    return v->get<qint64>();
}

std::optional<double> Defaults::number(const QString& key) const
{
    const auto v = value(key);
    // Integers pass as well, so a stored 3 reads as 3.0 here, while integer() treats a stored 3.0
    // as missing.
    if (!v || !v->is_number())
        return std::nullopt;
    return v->get<double>();
}

std::optional<QString> Defaults::string(const QString& key) const
{
    const auto v = value(key);
    if (!v || !v->is_string())
        return std::nullopt;
    return QString::fromStdString(v->get<std::string>());
}

std::optional<QStringList> Defaults::stringList(const QString& key) const
{
    const auto v = value(key);
    if (!v || !v->is_array())
        return std::nullopt;
    QStringList list;
    for (const auto& element : *v) {
        // One element that is not a string makes the whole list read as missing; an empty array
        // gives an empty list.
        if (!element.is_string())
            return std::nullopt;
        list.append(QString::fromStdString(element.get<std::string>()));
    }
    return list;
}

bool Defaults::boolValue(const QString& key) const
{
    const auto v = value(key);
    if (!v)
        return false;
    if (v->is_boolean())
        return v->get<bool>();
    if (v->is_number())
        return v->get<double>() != 0.0;
    if (v->is_string()) {
        const QString text = QString::fromStdString(v->get<std::string>()).toLower();
        return text == QLatin1String("true") || text == QLatin1String("yes") || text == QLatin1String("1");
    }
    return false;
}

void Defaults::set(const QString& key, nlohmann::json value)
{
    // Held through write() so that the file gets the changes in the order they were made. The
    // mutex is not recursive, so write() must not lock it again.
    std::lock_guard lock(m_mutex);
    m_values[key.toStdString()] = std::move(value);
    write();
}

void Defaults::set(const QString& key, const QString& value)
{
    set(key, nlohmann::json(value.toStdString()));
}

void Defaults::set(const QString& key, const QStringList& value)
{
    auto array = nlohmann::json::array();
    for (const QString& element : value)
        array.push_back(element.toStdString());
    set(key, std::move(array));
}

void Defaults::remove(const QString& key)
{
    std::lock_guard lock(m_mutex);
    // Removing an absent key leaves the file untouched.
    if (m_values.erase(key.toStdString()) > 0)
        write();
}

QStringList Defaults::keys() const
{
    std::lock_guard lock(m_mutex);
    QStringList list;
    for (const auto& [key, unused] : m_values.items())
        list.append(QString::fromStdString(key));
    return list;
}
