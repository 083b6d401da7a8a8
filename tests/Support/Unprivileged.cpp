#include "Support/Unprivileged.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// Gives the home to `nobody` and becomes that user; false when any step fails.
bool becomeNobody(const QString& root)
{
    const passwd* user = getpwnam("nobody");
    if (!user)
        return false;
    const std::filesystem::path top(QFile::encodeName(root).toStdString());
    std::error_code error;
    if (lchown(top.c_str(), user->pw_uid, user->pw_gid) != 0)
        return false;
    for (auto it = std::filesystem::recursive_directory_iterator(top, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (lchown(it->path().c_str(), user->pw_uid, user->pw_gid) != 0)
            return false;
    return !error && setgroups(0, nullptr) == 0 && setgid(user->pw_gid) == 0 && setuid(user->pw_uid) == 0
           && geteuid() == user->pw_uid;
}

}  // namespace

void runAsUnprivilegedUser(const TempHome& home, const std::function<void()>& checks)
{
    if (geteuid() != 0) {
        checks();
        return;
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (!becomeNobody(home.root())) {
                std::fputs("cannot become the user nobody\n", stderr);
                std::_Exit(2);
            }
            checks();
            std::fflush(nullptr);
            std::_Exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}
