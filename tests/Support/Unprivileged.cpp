#include "Support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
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
    // The child ends without running a destructor, so the temporary folders it made (the
    // process's home, the test's home) would stay. It makes them in a temporary folder of ours,
    // removed here once the child has ended; open to all like /tmp, for what runs as `nobody`.
    QTemporaryDir spawned(QDir::tempPath() + QStringLiteral("/brimlet-unprivileged-XXXXXX"));
    chmod(QFile::encodeName(spawned.path()).constData(), 01777);
    const QByteArray savedTemp = qgetenv("TMPDIR");
    const bool hadTemp = qEnvironmentVariableIsSet("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(spawned.path()));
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
    if (hadTemp)
        qputenv("TMPDIR", savedTemp);
    else
        qunsetenv("TMPDIR");
}
