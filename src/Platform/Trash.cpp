#include "Platform/Trash.h"

#include "Platform/OpenFolder.h"
#include "Platform/Paths.h"
#include "Platform/RawName.h"
#include "Platform/StandardPath.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// "NAME.N.trashinfo" must fit in one file-name component.
constexpr qsizetype kMaxBaseBytes = 200;
constexpr int kMaxAttempts = 10000;

struct TrashDir {
    QByteArray root;     // holds files/ and info/
    QByteArray topdir;   // empty for the home Trash, whose Path= values are absolute
};

QByteArray parentOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

std::optional<dev_t> deviceOf(const QByteArray& path)
{
    struct stat st {};
    if (stat(path.constData(), &st) != 0)
        return std::nullopt;
    return st.st_dev;
}

// The device the home Trash is (or will be) on: that of its nearest existing folder.
std::optional<dev_t> homeTrashDevice(const QByteArray& trash)
{
    for (QByteArray path = trash;; path = parentOf(path)) {
        if (const auto dev = deviceOf(path))
            return dev;
        if (path == "/")
            return std::nullopt;
    }
}

// The top folder of the mount that holds `path`: the highest folder on device `dev` on the way up
// from the item itself, so an item that is a mount point is its own top folder.
QByteArray topdirOf(const QByteArray& path, dev_t dev)
{
    QByteArray top = path;
    while (top != "/") {
        const QByteArray up = parentOf(top);
        if (deviceOf(up) != dev)
            break;
        top = up;
    }
    return top;
}

// The user may point the home Trash elsewhere with a link; a volume Trash must be a real folder,
// or another user could redirect what we move.
enum class Links { followed, refused };

bool isOwnFolder(const QByteArray& path, Links links)
{
    struct stat st {};
    const int read = links == Links::followed ? stat(path.constData(), &st) : lstat(path.constData(), &st);
    return read == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid();
}

// The Trash folders one move made, removed again (when still empty) if the move is refused, so a
// refused move leaves nothing behind.
class MadeFolders {
public:
    MadeFolders() = default;
    MadeFolders(const MadeFolders&) = delete;
    MadeFolders& operator=(const MadeFolders&) = delete;
    ~MadeFolders()
    {
        for (auto folder = m_made.rbegin(); folder != m_made.rend(); ++folder)
            rmdir(folder->constData());
    }

    bool make(const QByteArray& path, Links links)
    {
        if (mkdir(path.constData(), 0700) == 0)
            m_made.push_back(path);
        else if (errno != EEXIST)
            return refuse(path);
        return isOwnFolder(path, links) || refuse(path);
    }

    bool refuse(const QByteArray& path)
    {
        m_refused = path;
        return false;
    }

    void keep() { m_made.clear(); }
    // The last Trash folder that could not be made or is not ours; empty when none failed.
    const QByteArray& refused() const { return m_refused; }

private:
    std::vector<QByteArray> m_made;
    QByteArray m_refused;
};

bool prepare(const QByteArray& root, Links links, MadeFolders& made)
{
    return made.make(root, links) && made.make(root + "/files", links) && made.make(root + "/info", links);
}

std::optional<TrashDir> homeTrash(MadeFolders& made)
{
    const QByteArray root = QFile::encodeName(Paths::trashFolder());
    if (!QDir().mkpath(QFile::decodeName(parentOf(root)))) {
        made.refuse(root);
        return std::nullopt;
    }
    if (!prepare(root, Links::followed, made))
        return std::nullopt;
    return TrashDir{root, {}};
}

// $topdir/.Trash/$uid when .Trash is a real sticky folder, else $topdir/.Trash-$uid.
std::optional<TrashDir> volumeTrash(const QByteArray& topdir, MadeFolders& made)
{
    const QByteArray base = topdir == "/" ? QByteArray() : topdir;
    const QByteArray uid = QByteArray::number(getuid());
    struct stat shared {};
    if (lstat((base + "/.Trash").constData(), &shared) == 0 && S_ISDIR(shared.st_mode) && (shared.st_mode & S_ISVTX)) {
        const QByteArray root = base + "/.Trash/" + uid;
        if (prepare(root, Links::refused, made))
            return TrashDir{root, topdir};
    }
    const QByteArray root = base + "/.Trash-" + uid;
    if (prepare(root, Links::refused, made))
        return TrashDir{root, topdir};
    return std::nullopt;
}

// A mount point cannot be moved, and its own Trash would lie inside it: it gets none.
std::optional<TrashDir> trashFor(const QByteArray& path, dev_t dev, MadeFolders& made)
{
    const QByteArray home = QFile::encodeName(Paths::trashFolder());
    if (homeTrashDevice(home) == dev)
        return homeTrash(made);
    const QByteArray topdir = topdirOf(path, dev);
    if (topdir == path)
        return std::nullopt;
    return volumeTrash(topdir, made);
}

// Cuts a long name at a UTF-8 character boundary.
QByteArray shortened(const QByteArray& name)
{
    if (name.size() <= kMaxBaseBytes)
        return name;
    qsizetype end = kMaxBaseBytes;
    while (end > 0 && (static_cast<unsigned char>(name.at(end)) & 0xC0) == 0x80)
        --end;
    return name.left(end);
}

// Path= is relative to the top folder in a volume Trash and absolute in the home Trash; its bytes
// are percent-encoded so that any name (blanks, "%", newlines, non-UTF-8) reads back exactly.
QByteArray infoText(const TrashDir& trash, const QByteArray& path)
{
    QByteArray original = path;
    if (!trash.topdir.isEmpty())
        original = path.mid(trash.topdir == "/" ? 1 : trash.topdir.size() + 1);
    const QByteArray date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1();
    return "[Trash Info]\nPath=" + original.toPercentEncoding("/") + "\nDeletionDate=" + date + "\n";
}

// Reserves the name by making its info file first, so two movers never pick the same name.
bool writeInfo(const QByteArray& file, const QByteArray& text)
{
    const int fd = open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = write(fd, text.constData(), size_t(text.size())) == text.size();
    if (close(fd) != 0 || !written) {
        unlink(file.constData());
        return false;
    }
    return true;
}

// A failed rename is the Trash's doing when its disk is full or its files/ cannot be written; the
// item's own folder may refuse it too, and then the Trash is not to blame.
bool renameRefusedByTrash(int error, const QByteArray& files)
{
    return error == ENOSPC || error == EDQUOT || access(files.constData(), W_OK | X_OK) != 0;
}

}  // namespace

namespace Trash {

std::optional<QString> moveToTrash(const QString& path)
{
    return tryMoveToTrash(path).trashed;
}

MoveResult tryMoveToTrash(const QString& path)
{
    const QByteArray item = RawName::toBytes(StandardPath::of(path));
    struct stat st {};
    if (path.isEmpty() || item == "/" || lstat(item.constData(), &st) != 0)
        return {};
    MadeFolders made;
    const auto trash = trashFor(item, st.st_dev, made);
    if (!trash)
        return {std::nullopt, QFile::decodeName(made.refused())};
    const QString root = QFile::decodeName(trash->root);
    const QByteArray text = infoText(*trash, item);
    const QByteArray base = shortened(item.mid(item.lastIndexOf('/') + 1));
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        const QByteArray name = attempt == 1 ? base : base + '.' + QByteArray::number(attempt);
        const QByteArray info = trash->root + "/info/" + name + ".trashinfo";
        if (!writeInfo(info, text)) {
            if (errno == EEXIST)
                continue;
            return {std::nullopt, root};
        }
        const QByteArray target = trash->root + "/files/" + name;
        if (renameat2(AT_FDCWD, item.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) {
            made.keep();
            return {RawName::toText(target.toStdString()), {}};
        }
        const int error = errno;
        unlink(info.constData());
        if (error != EEXIST)
            return {std::nullopt, renameRefusedByTrash(error, trash->root + "/files") ? root : QString()};
    }
    return {};
}

bool restore(const QString& trashed, const QString& original)
{
    const QByteArray from = RawName::toBytes(StandardPath::of(trashed));
    const QByteArray to = RawName::toBytes(StandardPath::of(original));
    struct stat st {};
    if (trashed.isEmpty() || original.isEmpty() || to == "/" || lstat(from.constData(), &st) != 0)
        return false;
    if (lstat(to.constData(), &st) == 0 || errno != ENOENT)
        return false;
    QDir().mkpath(QFile::decodeName(parentOf(to)));
    if (renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0)
        return false;
    const QByteArray files = parentOf(from);
    if (files.endsWith("/files")) {
        const QByteArray name = from.mid(files.size() + 1);
        unlink((parentOf(files) + "/info/" + name + ".trashinfo").constData());
    }
    return true;
}

int removeOrphanInfoFiles(std::chrono::seconds minimumAge)
{
    const QByteArray root = QFile::encodeName(Paths::trashFolder());
    const OpenFolder files(root + "/files");
    const OpenFolder info(root + "/info");
    const auto names = files.isOpen() ? info.names() : std::nullopt;
    if (!names)
        return 0;
    const qint64 newest = QDateTime::currentSecsSinceEpoch() - minimumAge.count();
    int removed = 0;
    for (const QByteArray& name : *names) {
        if (!name.endsWith(".trashinfo") || name == ".trashinfo")
            continue;
        const QByteArray item = name.chopped(qsizetype(sizeof ".trashinfo") - 1);
        struct stat st {};
        if (fstatat(files.fd(), item.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT)
            continue;
        if (fstatat(info.fd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_mtim.tv_sec > newest)
            continue;
        removed += unlinkat(info.fd(), name.constData(), 0) == 0 ? 1 : 0;
    }
    return removed;
}

}  // namespace Trash
