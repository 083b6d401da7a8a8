#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class Defaults;

// The locations the user protected from cleaning, stored under "tk:excludedPaths". Reads always
// give the canonical form: trailing slashes dropped, no duplicates, ascending code-point order.
namespace ExclusionStore {

// The list as it was when one scan or clean started; immutable, safe to hand to any thread.
class Snapshot {
public:
    Snapshot() = default;
    explicit Snapshot(QStringList paths);

    const QStringList& paths() const { return m_paths; }
    // True when the location's standardised path is, or lies under, one of the entries.
    bool contains(const QUrl& location) const;
    bool contains(const QString& path) const;  // the same for a path text

private:
    QStringList m_paths;
    QStringList m_canonical;  // the entries in composed form, for the comparisons
};

QStringList paths(const Defaults& defaults);
// Adds the location's standardised path and drops the entries it covers; never the root.
QStringList add(const QUrl& location, Defaults& defaults);
// Removes the entry equal to the given path text (a trailing slash is ignored).
QStringList remove(const QString& path, Defaults& defaults);

}  // namespace ExclusionStore
