/*
 * Saves bytes by writing a temporary file next to the destination and renaming it into place.
 * replace() resolves links, picks the mode and runs the steps, passing back an empty text on
 * success or the failing step with its system error. write() turns that into a bool and uses a
 * shared, mutex-guarded set of paths to decide whether a failure is logged.
 */
#include "Platform/AtomicFile.h"

#include "Platform/UniqueFd.h"
#include "Services/AppLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Files whose last save failed, so the next failures of the same file stay out of the log.
QMutex failingMutex;
// Holds paths as the caller gave them, before links are resolved; access needs failingMutex.
QSet<QString> failing;

QString reason(const char* step, int error) { return QString::fromLatin1(step) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)); }

bool writeAll(int fd, QByteArrayView bytes)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes sets no error, so one is supplied for the caller's message.
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// The temporary file is written, synced and closed; the first failing step is the reason.
QString writeTemporary(UniqueFd fd, QByteArrayView bytes, mode_t mode)
{
    // Set on the descriptor, so the process's umask does not reduce the mode.
    if (::fchmod(fd.get(), mode) != 0)
        return reason("chmod", errno);
    if (!writeAll(fd.get(), bytes))
        return reason("write", errno);
    // Must come before the rename, or a crash could leave the new name pointing at data that never
    // reached the disk.
    if (::fsync(fd.get()) != 0)
        return reason("sync", errno);
    // release() gives up ownership, so the descriptor is not closed a second time by its
    // destructor.
    if (::close(fd.release()) != 0)
        return reason("close", errno);
    return {};
}

// A file reached through a symbolic link (a dotfile kept elsewhere) is replaced at its target, as
// QSaveFile did, so the link stays.
QString target(const QString& path)
{
    QFileInfo info(path);
    // The limit ends the walk when links point at each other in a circle.
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info = QFileInfo(info.symLinkTarget());
    return info.absoluteFilePath();
}

mode_t modeFor(const QString& file, std::optional<mode_t> mode)
{
    struct stat info {};
    if (mode)
        return *mode;
    return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_mode & 07777 : 0600;
}

QString replace(const QString& path, QByteArrayView bytes, std::optional<mode_t> wanted)
{
    const QString file = target(path);
    const mode_t mode = modeFor(file, wanted);
    // The result is not needed here: if the folder is still missing, creating the temporary file
    // fails and gives the reason.
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Sharing the folder keeps the rename within one file system. mkostemp() replaces the X's in
    // this buffer, which then holds the real name.
    QByteArray temporary = QFile::encodeName(file) + ".XXXXXX";
    UniqueFd fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.isOpen())
        return reason("create", errno);
    QString failure = writeTemporary(std::move(fd), bytes, mode);
    if (failure.isEmpty() && std::rename(temporary.constData(), QFile::encodeName(file).constData()) != 0)
        failure = reason("rename", errno);
    if (!failure.isEmpty())
        ::unlink(temporary.constData());
    return failure;
}

}  // namespace

namespace AtomicFile {

bool write(const QString& path, QByteArrayView bytes, std::optional<mode_t> mode)
{
    const QString failure = replace(path, bytes, mode);
    // Taken after the disk work, so a slow save does not hold up others.
    QMutexLocker lock(&failingMutex);
    if (failure.isEmpty()) {
        failing.remove(path);
        return true;
    }
    if (!failing.contains(path)) {
        failing.insert(path);
        AppLog::error(QStringLiteral("storage"), QStringLiteral("Not saved, the old file is kept: ") + path + QStringLiteral(" (") + failure + QLatin1Char(')'));
    }
    return false;
}

}  // namespace AtomicFile
