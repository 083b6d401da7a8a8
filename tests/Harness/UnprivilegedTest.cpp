#include "Support/TempHome.h"
#include "Support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// The child that drops to `nobody` ends without running a destructor; what it made in the
// temporary folder must still go.
TEST(Unprivileged, TheChildLeavesNothingInTheTemporaryFolder)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root runs the checks in a child as another user";
    QTemporaryDir scratch;
    chmod(QFile::encodeName(scratch.path()).constData(), 0711);  // `nobody` passes through to its home
    const std::optional<QByteArray> savedTemp =
        qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
    qputenv("TMPDIR", QFile::encodeName(scratch.path()));
    {
        TempHome home;
        const QString file = home.write(QStringLiteral("notes.txt"), "mine");
        runAsUnprivilegedUser(home, [&] {
            EXPECT_EQ(geteuid(), getpwnam("nobody")->pw_uid);
            QFile read(file);
            EXPECT_TRUE(read.open(QIODevice::ReadOnly));
        });
    }
    if (savedTemp)
        qputenv("TMPDIR", *savedTemp);
    else
        qunsetenv("TMPDIR");
    EXPECT_EQ(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}
