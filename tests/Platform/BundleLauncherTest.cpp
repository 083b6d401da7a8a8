/*
 * Checks which file of a bundle may be started as its program. The bundle's CFBundleExecutable
 * gives the name, and executableOf returns a path only for an executable file directly reachable
 * under Contents/MacOS. The same condition governs launch, which reports false when no such file
 * is there.
 */
#include "Platform/BundleLauncher.h"
#include "Support/AppBundleFixture.h"
#include "Support/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A bundle naming `executable`, with an executable file at Contents/MacOS/tool.
QString bundleNaming(const TempHome& home, const QString& executable)
{
    const QString bundle = AppBundleFixture::make(home.path(QStringLiteral("Applications")), QStringLiteral("Tool.app"),
                                                  {{QStringLiteral("CFBundleExecutable"), executable}});
    // The tool is written whatever name the bundle gives, so a row that finds nothing fails
    // because of its name and not because the folder is empty.
    const QString tool = AppBundleFixture::writeFile(bundle + QStringLiteral("/Contents/MacOS/tool"), 16);
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    AppBundleFixture::writeFile(home.path(QStringLiteral("outside")), 16);
    QFile::setPermissions(home.path(QStringLiteral("outside")), QFile::ReadOwner | QFile::ExeOwner);
    return bundle;
}

}  // namespace

TEST(BundleLauncher, StartsOnlyAnExecutableInsideTheBundle)
{
    const struct {
        const char* executable;
        bool found;
    } cases[] = {
        {"tool", true},
        {"missing", false},
        {"", false},
        {"..", false},
        {"../../../outside", false},  // would leave Contents/MacOS
        {"/bin/sh", false},
    };
    // An empty name would lead to the MacOS folder itself and ".." to Contents. Folders normally
    // carry the execute bit as well, so that bit alone wouldn't rule them out.
    for (const auto& c : cases) {
        TempHome home;
        const QString bundle = bundleNaming(home, QString::fromUtf8(c.executable));
        const std::optional<QString> found = BundleLauncher::executableOf(bundle);
        EXPECT_EQ(found.has_value(), c.found) << c.executable;
        if (found) {
            EXPECT_EQ(*found, bundle + QStringLiteral("/Contents/MacOS/tool"));
        }
    }
}

TEST(BundleLauncher, AFileThatIsNotExecutableIsNotStarted)
{
    TempHome home;
    const QString bundle = bundleNaming(home, QStringLiteral("tool"));
    // setPermissions replaces the whole set, so leaving out ExeOwner takes the execute bit away
    // while name and place stay valid.
    QFile::setPermissions(bundle + QStringLiteral("/Contents/MacOS/tool"), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(BundleLauncher::executableOf(bundle));
    EXPECT_FALSE(BundleLauncher::launch(bundle));
}
