#pragma once

#include <QString>
#include <QtGlobal>

// Folder sizes and the short forms of paths shown to the user.
namespace FS {

struct Measurement {
    qint64 size = 0;       // allocated bytes of the regular files counted
    qsizetype count = 0;   // regular files counted, never more than the limit asked for
    bool operator==(const Measurement&) const = default;
};

// The regular files of a folder, hidden entries skipped, links not followed, stopping once
// `maxFiles` files are counted. Anything that is not a readable folder measures (0, 0).
Measurement measure(const QString& folder, bool skipPackages, qsizetype maxFiles);

// The path with the home folder written as "~" (~/Documents/a.txt; the home folder is "~").
QString displayPath(const QString& path);
// The same against a home folder looked up once, for a long list of paths.
QString displayPath(const QString& path, const QString& home);

// The folder of a file relative to the home folder, its parts joined with " / "; empty for a
// file directly in the home folder, the full parent path for a file outside it.
QString relativeFolder(const QString& path);

}  // namespace FS
