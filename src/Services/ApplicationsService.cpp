/*
 * Builds the list of installed applications with their sizes. A scan takes the top-level names of
 * each application folder, keeps bundles whose identifier it has not met yet, and makes an entry
 * for each by measuring the bundle and then its files under the home folder's Library. Those files
 * are looked up by both name and identifier, each first checked to be a single path component. The
 * set of met identifiers lives for one scan, so no state passes between calls.
 */
#include "Services/ApplicationsService.h"

#include "Models/JunkItem.h"
#include "Models/L10n.h"
#include "Platform/BundleReader.h"
#include "Platform/FileWalker.h"
#include "Platform/Paths.h"
#include "Platform/StandardPath.h"
#include "Services/FS.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <array>
#include <sys/stat.h>

namespace {

constexpr qsizetype kMaxBundleFiles = 40000;
constexpr qsizetype kMaxSupportFiles = 60000;
// The order and the number of tones decide which one an identifier gets, so changing either
// recolours existing applications.
constexpr std::array kTones{Tone::teal, Tone::blue, Tone::amber, Tone::green, Tone::rose};

QString join(const QString& folder, const QString& name)
{
    // The root already ends in a slash; adding another would give "//name".
    return folder == QLatin1String("/") ? folder + name : folder + QLatin1Char('/') + name;
}

qint64 folderSize(const QString& folder)
{
    return FS::measure(folder, false, kMaxSupportFiles).size;
}

// The size of one regular file; anything else (a folder, a link) has none.
qint64 fileSize(const QString& path)
{
    struct stat info {};
    // lstat looks at a link itself and not at its target, so a linked file adds 0, as does a path
    // that cannot be read.
    if (lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    return qint64(info.st_size);
}

// Of the bundle's own word for itself; "Example.app" without a name gives "Example".
QString nameOf(const BundleReader::Info& info, const QString& fileName)
{
    if (info.displayName)
        return *info.displayName;
    if (info.name)
        return *info.name;
    // The scan passes only names ending in ".app", so there are four characters to cut.
    return fileName.chopped(4);
}

// Each word's first letter upper case, the rest lower case; words end at white space.
QString capitalised(const QString& text)
{
    QString result;
    bool wordStart = true;
    // Goes by code points, not UTF-16 units, so a letter stored as a surrogate pair is converted
    // whole. Only white space starts a new word: "my-tOOL box" becomes "My-tool Box".
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        result += QChar::isSpace(c) ? one : wordStart ? one.toUpper() : one.toLower();
        wordStart = QChar::isSpace(c);
    }
    return result;
}

AppEntry entryFor(const QString& path, const QString& fileName, const BundleReader::Info& info, const QString& home)
{
    AppEntry entry;
    entry.id = path;
    entry.url = QUrl::fromLocalFile(path);
    // The caller must have checked that the identifier is present; the scan does so before it
    // calls.
    entry.bundleID = *info.identifier;
    entry.name = nameOf(info, fileName);
    entry.version = info.shortVersion.value_or(QStringLiteral("1.0"));
    entry.appBytes = FS::measure(path, false, kMaxBundleFiles).size;
    // Needs the name and identifier set above, since both serve as folder names in the search.
    std::tie(entry.supportBytes, entry.cacheBytes) = ApplicationsService::supportSize(entry.name, entry.bundleID, home);
    entry.sizeBytes = saturatingAdd(saturatingAdd(entry.appBytes, entry.supportBytes), entry.cacheBytes);
    entry.lastUsed = BundleReader::lastUsedDate(path);
    entry.developer = ApplicationsService::developer(entry.bundleID);
    entry.tone = ApplicationsService::tone(entry.bundleID);
    return entry;
}

}  // namespace

namespace ApplicationsService {

Locations Locations::standard()
{
    QStringList folders;
    for (const QString& folder : Paths::applicationFolders())
        folders.append(StandardPath::of(folder));
    return {folders, StandardPath::of(Paths::home())};
}

bool isPathComponent(const QString& text)
{
    return !text.isEmpty() && text != QLatin1String(".") && text != QLatin1String("..")
        && !text.contains(QLatin1Char('/')) && !text.contains(QChar(u'\0'));
}

QStringList topLevelNames(const QString& folder)
{
    QStringList names;
    FileWalker::walk(folder, {.skipHidden = true}, [&](const FileWalker::Entry& entry) {
        names.append(QFile::decodeName(QByteArray(entry.name.data(), qsizetype(entry.name.size()))));
        // Keeps the walk at the top level by never going down into a folder.
        return FileWalker::Step::skipContents;
    });
    return names;
}

QList<AppEntry> scan(const Locations& locations)
{
    QList<AppEntry> entries;
    QSet<QString> seen;
    for (const QString& folder : locations.applicationFolders) {
        for (const QString& fileName : topLevelNames(folder)) {
            if (!fileName.endsWith(QLatin1String(".app")))
                continue;
            const QString path = join(folder, fileName);
            const auto info = BundleReader::read(path);
            // Tested before anything is measured, so a second copy of an application costs no
            // folder walk. The copy in the earlier folder wins, whatever its size.
            if (!info || !info->identifier || seen.contains(*info->identifier))
                continue;
            seen.insert(*info->identifier);
            entries.append(entryFor(path, fileName, *info, locations.home));
        }
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const AppEntry& a, const AppEntry& b) { return a.sizeBytes > b.sizeBytes; });
    return entries;
}

Async<QList<AppEntry>> scan(const std::shared_ptr<Executor>& executor, const Locations& locations)
{
    // The locations are captured by value, so the work does not depend on the caller's object
    // still existing when it runs.
    return runAsync(executor, {}, [locations](std::stop_token) { return scan(locations); });
}

QString developer(const QString& bundleID)
{
    // Empty pieces are dropped first: "com..example" gives "Example", while ".example" has one
    // piece left and counts as unknown.
    const QStringList pieces = bundleID.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (pieces.size() < 2)
        return L10n::tr("Unknown");
    if (pieces[0] == QLatin1String("com") && pieces[1] == QLatin1String("apple"))
        return L10n::tr("Apple");
    return capitalised(pieces[1]);
}

std::pair<qint64, qint64> supportSize(const QString& name, const QString& bundleID, const QString& home)
{
    const QString library = join(home, QStringLiteral("Library"));
    const QString support = library + QStringLiteral("/Application Support");
    const QString caches = library + QStringLiteral("/Caches");
    QStringList terms;
    // A name equal to the identifier names the same folders: counted once.
    for (const QString& term : {name, bundleID})
        if (isPathComponent(term) && !terms.contains(term))
            terms.append(term);
    qint64 supportBytes = 0;
    qint64 cacheBytes = 0;
    for (const QString& term : terms) {
        supportBytes = saturatingAdd(supportBytes, folderSize(join(support, term)));
        cacheBytes = saturatingAdd(cacheBytes, folderSize(join(caches, term)));
    }
    const QString preferences = library + QStringLiteral("/Preferences");
    for (const QString& fileName : topLevelNames(preferences)) {
        // Asks whether any term matches, so a file that begins with both the name and the
        // identifier is still added once.
        const bool matches = std::any_of(terms.begin(), terms.end(),
                                         [&](const QString& term) { return fileName.startsWith(term); });
        if (matches)
            supportBytes = saturatingAdd(supportBytes, fileSize(join(preferences, fileName)));
    }
    return {supportBytes, cacheBytes};
}

Tone tone(const QString& bundleID)
{
    quint64 h = 0;
    // The mask keeps h within 31 bits, so the next multiplication cannot overflow. For "ab", 97 *
    // 31 + 98 = 3105, and 3105 % 5 = 0 picks the first tone.
    for (const char32_t scalar : bundleID.toUcs4())
        h = (h * 31 + scalar) & 0x7fffffff;
    return kTones[h % kTones.size()];
}

}  // namespace ApplicationsService
