/*
 * Unpacks the engine from the bundled archive into the data folder and runs it through bash,
 * turning bad outcomes into Failure values. Both runners build their request in engineRequest,
 * which calls ensureInstalled first, so a run begins with an install check and may unpack before
 * it launches. That check looks at the program, its revision file and its checksum, and a copy
 * that fails it is replaced by way of a staging folder and a rename. A mutex and then a file lock
 * serialise the unpacking, while the first check takes neither. Revision files, checksums and
 * engine output pass through the same UTF-8 decoding.
 */
#include "Services/DunlinRuntime.h"

#include "Platform/Paths.h"
#include "Platform/Subprocess.h"
#include "Platform/UniqueFd.h"
#include "Services/AppLog.h"
#include "Services/Cleanup/EngineText.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <mutex>
#include <optional>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace DunlinRuntime {

// MARK: - Failure

Failure::Failure(Kind kind) : m_kind(kind) {}

// Must run after the fields are set, since description() reads them. The text is stored because
// what() hands out a pointer into m_what and may not throw while building a string.
Failure& Failure::described()
{
    m_what = description().toStdString();
    return *this;
}

Failure Failure::extractionFailed(const QString& message)
{
    Failure failure(Kind::extractionFailed);
    failure.m_message = message;
    return failure.described();
}

Failure Failure::timedOut(double after)
{
    Failure failure(Kind::timedOut);
    failure.m_after = after;
    return failure.described();
}

Failure Failure::exitFailure(int status, const QString& standardError)
{
    Failure failure(Kind::exitFailure);
    failure.m_status = status;
    failure.m_message = standardError;
    return failure.described();
}

// The raw reply is kept for callers to inspect through raw() but stays out of the description,
// which names only the underlying error.
Failure Failure::decode(const QString& underlying, const QString& raw)
{
    Failure failure(Kind::decode);
    failure.m_underlying = underlying;
    failure.m_raw = raw;
    return failure.described();
}

Failure Failure::notAvailable() { return Failure(Kind::notAvailable).described(); }

namespace {

// Whole seconds with the fraction dropped, kept within range for absurd time-outs.
long long wholeSeconds(double seconds)
{
    // NaN passes through clamp unchanged, and casting it to an integer is undefined.
    if (std::isnan(seconds))
        return 0;
    // Just below 2^63 (about 9.22e18), so the cast stays defined: 8.9 gives 8 and infinity gives
    // 9.0e18.
    constexpr double limit = 9.0e18;
    return static_cast<long long>(std::trunc(std::clamp(seconds, -limit, limit)));
}

}  // namespace

QString Failure::description() const
{
    switch (m_kind) {
    case Kind::extractionFailed:
        return QStringLiteral("Couldn't unpack the Dunlin engine: ") + m_message;
    case Kind::timedOut:
        return QStringLiteral("Dunlin didn't respond within %1s.").arg(wholeSeconds(m_after));
    case Kind::exitFailure:
        // The error output is appended after arg() has run, so a "%1" inside it is left as it is.
        return QStringLiteral("Dunlin exited with status %1: ").arg(m_status) + m_message;
    case Kind::decode:
        return QStringLiteral("Couldn't read Dunlin's response: ") + m_underlying;
    case Kind::notAvailable:
        return QStringLiteral("The Dunlin engine isn't bundled with this build.");
    }
    return {};
}

// MARK: - Files

namespace {

std::optional<QString> decodeUtf8(const QByteArray& bytes) { return EngineText::strictUtf8(bytes); }

// A missing file, an unreadable one and one that is not UTF-8 all give nothing; callers cannot
// tell them apart.
std::optional<QString> readUtf8File(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decodeUtf8(file.readAll());
}

// Follows the environment rather than caching it, so a test's temporary home is honoured.
QString engineFolder() { return Paths::dataFolder() + QStringLiteral("/Engine"); }
QString installedCopy() { return engineFolder() + QStringLiteral("/Dunlin"); }
QString executable() { return installedCopy() + QStringLiteral("/dunlin"); }

std::optional<QString> archive()
{
    const QString path = Paths::resources() + QStringLiteral("/Dunlin.tar.gz");
    return QFileInfo(path).isFile() ? std::optional(path) : std::nullopt;
}

// Without an installed revision the copy counts as stale, but without a bundled one it counts as
// current, since there is nothing to compare it with. Trimming lets a revision file with a final
// newline match one without.
bool isCurrent()
{
    const std::optional<QString> installed = readUtf8File(installedCopy() + QStringLiteral("/.dunlin-revision"));
    if (!installed)
        return false;
    const std::optional<QString> bundled = readUtf8File(Paths::resources() + QStringLiteral("/Dunlin.revision"));
    if (!bundled)
        return true;
    return installed->trimmed() == bundled->trimmed();
}

// The installed program matches the checksum packed beside its revision; a copy packed without
// one is not checked.
bool isWhole()
{
    const std::optional<QString> expected = readUtf8File(installedCopy() + QStringLiteral("/.dunlin-sha256"));
    if (!expected)
        return true;
    QFile program(executable());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A program that cannot be opened or read counts as damaged, which makes ensureInstalled
    // unpack again.
    if (!program.open(QIODevice::ReadOnly) || !hash.addData(&program))
        return false;
    // toHex() writes lower case, so the packed checksum is lowered to match.
    return QString::fromLatin1(hash.result().toHex()) == expected->trimmed().toLower();
}

// Cheapest test first: the program is hashed only when it exists and its revision matches.
// ensureInstalled asks this before every run, so the hash is computed each time a checksum was
// packed.
bool isInstalledAndCurrent() { return QFileInfo::exists(executable()) && isCurrent() && isWhole(); }

fs::path native(const QString& path) { return fs::path(QFile::encodeName(path).toStdString()); }

// The staging folder goes away however the unpacking ends; a failure to remove it is ignored.
class StagingFolder {
public:
    // The random name keeps this folder apart from one left behind earlier. Only the last level is
    // created, so the parent must exist already.
    explicit StagingFolder(const QString& parent)
        : m_path(parent + QStringLiteral("/_stage-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())
    {
        fs::create_directory(native(m_path));
    }
    ~StagingFolder()
    {
        // The overload with an error code is needed because an exception leaving a destructor ends
        // the process.
        std::error_code ignored;
        fs::remove_all(native(m_path), ignored);
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it.
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const QString& path() const { return m_path; }

private:
    QString m_path;
};

// Unpacks beside the final place and renames only after tar has succeeded, so a failed tar leaves
// the installed copy untouched. The staging folder lies inside the engine folder to keep the
// rename on one file system. The caller holds both install locks.
void extract(const QString& archivePath)
{
    const QString folder = engineFolder();
    fs::create_directories(native(folder));
    const StagingFolder staging(folder);
    Subprocess::Request tar;
    tar.program = QStringLiteral("/usr/bin/tar");
    tar.arguments = {QStringLiteral("-xzf"), archivePath, QStringLiteral("-C"), staging.path()};
    tar.collectStderr = true;
    const Subprocess::Result result = Subprocess::run(tar);
    if (result.exitStatus != 0)
        throw Failure::extractionFailed(decodeUtf8(result.standardError).value_or(QString()));
    const fs::path target = native(installedCopy());
    // The old copy must go first, as a rename onto a folder that is not empty fails.
    // symlink_status looks at the link itself, so a dangling link is found too, and remove_all
    // deletes the link and not its target.
    if (fs::exists(fs::symlink_status(target)))
        fs::remove_all(target);
    // The archive has to hold a top-level folder of this name; otherwise the rename throws and
    // nothing is installed.
    fs::rename(native(staging.path() + QStringLiteral("/Dunlin")), target);
}

// An exclusive lock on a file in the engine folder, held by one installer process at a time.
class InstallLock {
public:
    InstallLock()
    {
        const QByteArray path = QFile::encodeName(engineFolder() + QStringLiteral("/.install-lock"));
        // An flock belongs to the open file description, so a child process that inherited the
        // descriptor could keep the lock held; O_CLOEXEC prevents that. O_CREAT makes the file but
        // not its folder.
        m_fd.reset(::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        if (!m_fd.isOpen())
            throw std::system_error(errno, std::generic_category(), "cannot open the engine's install lock");
        // Blocks until the other holder lets go; a signal can interrupt the wait with EINTR, and
        // then it is tried again.
        while (::flock(m_fd.get(), LOCK_EX) != 0) {
            if (errno != EINTR)
                throw std::system_error(errno, std::generic_category(), "cannot lock the engine folder");
        }
    }

private:
    UniqueFd m_fd;  // the lock goes with it
};

std::mutex& installMutex()
{
    static std::mutex mutex;
    return mutex;
}

}  // namespace

// MARK: - Installation

bool isAvailable() { return QFileInfo::exists(executable()) || archive().has_value(); }

QString ensureInstalled()
{
    // Checked without any lock first, so the usual call does not wait for others.
    if (isInstalledAndCurrent())
        return executable();
    // With no archive there is nothing to unpack, so a stale or damaged copy also ends in
    // notAvailable here.
    const std::optional<QString> archivePath = archive();
    if (!archivePath)
        throw Failure::notAvailable();
    // The start-up install and a scan can arrive together, as can two instances of the app:
    // the second waits and then finds the copy the first unpacked.
    const std::scoped_lock processWide(installMutex());
    // The lock file lives in this folder, so the folder has to exist before InstallLock opens it.
    fs::create_directories(native(engineFolder()));
    const InstallLock acrossProcesses;
    if (!isInstalledAndCurrent()) {
        extract(*archivePath);
        AppLog::info(QStringLiteral("app"), QStringLiteral("Unpacked the Dunlin engine, revision ")
                                                + readUtf8File(installedCopy() + QStringLiteral("/.dunlin-revision")).value_or(QString()).trimmed());
    }
    return executable();
}

// MARK: - Running

namespace {

// Starts from the app's own environment and replaces these variables, so the programs found
// through PATH do not depend on how the app was started.
QStringList environment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/local/bin:/opt/homebrew/bin:/usr/bin:/bin:/usr/sbin:/sbin"));
    env.insert(QStringLiteral("DUNLIN_NON_INTERACTIVE"), QStringLiteral("1"));
    env.insert(QStringLiteral("NO_COLOR"), QStringLiteral("1"));
    return env.toStringList();
}

std::chrono::milliseconds timeLimit(double seconds)
{
    // Written as a negation so that NaN lands here along with zero and negative values.
    if (!(seconds > 0))
        return std::chrono::milliseconds(0);
    // The cap keeps the conversion to milliseconds from overflowing. Rounding up means a tiny
    // positive limit never becomes 0: 0.0004 s gives 1 ms, and 8 s gives 8000 ms.
    constexpr double tenYears = 10.0 * 365 * 24 * 3600;
    return std::chrono::ceil<std::chrono::milliseconds>(std::chrono::duration<double>(std::min(seconds, tenYears)));
}

Subprocess::Request engineRequest(const QStringList& arguments, double timeout)
{
    Subprocess::Request request;
    request.program = QStringLiteral("/bin/bash");
    // The program's path is bash's first argument, followed by the engine's own. Any unpacking
    // happens here, before the process starts, so it does not count towards the time-out, and its
    // exceptions reach the runner's caller.
    request.arguments = QStringList{ensureInstalled()} + arguments;
    request.environment = environment();
    request.timeout = timeLimit(timeout);
    return request;
}

}  // namespace

void runStreaming(const QStringList& arguments, double timeout, const std::function<void(const QString&)>& onLine,
                  std::stop_token stop)
{
    Subprocess::Request request = engineRequest(arguments, timeout);
    request.stop = std::move(stop);
    // Capturing onLine by reference is sound because Subprocess::run returns only after the engine
    // has ended.
    request.onStdoutLine = [&onLine](const QByteArray& line) {
        if (const std::optional<QString> text = decodeUtf8(line))
            onLine(*text);
    };
    if (Subprocess::run(request).timedOut)
        throw Failure::timedOut(timeout);
}

QString run(const QStringList& arguments, double timeout)
{
    Subprocess::Request request = engineRequest(arguments, timeout);
    request.collectStdout = true;
    request.collectStderr = true;
    const Subprocess::Result result = Subprocess::run(request);
    // Tested before the exit status, so a run cut off by the limit is reported as timedOut
    // whatever status it ended with.
    if (result.timedOut)
        throw Failure::timedOut(timeout);
    if (result.exitStatus != 0)
        throw Failure::exitFailure(result.exitStatus, decodeUtf8(result.standardError).value_or(QString()));
    return decodeUtf8(result.standardOutput).value_or(QString());
}

// Skips a banner before the reply: "Ready {"a":1}" gives "{"a":1}". Anything after the JSON stays
// in the text.
QString jsonPart(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('{') || text[i] == QLatin1Char('['))
            return text.mid(i);
    }
    return text;
}

}  // namespace DunlinRuntime
