#pragma once

#include "Async/Async.h"
#include "Async/Executor.h"
#include "Async/Timers.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class Updater;

// What the settings page reaches besides the store, so tests can hand it a manual executor,
// fake time and recorders. `live()` gives the real ones.
struct SettingsDependencies {
    std::shared_ptr<Executor> executor;
    std::shared_ptr<Timers> timers;
    // Registers (true) or removes (false) the login item; failures are dropped.
    std::function<void(bool)> applyLoginItem;
    // Deletes Trash items older than the days given; blocking, run off the main thread.
    std::function<void(qint64 olderThanDays)> purgeOldTrash;
    // Whether the program can read the user's files; a file check, run off the main thread.
    std::function<bool()> hasFullDiskAccess;
    std::function<void()> openFullDiskAccessSettings;
    std::function<Async<QString>()> buildDiagnostics;
    std::function<void(const QString&)> copyText;  // onto the clipboard, replacing what it held
    std::function<void(const QString& folder)> revealFolder;
    std::function<void(const QUrl&)> openUrl;
    std::function<void(const QString& id)> openWindow;  // one of the application's windows, by id
    QUrl privacyPolicy;  // empty: the build names none
    // The application's updater; none while it cannot be reached.
    std::function<Updater*()> updater;

    static SettingsDependencies live();
};
