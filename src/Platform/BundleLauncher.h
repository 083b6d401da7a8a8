#pragma once

#include <QString>
#include <optional>

// Starting an application bundle: its executable (Contents/MacOS/<CFBundleExecutable>) as a
// detached process with no arguments, never through a shell.
namespace BundleLauncher {

// The executable the bundle names, when the name is one plain file name and the file is there
// and executable; a name that would reach outside Contents/MacOS gives nothing.
std::optional<QString> executableOf(const QString& bundlePath);

// Blocking (it reads the bundle); false when there is nothing to start or it did not start.
bool launch(const QString& bundlePath);

}  // namespace BundleLauncher
