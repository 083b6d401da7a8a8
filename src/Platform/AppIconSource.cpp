/*
 * Finds an icon file for a path on disk. locate() first tries the icon the bundle itself names,
 * then derives candidate names from the path, the bundle identifier and the file's type, and
 * searches icon themes and loose pixmaps for them. Candidate names are ordered by preference and
 * pass isPlainName() before they become part of a path. No results are kept between calls, so each
 * lookup reads the disk again.
 */
#include "Platform/AppIconSource.h"

#include "Platform/BundleReader.h"
#include "Platform/DesktopEntry.h"
#include "Platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr qint64 kMaxIndexBytes = 1024 * 1024;
constexpr const char* kSuffixes[] = {".png", ".svg"};

bool isFile(const QString& path) { return QFileInfo(path).isFile(); }

// Names come from bundles and file names and are joined into paths, so one with a slash or one
// that means a folder itself would point outside the folder being searched.
bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(u'\0'));
}

// Trimming comes first, so only inner blanks become hyphens: " Disk Tool " gives "disk-tool".
QString hyphenated(const QString& text) { return text.trimmed().toLower().replace(QLatin1Char(' '), QLatin1Char('-')); }

QByteArray readIndex(const QString& path)
{
    QFile file(path);
    // An index above the limit counts as empty, the same as one that cannot be opened.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxIndexBytes)
        return {};
    return file.readAll();
}

// How far one folder of a theme is from the wanted size; 0 when it serves that size exactly.
int distance(const QHash<QString, QString>& folder, int pixelSize)
{
    const int size = folder.value(QStringLiteral("Size")).toInt();
    // A missing or zero Scale would make every size 0, so it is raised to 1.
    const int scale = std::max(1, folder.value(QStringLiteral("Scale")).toInt());
    if (folder.value(QStringLiteral("Type")) == QLatin1String("Scalable")) {
        // A Scalable folder with MinSize 16, MaxSize 256 and scale 1 gives 0 for 48 pixels and 44
        // for 300. Without these keys, Size serves as both bounds.
        const int low = folder.value(QStringLiteral("MinSize"), QString::number(size)).toInt() * scale;
        const int high = folder.value(QStringLiteral("MaxSize"), QString::number(size)).toInt() * scale;
        if (pixelSize >= low && pixelSize <= high)
            return 0;
        return pixelSize < low ? low - pixelSize : pixelSize - high;
    }
    // Folders of other types compare their nominal size: Size 24 at Scale 2 is 48 pixels, so a
    // wanted 64 is 16 away.
    return std::abs(size * scale - pixelSize);
}

// The nearest file of `names` in one theme, or empty.
QString inTheme(const QStringList& names, const QString& theme, int pixelSize, const QStringList& folders)
{
    QString best;
    int bestDistance = std::numeric_limits<int>::max();
    // All names are tried under one base folder before the next base is opened, so a later name in
    // an earlier base wins over the first name in a later one.
    for (const QString& base : folders) {
        const QString root = base + QStringLiteral("/icons/") + theme;
        const DesktopEntry::Groups index = DesktopEntry::groups(readIndex(root + QStringLiteral("/index.theme")));
        const QStringList subfolders = index.value(QStringLiteral("Icon Theme")).value(QStringLiteral("Directories"))
                                           .split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& name : names) {
            for (const QString& subfolder : subfolders) {
                const int away = distance(index.value(subfolder.trimmed()), pixelSize);
                // Equal distances are skipped too, so the subfolder listed first wins a tie, and
                // no file is looked for where it could not improve the result.
                if (away >= bestDistance)
                    continue;
                for (const char* suffix : kSuffixes) {
                    const QString file = root + QLatin1Char('/') + subfolder.trimmed() + QLatin1Char('/') + name + QLatin1String(suffix);
                    if (isFile(file)) {
                        best = file;
                        bestDistance = away;
                        // The suffixes are in order of preference: a PNG hides an SVG of the same
                        // name in this subfolder.
                        break;
                    }
                }
            }
            if (!best.isEmpty())
                return best;  // an earlier name wins over a better size of a later one
        }
    }
    return best;
}

}  // namespace

namespace AppIconSource {

QStringList dataFolders()
{
    QStringList folders{Paths::dataHome()};
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // Relative entries are ignored, and cleaning the path first makes "/usr/share/" and
        // "/usr/share" count as one folder.
        if (dir.startsWith(QLatin1Char('/')) && !folders.contains(QDir::cleanPath(dir)))
            folders.append(QDir::cleanPath(dir));
    }
    return folders;
}

QString bundleIcon(const QString& bundlePath)
{
    const auto info = BundleReader::read(bundlePath);
    if (!info || !info->iconFile || !isPlainName(*info->iconFile))
        return {};
    QString name = *info->iconFile;
    // "AppIcon" becomes "AppIcon.icns", while "AppIcon.png" stays as it is.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".icns");
    const QString file = bundlePath + QStringLiteral("/Contents/Resources/") + name;
    return isFile(file) ? file : QString();
}

QStringList themeNames(const QString& path, const QString& name)
{
    QStringList names;
    const auto add = [&names](const QString& one) {
        if (isPlainName(one) && !names.contains(one))
            names.append(one);
    };
    const QFileInfo file(path);
    if (const auto info = BundleReader::read(path); info && info->identifier)
        add(*info->identifier);
    // "Tools.app" gives "Tools"; any other name loses only its last suffix, so "notes.tar.gz"
    // gives "notes.tar".
    const QString base = file.fileName().endsWith(QLatin1String(".app")) ? file.fileName().chopped(4) : file.completeBaseName();
    add(base);
    add(hyphenated(base));
    add(hyphenated(name));
    // A plain file shows the icon of its kind; a bundle without an icon keeps its letter tile.
    if (file.isFile()) {
        const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
        add(type.iconName());
        add(type.genericIconName());
    }
    return names;
}

QString themeIcon(const QStringList& names, const QString& theme, int pixelSize, const QStringList& folders)
{
    QStringList themes;
    if (isPlainName(theme))
        themes.append(theme);
    // The fallback theme comes last, and is not searched twice when it is already the wanted one.
    if (!themes.contains(QStringLiteral("hicolor")))
        themes.append(QStringLiteral("hicolor"));
    for (const QString& one : themes) {
        if (QString file = inTheme(names, one, pixelSize, folders); !file.isEmpty())
            return file;
    }
    // Here the order of names outranks the order of folders, unlike in inTheme(), and the pixel
    // size plays no part because loose pixmaps declare none.
    for (const QString& name : names) {
        for (const QString& base : folders) {
            for (const char* suffix : kSuffixes) {
                const QString file = base + QStringLiteral("/pixmaps/") + name + QLatin1String(suffix);
                if (isFile(file))
                    return file;
            }
        }
    }
    return {};
}

QString locate(const QString& path, const QString& name, const QString& theme, int pixelSize)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    if (QString file = bundleIcon(path); !file.isEmpty())
        return file;
    return themeIcon(themeNames(path, name), theme, pixelSize, dataFolders());
}

}  // namespace AppIconSource
