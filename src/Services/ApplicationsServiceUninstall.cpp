#include "Services/ApplicationsService.h"

#include "Platform/RunningApplications.h"
#include "Platform/StandardPath.h"
#include "Services/Safety.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

using namespace std::chrono_literals;

constexpr auto kPollInterval = 100ms;
constexpr auto kQuitWait = 5s;
const QStringList kLeftoverRoots{QStringLiteral("Library/Application Support"), QStringLiteral("Library/Caches"),
                                 QStringLiteral("Library/Preferences")};

bool exists(const QString& path)
{
    struct stat info {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// The bundle's path when the entry names a "*.app" at the top of an application folder. An entry
// may come from the cache file, and its address decides which processes are asked to quit and
// what is moved.
std::optional<QString> bundlePathOf(const AppEntry& entry, const ApplicationsService::Locations& locations)
{
    if (!entry.url.isLocalFile())
        return std::nullopt;
    const QString path = entry.url.toLocalFile();
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    if (StandardPath::of(path) != path || !fileName.endsWith(QLatin1String(".app"))
        || fileName.startsWith(QLatin1Char('.')))
        return std::nullopt;
    const QString parent = StandardPath::of(info.path());
    if (!locations.applicationFolders.contains(parent))
        return std::nullopt;
    return path;
}

// A file or folder of the application by its name: the identifier or the name itself, or a
// property list named after either. Terms that are no valid path part match nothing.
bool isLeftover(const QString& fileName, const AppEntry& entry)
{
    const QString n = fileName.toLower();
    QStringList terms;
    for (const QString& term : {entry.bundleID, entry.name})
        if (ApplicationsService::isPathComponent(term))
            terms.append(term.toLower());
    const bool isPlist = fileName.endsWith(QLatin1String(".plist"));
    const bool matches = std::any_of(terms.begin(), terms.end(), [&](const QString& term) {
        return n == term || (isPlist && n.startsWith(term + QLatin1Char('.')));
    });
    if (!matches)
        return false;
    // The system's own files stay unless they are exactly the application's.
    return !n.startsWith(QLatin1String("com.apple")) || n == entry.bundleID.toLower();
}

void clearLeftovers(const AppEntry& entry, const QString& home)
{
    for (const QString& root : kLeftoverRoots) {
        const QString folder = home + QLatin1Char('/') + root;
        for (const QString& fileName : ApplicationsService::topLevelNames(folder))
            if (isLeftover(fileName, entry))
                Safety::safeTrash(folder + QLatin1Char('/') + fileName, false);  // a failed move is passed over
    }
}

// Moves the bundle, then its leftovers whatever became of it; true when the bundle is gone.
bool trashBundleAndLeftovers(const AppEntry& entry, const QString& bundlePath, const QString& home)
{
    const bool gone = Safety::safeTrash(bundlePath, false) > 0 || !exists(bundlePath);
    clearLeftovers(entry, home);
    return gone;
}

// One uninstall from the request to quit to the file moves.
class Uninstall : public std::enable_shared_from_this<Uninstall> {
public:
    Uninstall(AppEntry entry, QString bundlePath, ApplicationsService::UninstallEnvironment environment)
        : m_entry(std::move(entry)), m_bundlePath(std::move(bundlePath)), m_environment(std::move(environment)),
          m_promise(m_environment.executor)
    {
    }

    Async<bool> start()
    {
        auto self = shared_from_this();
        runAsync(m_environment.executor, {}, [path = m_bundlePath](std::stop_token) {
            const QList<pid_t> running = RunningApplications::inBundle(path);
            for (const pid_t pid : running)
                RunningApplications::requestQuit(pid);
            return !running.isEmpty();
        }).then([self](bool asked) {
            if (!asked) {
                self->moveFiles();
                return;
            }
            self->m_deadline = self->m_environment.clock->now().addMSecs(std::chrono::milliseconds(kQuitWait).count());
            self->waitForQuit();
        });
        return m_promise.async();
    }

private:
    void waitForQuit()
    {
        auto self = shared_from_this();
        m_environment.timers->schedule(kPollInterval, [self] {
            runAsync(self->m_environment.executor, {}, [path = self->m_bundlePath](std::stop_token) {
                return RunningApplications::inBundle(path).isEmpty();
            }).then([self](bool quit) {
                if (quit)
                    self->moveFiles();
                else if (self->m_environment.clock->now() >= self->m_deadline)
                    self->m_promise.resolve(false);  // never forced: it may hold unsaved work
                else
                    self->waitForQuit();
            });
        });
    }

    void moveFiles()
    {
        auto self = shared_from_this();
        runAsync(m_environment.executor, {}, [self](std::stop_token) {
            return trashBundleAndLeftovers(self->m_entry, self->m_bundlePath, self->m_environment.locations.home);
        }).then([self](bool gone) { self->m_promise.resolve(gone); });
    }

    const AppEntry m_entry;
    const QString m_bundlePath;
    const ApplicationsService::UninstallEnvironment m_environment;
    const Promise<bool> m_promise;
    QDateTime m_deadline;
};

}  // namespace

namespace ApplicationsService {

Async<bool> uninstall(const AppEntry& entry, const UninstallEnvironment& environment)
{
    const auto bundlePath = bundlePathOf(entry, environment.locations);
    if (!bundlePath) {
        Promise<bool> refused(environment.executor);
        refused.resolve(false);
        return refused.async();
    }
    return std::make_shared<Uninstall>(entry, *bundlePath, environment)->start();
}

}  // namespace ApplicationsService
