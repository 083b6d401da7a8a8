#include "Services/Safety.h"

#include "Platform/Paths.h"
#include "Platform/RawName.h"
#include "Platform/Trash.h"
#include "Platform/UserDirs.h"
#include "Services/FS.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <sys/stat.h>
#include <unordered_set>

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

// This desktop's names, and "Movies", which a home brought over from another system may hold.
constexpr std::array kPersonalFolders{"Documents", "Desktop", "Downloads", "Pictures", "Videos", "Movies", "Music", "Public"};

// Names looked up with views into a path, so no name is copied to be tested; a name of a length
// that none has is answered without hashing.
class NameSet {
public:
    NameSet(std::initializer_list<QStringView> names)
        : m_names(names)
    {
        for (const QStringView name : names)
            m_lengths |= bit(name.size());
    }
    bool contains(QStringView name) const { return (m_lengths & bit(name.size())) && m_names.contains(name); }

private:
    struct Hash {
        size_t operator()(QStringView text) const noexcept { return qHash(text); }
    };
    static std::uint64_t bit(qsizetype length) { return std::uint64_t(1) << std::min<qsizetype>(length, 63); }

    std::unordered_set<QStringView, Hash> m_names;
    std::uint64_t m_lengths = 0;
};

const NameSet& protectedComponents()
{
    static const NameSet set{u".git", u".hg", u".svn", u".ssh", u".gnupg", u".aws", u".kube", u"keychain-db",
                             u"Keychains", u"node_modules_backup"};
    return set;
}

const NameSet& protectedNames()
{
    static const NameSet set{u".env", u".env.local", u".env.development", u".env.production", u".env.test",
                             u".env.staging", u"id_rsa", u"id_ed25519", u"id_ecdsa", u"id_dsa", u"credentials",
                             u"config", u"known_hosts", u"authorized_keys", u".netrc", u".pgpass"};
    return set;
}

// Each begins with ".", so a name ends with one exactly when the text from one of its dots does.
const NameSet& protectedSuffixes()
{
    static const NameSet set{u".sqlite", u".sqlite3", u".db", u".mdb", u".realm", u".pem", u".key", u".crt", u".p12",
                             u".pfx", u".keychain", u".keychain-db", u".env", u".envrc", u".vdi", u".vmdk",
                             u".qcow2", u".utm", u".pvm", u".hds", u".vhdx"};
    return set;
}

const NameSet& sourceExtensions()
{
    static const NameSet set{u"swift", u"m", u"mm", u"h", u"c", u"cpp", u"cc", u"hpp", u"js", u"jsx", u"ts",
                             u"tsx", u"mjs", u"cjs", u"py", u"rb", u"go", u"rs", u"java", u"kt", u"scala",
                             u"php", u"cs", u"vb", u"fs", u"clj", u"ex", u"exs", u"vue", u"svelte", u"astro",
                             u"sql", u"graphql"};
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

QStringList protectedPrefixes(const QString& base)
{
    QStringList list;
    for (const char* prefix : kAbsolutePrefixes)
        list.append(QString::fromLatin1(prefix));
    return list + underHome(base, kHomePrefixes);
}

QStringList personalFolders(const QString& base)
{
    return underHome(base, kPersonalFolders) + UserDirs::folders();
}

bool isSourceExtension(QStringView extension)
{
    constexpr qsizetype kLongest = 7;  // "graphql"
    if (extension.isEmpty() || extension.size() > kLongest)
        return false;
    std::array<char16_t, kLongest> lower{};
    for (qsizetype i = 0; i < extension.size(); ++i)
        lower[i] = extension[i].toLower().unicode();
    return sourceExtensions().contains(QStringView(lower.data(), extension.size()));
}

// `standard` is in standard form, so its parts are never empty, "." or "..".
bool hasProtectedName(const QString& standard)
{
    QStringView name;
    for (qsizetype start = 1; start < standard.size();) {  // no tokenizer: this runs for every entry
        qsizetype end = standard.indexOf(u'/', start);
        if (end < 0)
            end = standard.size();
        name = QStringView(standard).mid(start, end - start);
        if (protectedComponents().contains(name))
            return true;
        start = end + 1;
    }
    if (name.isEmpty())
        return false;
    if (protectedNames().contains(name))
        return true;
    const qsizetype lastDot = name.lastIndexOf(u'.');
    for (qsizetype dot = lastDot; dot >= 0; dot = dot > 0 ? name.lastIndexOf(u'.', dot - 1) : -1)
        if (protectedSuffixes().contains(name.mid(dot)))
            return true;
    return lastDot >= 0 && isSourceExtension(name.mid(lastDot + 1));
}

using Reach = Safety::Snapshot::Reach;

Reach reachOfFolder(const QString& folder)
{
    struct stat info {};
    if (lstat(RawName::toBytes(folder).constData(), &info) != 0)
        return Reach::missing;
    return S_ISLNK(info.st_mode) ? Reach::link : Reach::clear;
}

// The home folder and the folders above it hold everything of the user's.
bool isProtectedIn(const QString& standard, const QString& base, const StandardPath::PrefixSet& prefixes)
{
    return StandardPath::isAtOrUnder(base, standard) || prefixes.covers(standard) || hasProtectedName(standard);
}

// What is on the way to the item's folder: the folders between the base (the home folder for an
// item in it, else "/") and the item, from the top, up to the first link or missing one. Each
// folder's verdict is remembered in `known`, and a folder is only ever judged with every folder
// above it clear.
Reach reachOfParent(const QString& standard, const QString& base, qsizetype parentEnd, QHash<QString, Reach>& known)
{
    const bool inHome = base != QLatin1String("/") && StandardPath::isAtOrUnder(standard, base);
    Reach reach = Reach::clear;
    for (qsizetype end = inHome ? base.size() : 0; reach == Reach::clear && end < parentEnd;) {
        end = standard.indexOf(QLatin1Char('/'), end + 1);
        const QString folder = standard.left(end);
        auto verdict = known.constFind(folder);
        if (verdict == known.cend())
            verdict = known.insert(folder, reachOfFolder(folder));
        reach = *verdict;
    }
    return reach;
}

// Where the item's folder ends; 0 or less when no folder lies between the base and the item.
qsizetype parentEndOf(const QString& standard, const QString& base)
{
    const bool inHome = base != QLatin1String("/") && StandardPath::isAtOrUnder(standard, base);
    const qsizetype parentEnd = standard.lastIndexOf(QLatin1Char('/'));
    return parentEnd - (inHome ? base.size() : 0);
}

}  // namespace

namespace Safety {

// Each single check builds only the list it needs.
bool isProtected(const QString& path)
{
    const QString base = home();
    return isProtectedIn(StandardPath::of(path), base, StandardPath::PrefixSet(protectedPrefixes(base)));
}

bool isPersonalData(const QString& path)
{
    return StandardPath::PrefixSet(personalFolders(home())).covers(StandardPath::of(path));
}

bool isReachedThroughLink(const QString& path)
{
    const QString standard = StandardPath::of(path);
    const QString base = home();
    if (parentEndOf(standard, base) <= 0)
        return false;
    QHash<QString, Reach> known;
    return reachOfParent(standard, base, standard.lastIndexOf(QLatin1Char('/')), known) == Reach::link;
}

qint64 sizeOf(const QString& path)
{
    const QString standard = StandardPath::of(path);
    struct stat info {};
    if (lstat(RawName::toBytes(standard).constData(), &info) != 0)
        return 0;
    if (S_ISDIR(info.st_mode))
        return FS::measure(standard, false, kMaxFiles).size;
    return qint64(info.st_blocks) * 512;
}

qint64 safeTrash(const QString& path, bool allowPersonal)
{
    Snapshot rules;
    if (rules.isProtected(path) || (!allowPersonal && rules.isPersonalData(path)) || rules.isReachedThroughLink(path))
        return 0;
    const QString standard = StandardPath::of(path);
    const qint64 bytes = sizeOf(standard);
    return Trash::moveToTrash(standard) ? bytes : 0;
}

TrashOutcome trashWithOutcome(const QString& path, bool allowPersonal)
{
    Snapshot rules;
    if (rules.isProtected(path) || rules.isReachedThroughLink(path))
        return TrashOutcome::protectedPath;
    if (!allowPersonal && rules.isPersonalData(path))
        return TrashOutcome::personal;
    const QString standard = StandardPath::of(path);
    struct stat info {};
    if (lstat(RawName::toBytes(standard).constData(), &info) != 0)
        return TrashOutcome::missing;
    return Trash::moveToTrash(standard) ? TrashOutcome::trashed : TrashOutcome::failed;
}

bool restore(const TrashedItem& item)
{
    if (isReachedThroughLink(item.original))
        return false;
    return Trash::restore(item.trashed, item.original);
}

Snapshot::Snapshot()
    : m_home(home())
    , m_protectedPrefixes(protectedPrefixes(m_home))
    , m_personalFolders(personalFolders(m_home))
{
}

bool Snapshot::isProtected(const QString& path) const
{
    return isProtectedIn(StandardPath::of(path), m_home, m_protectedPrefixes);
}

bool Snapshot::isPersonalData(const QString& path) const
{
    return m_personalFolders.covers(StandardPath::of(path));
}

bool Snapshot::isReachedThroughLink(const QString& path)
{
    const QString standard = StandardPath::of(path);
    if (parentEndOf(standard, m_home) <= 0)
        return false;
    const qsizetype parentEnd = standard.lastIndexOf(QLatin1Char('/'));
    const QStringView parent = QStringView(standard).left(parentEnd);
    if (parent != m_lastParent) {  // the items of one folder mostly come together
        m_lastParentReach = reachOfParent(standard, m_home, parentEnd, m_reach);
        m_lastParent = parent.toString();
    }
    return m_lastParentReach == Reach::link;
}

}  // namespace Safety
