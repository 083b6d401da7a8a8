#include "Services/Safety.h"

#include "Platform/Paths.h"
#include "Platform/StandardPath.h"
#include "Platform/Trash.h"
#include "Platform/UserDirs.h"
#include "Services/FS.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <array>
#include <sys/stat.h>

namespace {

constexpr qsizetype kMaxFiles = 60000;

constexpr std::array kAbsolutePrefixes{
    "/System", "/private/var", "/private/etc", "/usr", "/bin", "/sbin", "/opt", "/etc", "/var", "/dev", "/Network",
    "/Volumes",
    // This platform's own system folders and mount points.
    "/proc", "/sys", "/run", "/boot", "/lib", "/lib32", "/lib64", "/libx32", "/srv", "/root", "/snap", "/media",
    "/mnt",
};

constexpr std::array kHomePrefixes{
    "Library/Photos", "Library/Mobile Documents", "Library/CloudStorage", "Library/Containers/com.apple",
    "Library/Keychains", "Library/Safari", "Library/Messages", "Library/IdentityServices",
    "Library/Group Containers", "Library/Application Support/AddressBook",
    "Library/Application Support/CallHistoryDB", "Library/Application Support/com.apple.TCC", ".ssh", ".gnupg",
    ".aws", ".config/gcloud", ".kube", "OrbStack", ".orbstack", ".colima", ".lima", ".docker/machine", "Parallels",
    "Virtual Machines.localized",
};

constexpr std::array kProtectedSuffixes{
    ".sqlite", ".sqlite3", ".db", ".mdb", ".realm", ".pem", ".key", ".crt", ".p12", ".pfx", ".keychain",
    ".keychain-db", ".env", ".envrc", ".vdi", ".vmdk", ".qcow2", ".utm", ".pvm", ".hds", ".vhdx",
};

constexpr std::array kPersonalFolders{"Documents", "Desktop", "Downloads", "Pictures", "Movies", "Music", "Public"};

template <std::size_t N>
QSet<QString> setOf(const std::array<const char*, N>& names)
{
    QSet<QString> set;
    for (const char* name : names)
        set.insert(QString::fromLatin1(name));
    return set;
}

const QSet<QString>& protectedComponents()
{
    static const QSet<QString> set = setOf(std::array{
        ".git", ".hg", ".svn", ".ssh", ".gnupg", ".aws", ".kube", "keychain-db", "Keychains", "node_modules_backup"});
    return set;
}

const QSet<QString>& protectedNames()
{
    static const QSet<QString> set = setOf(std::array{
        ".env", ".env.local", ".env.development", ".env.production", ".env.test", ".env.staging", "id_rsa",
        "id_ed25519", "id_ecdsa", "id_dsa", "credentials", "config", "known_hosts", "authorized_keys", ".netrc",
        ".pgpass"});
    return set;
}

const QSet<QString>& sourceExtensions()
{
    static const QSet<QString> set = setOf(std::array{
        "swift", "m", "mm", "h", "c", "cpp", "cc", "hpp", "js", "jsx", "ts", "tsx", "mjs", "cjs", "py", "rb", "go",
        "rs", "java", "kt", "scala", "php", "cs", "vb", "fs", "clj", "ex", "exs", "vue", "svelte", "astro", "sql",
        "graphql"});
    return set;
}

QString home()
{
    return StandardPath::of(Paths::home());
}

template <std::size_t N>
QStringList underHome(const QString& base, const std::array<const char*, N>& relatives)
{
    QStringList list;
    for (const char* relative : relatives)
        list.append(StandardPath::of(base + QLatin1Char('/') + QString::fromUtf8(relative)));
    return list;
}

QStringList protectedPrefixes()
{
    QStringList list;
    for (const char* prefix : kAbsolutePrefixes)
        list.append(QString::fromLatin1(prefix));
    return list + underHome(home(), kHomePrefixes);
}

QStringList personalFolders()
{
    return underHome(home(), kPersonalFolders) + UserDirs::folders();
}

bool isAtOrUnderAny(const QString& path, const QStringList& prefixes)
{
    const QString standard = StandardPath::of(path);
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const QString& prefix) { return StandardPath::isAtOrUnder(standard, prefix); });
}

bool hasProtectedName(const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (std::any_of(parts.begin(), parts.end(), [](const QString& part) { return protectedComponents().contains(part); }))
        return true;
    if (parts.isEmpty())
        return false;
    const QString& name = parts.last();
    if (protectedNames().contains(name))
        return true;
    if (std::any_of(kProtectedSuffixes.begin(), kProtectedSuffixes.end(),
                    [&](const char* suffix) { return name.endsWith(QLatin1String(suffix)); }))
        return true;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && sourceExtensions().contains(name.mid(dot + 1).toLower());
}

}  // namespace

namespace Safety {

bool isProtected(const QString& path)
{
    // The home folder and the folders above it hold everything of the user's.
    if (StandardPath::isAtOrUnder(home(), StandardPath::of(path)))
        return true;
    return isAtOrUnderAny(path, protectedPrefixes()) || hasProtectedName(path);
}

bool isPersonalData(const QString& path)
{
    return isAtOrUnderAny(path, personalFolders());
}

bool isReachedThroughLink(const QString& path)
{
    const QString standard = StandardPath::of(path);
    const QString base = home();
    const bool inHome = base != QLatin1String("/") && StandardPath::isAtOrUnder(standard, base);
    QString folder = inHome ? base : QString();
    const QStringList parts = standard.mid(folder.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        folder += QLatin1Char('/') + parts.at(i);
        struct stat info {};
        if (lstat(QFile::encodeName(folder).constData(), &info) != 0)
            return false;
        if (S_ISLNK(info.st_mode))
            return true;
    }
    return false;
}

qint64 sizeOf(const QString& path)
{
    const QString standard = StandardPath::of(path);
    struct stat info {};
    if (lstat(QFile::encodeName(standard).constData(), &info) != 0)
        return 0;
    if (S_ISDIR(info.st_mode))
        return FS::measure(standard, false, kMaxFiles).size;
    return qint64(info.st_blocks) * 512;
}

qint64 safeTrash(const QString& path, bool allowPersonal)
{
    if (isProtected(path) || (!allowPersonal && isPersonalData(path)) || isReachedThroughLink(path))
        return 0;
    const QString standard = StandardPath::of(path);
    const qint64 bytes = sizeOf(standard);
    return Trash::moveToTrash(standard) ? bytes : 0;
}

bool restore(const TrashedItem& item)
{
    if (isReachedThroughLink(item.original))
        return false;
    return Trash::restore(item.trashed, item.original);
}

}  // namespace Safety
