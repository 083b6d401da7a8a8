/*
 * Finds the processes started from inside a folder by comparing the resolved folder path with each
 * numeric /proc entry's executable link, and sends the terminate signal to a given process. A
 * process whose link cannot be read gives an empty path, which matches no folder.
 */
#include "Platform/RunningApplications.h"

#include <QByteArray>
#include <QFile>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

struct DirClose {
    void operator()(DIR* dir) const { closedir(dir); }
};

std::optional<pid_t> pidOf(const char* name)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(name, &end, 10);
    // The whole name must be a positive number, which passes over entries such as "self" and
    // "meminfo".
    if (errno != 0 || end == name || *end != '\0' || value <= 0 || value > INT_MAX)
        return std::nullopt;
    return pid_t(value);
}

QByteArray executableOf(pid_t pid)
{
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
    std::array<char, PATH_MAX> target{};
    const ssize_t length = readlink(link.constData(), target.data(), target.size());
    // readlink cuts a long target silently, so a completely filled buffer counts as unreadable.
    if (length <= 0 || std::size_t(length) >= target.size())
        return {};
    return QByteArray(target.data(), length);
}

// The folder as the kernel names it in /proc, with every link resolved.
QByteArray resolvedFolder(const QString& path)
{
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(QFile::encodeName(path).constData(), nullptr),
                                                       &std::free);
    return resolved ? QByteArray(resolved.get()) : QByteArray();
}

}  // namespace

namespace RunningApplications {

QList<pid_t> inBundle(const QString& bundlePath)
{
    const QByteArray folder = resolvedFolder(bundlePath);
    QList<pid_t> found;
    if (folder.isEmpty() || folder == "/")
        return found;
    // The closing slash keeps /opt/App from matching a program in /opt/App2.
    const QByteArray prefix = folder + '/';
    const std::unique_ptr<DIR, DirClose> proc(opendir("/proc"));
    if (!proc)
        return found;
    while (const dirent* entry = readdir(proc.get())) {
        const auto pid = pidOf(entry->d_name);
        if (pid && executableOf(*pid).startsWith(prefix))
            found.append(*pid);
    }
    return found;
}

bool requestQuit(pid_t pid)
{
    return kill(pid, SIGTERM) == 0;
}

}  // namespace RunningApplications
