/*
 * Checks the version texts that the program shows for itself and for the system. Version parts
 * travel as optionals: splitVersion cuts the build's version into a short version and a build
 * number, and versionText joins them again, filling in whatever is missing. The kernel release is
 * reduced to three plain numbers in the same tolerant way, so odd input gives zeros and not a
 * failure.
 */
#include "Platform/BuildInfo.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct VersionCase {
    std::optional<QString> shortVersion;
    std::optional<QString> build;
    const char* expected;
};

}  // namespace

TEST(BuildInfo, VersionTextFallsBackPerPart)
{
    // Each part has its own default, 0.0 for the version and 0 for the build. The last row holds
    // empty strings, which are set optionals, yet they count as missing too.
    const VersionCase cases[] = {
        {QStringLiteral("1.4.2"), QStringLiteral("87"), "1.4.2 (87)"},
        {QStringLiteral("1.4.2"), std::nullopt, "1.4.2 (0)"},
        {std::nullopt, QStringLiteral("87"), "0.0 (87)"},
        {std::nullopt, std::nullopt, "0.0 (0)"},
        {QString(), QString(), "0.0 (0)"},
    };
    for (const VersionCase& c : cases)
        EXPECT_EQ(BuildInfo::versionText(c.shortVersion, c.build), QString::fromUtf8(c.expected)) << c.expected;
}

TEST(BuildInfo, BuildVersionSplitsIntoShortVersionAndBuild)
{
    using Split = std::pair<std::optional<QString>, std::optional<QString>>;
    EXPECT_EQ(BuildInfo::splitVersion(QStringLiteral("1.0.0")), Split(QStringLiteral("1.0.0"), std::nullopt));
    EXPECT_EQ(BuildInfo::splitVersion(QStringLiteral("2.1.3.45")), Split(QStringLiteral("2.1.3"), QStringLiteral("45")));
    EXPECT_EQ(BuildInfo::splitVersion(QString()), Split(std::nullopt, std::nullopt));
    // The build's own version gives the launch line's text.
    EXPECT_EQ(BuildInfo::appVersion(), BuildInfo::versionText(BuildInfo::splitVersion(QStringLiteral(BRIMLET_VERSION)).first,
                                                              BuildInfo::splitVersion(QStringLiteral(BRIMLET_VERSION)).second));
}

TEST(BuildInfo, OsVersionTakesThreeKernelNumbers)
{
    // Numbers past the third and any suffix are dropped, absent ones become 0, and leading zeros
    // go because the parts are read as numbers: 06.01.09 gives 6.1.9.
    const std::pair<const char*, const char*> cases[] = {
        {"6.1.0-13-amd64", "Linux 6.1.0"},
        {"5.15.133.1-microsoft-standard-WSL2", "Linux 5.15.133"},
        {"6.7", "Linux 6.7.0"},
        {"06.01.09", "Linux 6.1.9"},
        {"", "Linux 0.0.0"},
        {"weird", "Linux 0.0.0"},
    };
    for (const auto& [release, expected] : cases)
        EXPECT_EQ(BuildInfo::osVersionText(QString::fromUtf8(release)), QString::fromUtf8(expected)) << release;
    // The real release depends on the machine running the test, so only the prefix can be checked.
    EXPECT_TRUE(BuildInfo::osVersion().startsWith(QStringLiteral("Linux ")));
}
