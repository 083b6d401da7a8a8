#pragma once

#include "Async/Async.h"
#include "Async/Executor.h"
#include "StartupTask.h"

#include <functional>
#include <memory>

// Start-up steps that do nothing: the storage refresh resolves at once (telling `onRun` first)
// and every later step is a no-op, so a test's window starts without reaching the system.
inline StartupTask::Steps quietStartup(std::shared_ptr<Executor> executor, std::function<void()> onRun = {})
{
    return {
        .loadKeys = [] {},
        .refreshStorage =
            [executor = std::move(executor), onRun = std::move(onRun)] {
                if (onRun)
                    onRun();
                Promise<void> done(executor);
                done.resolve();
                return done.async();
            },
        .prefs = [] { return AppPreferences{}; },
        .reconcileLoginItem = [](bool) {},
        .installEngine = [] {},
        .tidyTrash = [] {},
        .purgeOldTrash = [](qint64) {},
        .resyncNotifications = [] {},
        .checkLowDisk = [] {},
    };
}
