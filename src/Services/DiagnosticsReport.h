#pragma once

#include "Async/Async.h"
#include "Async/Clock.h"
#include "Platform/UserNotificationCenter.h"

#include <QString>
#include <memory>

// The plain-text report that "Copy Diagnostics" puts on the clipboard: versions, hardware,
// locale, permissions and the program's folders. It holds no keys, no file contents and no
// user data beyond those paths.
namespace DiagnosticsReport {

// Call on the main thread; the file checks run in the background and the text arrives on the
// main thread. Never fails.
Async<QString> build(const std::shared_ptr<Executor>& executor,
                     std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>());

// "not-determined", "denied", "authorized".
QString statusWord(UserNotificationCenter::Authorization authorization);

}  // namespace DiagnosticsReport
