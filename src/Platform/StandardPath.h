#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <unordered_set>
#include <vector>

// The one textual form of a path that every rule compares: absolute, no empty or "." parts,
// ".." resolved against the text (never against the file system, so a link is not followed),
// and no trailing "/" except for the root itself. A relative text is read from the root.
namespace StandardPath {

QString of(const QString& path);

// True when `path` equals `prefix` or lies under it ("/System" covers "/System/x", not
// "/Systemic"). Both must already be in standard form.
bool isAtOrUnder(const QString& path, const QString& prefix);

// Many prefixes asked at once: a path is looked up by itself and each folder above it, so the
// cost follows the path's depth, not the number of prefixes. Prefixes and paths in standard form.
class PrefixSet {
public:
    explicit PrefixSet(QStringList prefixes = {});
    PrefixSet(const PrefixSet&) = delete;  // the set points into the list's texts
    PrefixSet& operator=(const PrefixSet&) = delete;

    // isAtOrUnder(path, p) for some prefix p.
    bool covers(const QString& path) const;

private:
    struct Hash {
        size_t operator()(QStringView text) const noexcept { return qHash(text); }
    };
    QStringList m_prefixes;
    std::unordered_set<QStringView, Hash> m_set;
    std::vector<bool> m_lengths;  // which lengths the prefixes have: only those are looked up
};

}  // namespace StandardPath
