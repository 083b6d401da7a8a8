/*
 * Has a shell in a private mount namespace hold a small tmpfs, then works on it through the
 * holder's /proc root. fill and release are meant for a disk whose refusal is empty, since only
 * then is the path set. HomeOn separately redirects the environment's home folders to a given root
 * and puts the saved values back when it goes.
 */
#include "Support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Each variable with its folder relative to the new home; the empty entry is the home itself.
const char* const kFolders[][2] = {{"HOME", ""}, {"XDG_DATA_HOME", "/.local/share"}, {"XDG_CONFIG_HOME", "/.config"},
                                   {"XDG_CACHE_HOME", "/.cache"}, {"XDG_STATE_HOME", "/.local/state"}};

// Writes `chunk` bytes at a time while they fit; false when nothing was refused yet (never here).
void writeWhileItFits(int fd, qint64 chunk)
{
    const QByteArray bytes(chunk, 'x');
    for (;;) {
        const ssize_t n = ::write(fd, bytes.constData(), size_t(chunk));
        if (n < 0 && errno == EINTR)
            continue;
        // A short write means the space ran out partway, and -1 means nothing was taken; both end
        // this chunk size.
        if (n < chunk)
            return;
    }
}

}  // namespace

FullDisk::FullDisk(const QString& at, qint64 size)
{
    if (!QDir().mkpath(at)) {
        m_refusal = QStringLiteral("cannot make ") + at;
        return;
    }
    // The shell mounts, says so, and keeps the namespace until its input closes.
    const QString script = QStringLiteral("mount -t tmpfs -o size=%1,mode=0700 brimlet-full \"$1\" && echo mounted && read _").arg(size);
    // The folder travels as the script's $1, after the "sh" that becomes $0, so spaces or quotes
    // in it cannot break the command.
    m_holder.start(QStringLiteral("unshare"), {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                                               QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"), at});
    // Waiting for the word "mounted" ensures the path is not used before the tmpfs is there.
    if (!m_holder.waitForStarted(10000) || !m_holder.waitForReadyRead(10000)
        || !m_holder.readAllStandardOutput().startsWith("mounted")) {
        m_refusal = QStringLiteral("no tmpfs in a private mount namespace here: ") + QString::fromLocal8Bit(m_holder.readAllStandardError());
        m_holder.kill();
        m_holder.waitForFinished(10000);
        return;
    }
    // unshare without --fork turns into the shell itself, so this pid belongs to the process
    // inside the namespace.
    m_path = QStringLiteral("/proc/%1/root%2").arg(m_holder.processId()).arg(QDir(at).absolutePath());
}

FullDisk::~FullDisk()
{
    if (m_holder.state() == QProcess::NotRunning)
        return;
    // End of input makes the shell's read return, so the holder exits and its namespace goes with
    // it.
    m_holder.closeWriteChannel();
    if (!m_holder.waitForFinished(10000))
        m_holder.kill();
    m_holder.waitForFinished(10000);
}

bool FullDisk::fill()
{
    const QByteArray filler = QFile::encodeName(m_path + QStringLiteral("/filler"));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Halves from 65536 down to 1, so that a gap too small for one size is still tried with
    // smaller ones.
    for (qint64 chunk = 64 * 1024; chunk >= 1; chunk /= 2)
        writeWhileItFits(fd, chunk);
    ::close(fd);
    // Not even one byte of a new file fits now.
    const QByteArray probe = QFile::encodeName(m_path + QStringLiteral("/probe"));
    const int probeFd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    // Creating the empty probe has to succeed; only the refused byte, with ENOSPC, proves that the
    // disk is full. errno is read straight after the write, before another call can change it.
    const bool full = probeFd >= 0 && ::write(probeFd, "x", 1) < 0 && errno == ENOSPC;
    if (probeFd >= 0)
        ::close(probeFd);
    ::unlink(probe.constData());
    return full;
}

void FullDisk::release() { QFile::remove(m_path + QStringLiteral("/filler")); }

HomeOn::HomeOn(const QString& root)
{
    const QString home = root + QStringLiteral("/home");
    for (const auto& [name, relative] : kFolders) {
        m_saved.append({name, qgetenv(name)});
        const QString path = home + QString::fromLatin1(relative);
        QDir().mkpath(path);
        // Set only after the folder has been made, so code that reads the variable finds it in
        // place.
        qputenv(name, QFile::encodeName(path));
    }
}

HomeOn::~HomeOn()
{
    for (const auto& [name, value] : m_saved)
        qputenv(name.constData(), value);
}
