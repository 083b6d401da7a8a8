#include "Platform/Paths.h"
#include "Support/TempHome.h"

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
    qputenv("XDG_DATA_HOME", "/elsewhere/share/");
    EXPECT_EQ(Paths::dataFolder(), QStringLiteral("/elsewhere/share/brimlet"));
}
