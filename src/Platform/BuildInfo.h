#pragma once

#include <QString>
#include <optional>

// The version texts of the program and of the running system, for the launch line of the log,
// the About window and the diagnostics.
namespace BuildInfo {

// "1.2.0 (7)": the short version and the build number from the build's version.
QString appVersion();
// The bare short version, or none when the build gave no version.
std::optional<QString> shortVersion();
// "Linux 6.1.0": the running kernel's major, minor and patch numbers.
QString osVersion();

// The rules behind them, with the values passed in.
// A missing or empty short version reads "0.0", a missing or empty build "0".
QString versionText(const std::optional<QString>& shortVersion, const std::optional<QString>& build);
// Splits "major.minor.patch[.build]" into the short version and the build.
std::pair<std::optional<QString>, std::optional<QString>> splitVersion(const QString& version);
// "Linux " and the first three numbers of a kernel release such as "6.1.0-13-amd64"; a missing
// number reads 0.
QString osVersionText(const QString& kernelRelease);

}  // namespace BuildInfo
