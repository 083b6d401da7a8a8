#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <dirent.h>

namespace Safety {
class Snapshot;
}

// What the clean-list reader and the clean both ask of one path on disk.
namespace JunkChecks {

// Something is at the path; a symbolic link is followed.
bool exists(const QString& path);

// The same question for many paths in path order, where the items of one folder follow each
// other: the folder stays open and its listing is read as the questions come (a little further
// for each, never all at once), so most items cost no system call of their own. A name the
// listing does not show, or shows as a link, is still asked of the file system.
class Existence {
public:
    Existence() = default;
    Existence(const Existence&) = delete;
    Existence& operator=(const Existence&) = delete;
    ~Existence();

    bool operator()(const QString& path);

private:
    void enter(const QString& folder);
    bool listed(const QByteArray& name);

    QString m_folder;
    DIR* m_dir = nullptr;
    QSet<QByteArray> m_listed;  // names read so far, links left out
    qsizetype m_budget = 0;     // how many more names the listing may read now
    bool m_listingDone = false;
};

// The built-in rules forbid touching it: protected, personal data, or reached through a
// symbolic-linked folder (a link planted in a cache folder must not expose what lies behind it).
// The home folder and the folders above it count as protected, whatever the engine says.
bool isForbidden(const QString& path, Safety::Snapshot& rules);

}  // namespace JunkChecks
