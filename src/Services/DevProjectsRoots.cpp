/*
 * Works out where a project scan starts when the caller names no roots. The entries of the home
 * folder are filtered by type, spelling and exclusion lists, sorted with the usual code folders in
 * front, and turned into full paths at the end. Sorting works on bare names because the preference
 * table holds bare names. A home folder that cannot be listed gives an empty result.
 */
#include "Services/DevProjectsService.h"

#include "Platform/FolderListing.h"
#include "Platform/Paths.h"
#include "Platform/StandardPath.h"
#include "Platform/UserDirs.h"
#include "Services/DevProjectsTables.h"

#include <QByteArrayView>
#include <QCollator>
#include <QFile>
#include <algorithm>
#include <fcntl.h>

namespace {

// The user folders that hold media and downloads rather than code, by their names in the home
// folder (they are named in the user's language).
QStringList userFolderNames(const QString& home)
{
    QStringList names;
    for (const char* key : {"DESKTOP", "DOWNLOAD", "MUSIC", "PICTURES", "PUBLICSHARE", "VIDEOS"}) {
        const auto folder = UserDirs::folder(QString::fromLatin1(key));
        if (!folder)
            continue;
        // Just direct children of the home folder count: "/home/u/Bilder" yields "Bilder", while
        // "/home/u/media/Bilder" has another parent and is passed over, as is a kind set to the
        // home folder itself.
        const qsizetype slash = folder->lastIndexOf(QLatin1Char('/'));
        if (slash > 0 && folder->left(slash) == home)
            names << folder->mid(slash + 1);
    }
    return names;
}

QStringList candidateNames(const QString& home)
{
    const auto listing = FolderListing::open(AT_FDCWD, QFile::encodeName(home).toStdString());
    if (!listing)
        return {};
    const QStringList excluded = DevProjectsTables::excludedHomeTop() + userFolderNames(home);
    QStringList names;
    for (const FolderListing::Entry& entry : listing->entries()) {
        if (!entry.isDirectory || entry.name.front() == '.' ||
            !QByteArrayView(entry.name.data(), qsizetype(entry.name.size())).isValidUtf8())
            continue;
        const QString name = QString::fromStdString(entry.name);
        if (!excluded.contains(name))
            names << name;
    }
    return names;
}

}  // namespace

namespace DevProjectsService {

QStringList defaultRoots()
{
    const QString home = StandardPath::of(Paths::home());
    QStringList names = candidateNames(home);
    const QStringList& preferred = DevProjectsTables::preferredRoots();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A name missing from the table has index -1 and goes after those in it: "Code" (1) precedes
    // "src" (5), which precedes "alpha" (-1). Two unlisted names are collated without regard to
    // case, and equal ones keep their listing order.
    std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        const qsizetype ia = preferred.indexOf(a);
        const qsizetype ib = preferred.indexOf(b);
        if (ia >= 0 || ib >= 0)
            return ia >= 0 && (ib < 0 || ia < ib);
        return collator.compare(a, b) < 0;
    });
    QStringList roots;
    // With "/" as home the prefix is dropped, since it would otherwise give "//name".
    for (const QString& name : names)
        roots << (home == QLatin1String("/") ? QString() : home) + QLatin1Char('/') + name;
    return roots;
}

}  // namespace DevProjectsService
