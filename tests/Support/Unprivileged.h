#pragma once

#include "Support/TempHome.h"

#include <functional>

// Runs `checks` as an unprivileged user, so that a test of folders the program cannot read holds
// under root (as the CI runs) too. Under root the test's temporary home is handed to `nobody` and
// the checks run in a child process that drops to that user: a death test in its own style, which
// runs this test again from its start up to here, so `checks` may only use what the test built
// before the call. A failed check or a child that cannot drop fails the test. What the child
// leaves in the temporary folder is removed when it has ended.
void runAsUnprivilegedUser(const TempHome& home, const std::function<void()>& checks);
