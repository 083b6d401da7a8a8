/*
 * Reads an info file through a descriptor of its folder and picks the deletion date out of its
 * text. The two functions are independent: read returns raw bytes, and deletionDate parses
 * whatever text it is given.
 */
#include "Platform/TrashInfo.h"

#include "Platform/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An info file holds two short lines; anything bigger is not one of ours.
constexpr qint64 kMaxInfoBytes = 64 * 1024;

}  // namespace

namespace TrashInfo {

std::optional<QDateTime> deletionDate(const QByteArray& infoText)
{
    bool inGroup = false;
    for (const QByteArray& raw : infoText.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inGroup = line == "[Trash Info]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inGroup || equals < 0 || line.left(equals).trimmed() != "DeletionDate")
            continue;
        const QString value = QString::fromLatin1(line.mid(equals + 1).trimmed());
        const QDateTime date = QDateTime::fromString(value, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        // The first DeletionDate in the group decides; a malformed one ends the search even if a
        // valid one follows.
        if (!date.isValid())
            return std::nullopt;
        return date;
    }
    return std::nullopt;
}

std::optional<QByteArray> read(int infoFolder, const QByteArray& name)
{
    const QByteArray file = name + ".trashinfo";
    // O_NONBLOCK keeps the open from hanging on a FIFO without a writer. The type and size are
    // then checked on the open descriptor, so they describe the very file that is read.
    const UniqueFd fd(openat(infoFolder, file.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!fd.isOpen() || fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxInfoBytes)
        return std::nullopt;
    QByteArray bytes(qsizetype(info.st_size), '\0');
    const ssize_t got = ::read(fd.get(), bytes.data(), size_t(bytes.size()));
    if (got < 0)
        return std::nullopt;
    return bytes.left(qsizetype(got));
}

}  // namespace TrashInfo
