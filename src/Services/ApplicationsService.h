#pragma once

#include "Async/Async.h"
#include "Async/Clock.h"
#include "Async/Timers.h"
#include "Models/AppEntry.h"
#include "Models/AppUpdateInfo.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// The installed applications: the scan of the application folders, the store's update lookup
// and the hand-off to its page, and the uninstall.
namespace ApplicationsService {

// Where applications and their files are looked for. Paths come in standard form.
struct Locations {
    QStringList applicationFolders;  // only their top level is read, in this order
    QString home;                    // holds Library/Application Support, Library/Caches, Library/Preferences

    // This system's application folders (Paths::applicationFolders), for the current home folder.
    static Locations standard();
};

// Every "*.app" bundle with an identifier at the top of the application folders, one per
// identifier (the first met), largest first; entries of equal size keep the order they were
// found in. It never fails: a problem leaves an application out or a size at 0.
Async<QList<AppEntry>> scan(const std::shared_ptr<Executor>& executor,
                            const Locations& locations = Locations::standard());
// The same, blocking.
QList<AppEntry> scan(const Locations& locations);

// The rules behind the scan.
// "Apple" for com.apple.*, else the second piece of the identifier capitalised; "Unknown" for
// fewer than two pieces. Both texts in the current UI language.
QString developer(const QString& bundleID);
// The sizes of the application's support folders plus its preference files, and of its cache
// folders. A name or identifier that is not one valid path component adds nothing.
std::pair<qint64, qint64> supportSize(const QString& name, const QString& bundleID, const QString& home);
Tone tone(const QString& bundleID);

// Shared by the scan and the uninstall.
// Whether a bundle's name or identifier can stand as one part of a path: not empty, not "." or
// "..", no "/" (nor a NUL). Anything else would match every file or reach other folders.
bool isPathComponent(const QString& text);
// The names at the top of a folder in the order the file system lists them, hidden ones left
// out; none for a folder that cannot be read (a link to one is not followed).
QStringList topLevelNames(const QString& folder);

// ---- Updates ----

// How the store is asked. An empty base address (the build's default) asks nothing.
struct UpdateLookup {
    QString baseAddress;  // "https://host/", ending in "/"
    std::chrono::milliseconds limit{4000};
    std::shared_ptr<Executor> executor;
    std::shared_ptr<Timers> timers;

    // The base address the build was given.
    static UpdateLookup standard(std::shared_ptr<Executor> executor, std::shared_ptr<Timers> timers);
};

// One lookup per distinct identifier, all at once, on the calling thread's event loop (the main
// thread); the store's answer for every identifier it knows, newer or not. Never fails.
Async<QHash<QString, AppUpdateInfo>> checkUpdates(const QStringList& bundleIDs, const UpdateLookup& lookup);

// The rules behind it: the request's address (nothing when it does not form an address that may
// be asked) and the answer's body read as the first result.
std::optional<QUrl> lookupUrl(const QString& baseAddress, const QString& bundleID);
std::optional<AppUpdateInfo> decodeLookup(const QByteArray& body);

// Opens the store's page of the application at the store host the build was given; nothing
// happens when it was given none (the default). `open` is QDesktopServices::openUrl in the app.
using UrlOpener = std::function<bool(const QUrl&)>;
void openAppStore(const AppUpdateInfo& update, const UrlOpener& open);
// The rule behind it: nothing when the host is empty or the link does not form a URL.
std::optional<QUrl> appStoreLink(qint64 trackID, const QString& webHost);

// ---- Uninstall ----

struct UninstallEnvironment {
    std::shared_ptr<Executor> executor;
    std::shared_ptr<Clock> clock;
    std::shared_ptr<Timers> timers;
    Locations locations = Locations::standard();
};

// Asks every running process of the application to quit and waits up to 5 s for them; if one
// still runs it gives false and moves nothing, since forcing it would lose unsaved work. Then
// moves the bundle to the Trash and, whatever became of it, the application's leftovers in the
// home folder's Library. True when the bundle is gone from its place afterwards. An entry whose
// address is not a "*.app" folder at the top of an application folder is refused outright.
Async<bool> uninstall(const AppEntry& entry, const UninstallEnvironment& environment);

}  // namespace ApplicationsService
