#pragma once

#include "Async/Async.h"
#include "Models/AppPreferences.h"

#include <functional>

class AppState;

// What a main window does each time its content is shown: start reading the keyring, refresh the
// storage figures, then reconcile the login item, install or update the engine, tidy the Trash and
// purge its old items (when on) in the background, and re-arm the notifications and the low-disk
// check.
namespace StartupTask {

struct Steps {
    std::function<void()> loadKeys;  // returns at once: the keyring's first read runs on a worker
    std::function<Async<void>()> refreshStorage;
    std::function<AppPreferences()> prefs;
    std::function<void(bool openAtLogin)> reconcileLoginItem;
    std::function<void()> installEngine;  // returns at once; the work and its errors stay in the background
    std::function<void()> tidyTrash;  // returns at once
    std::function<void(qint64 olderThanDays)> purgeOldTrash;  // returns at once
    std::function<void()> resyncNotifications;
    std::function<void()> checkLowDisk;
};

// Starts the task; the steps after the refresh run on the main thread once it has finished.
void run(const Steps& steps);

// The real steps over the store.
Steps live(AppState& appState);

}  // namespace StartupTask
