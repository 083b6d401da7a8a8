/*
 * Checks that the program's folders follow the home folder and the XDG variables, and that its
 * resources are found in a set order of places. Each test builds a TempHome first, because the
 * expected paths are made from its home and root folders. The environment is changed between calls
 * in one test and the answers change with it, so Paths must not keep the first value it read.
 */
#include "Platform/Paths.h"
#include "Support/TempHome.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(Paths, FollowHomeAndXdg)
{
    TempHome home;
    EXPECT_EQ(Paths::home(), home.home());
    EXPECT_EQ(Paths::dataFolder(), home.home() + QStringLiteral("/.local/share/brimlet"));
    EXPECT_EQ(Paths::configFolder(), home.home() + QStringLiteral("/.config/brimlet"));
    EXPECT_EQ(Paths::trashFolder(), home.home() + QStringLiteral("/.local/share/Trash"));
    EXPECT_EQ(Paths::runtimeDir(), home.root() + QStringLiteral("/run"));
}

TEST(Paths, EmptyOrRelativeXdgCountsAsUnset)
{
    TempHome home;
    for (const char* value : {"", "relative/share"}) {
        qputenv("XDG_DATA_HOME", value);
        EXPECT_EQ(Paths::dataHome(), home.home() + QStringLiteral("/.local/share")) << value;
    }
    // The slash at the end must not be doubled: "/elsewhere/share/" gives
    // "/elsewhere/share/brimlet".
    qputenv("XDG_DATA_HOME", "/elsewhere/share/");
    EXPECT_EQ(Paths::dataFolder(), QStringLiteral("/elsewhere/share/brimlet"));
}

// A build tree keeps the data beside the program; an installed program finds it under
// ../share/brimlet and never in the build that made it.
TEST(Paths, ResourcesBesideTheProgramOrInTheInstalledDataFolder)
{
    TempHome home;
    const QString prefix = home.root() + QStringLiteral("/prefix");
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/bin")));
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/share/brimlet/i18n")));
    EXPECT_EQ(Paths::resourcesFor(prefix + QStringLiteral("/bin")), prefix + QStringLiteral("/share/brimlet"));

    // Now both candidates exist, and the folder beside the program wins. Made any earlier, it
    // would hide the installed folder from the check above.
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/bin/resources")));
    EXPECT_EQ(Paths::resourcesFor(prefix + QStringLiteral("/bin")), prefix + QStringLiteral("/bin/resources"));

    // The variable goes before any search around the program.
    qputenv("BRIMLET_RESOURCES", (home.root() + QStringLiteral("/elsewhere")).toLocal8Bit());
    EXPECT_EQ(Paths::resources(), home.root() + QStringLiteral("/elsewhere"));
    qunsetenv("BRIMLET_RESOURCES");
}
