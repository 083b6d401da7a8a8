#include "Platform/AtomicFile.h"
#include "Support/FullDisk.h"
#include "Support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

mode_t modeOf(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

}  // namespace

TEST(AtomicFile, WritesTheBytesWithTheGivenModeAndMakesTheFolder)
{
    TempHome home;
    const QString path = home.path(QStringLiteral("a/b/store.json"));
    ASSERT_TRUE(AtomicFile::write(path, "{}"));
    EXPECT_EQ(readFile(path), "{}");
    EXPECT_EQ(modeOf(path), mode_t(0600));
    ASSERT_TRUE(AtomicFile::write(path, "[1]", 0644));
    EXPECT_EQ(readFile(path), "[1]");
    EXPECT_EQ(modeOf(path), mode_t(0644));
}

// A user's file keeps the mode the user gave it; a new file is the user's alone.
TEST(AtomicFile, KeepsTheModeOfTheFileItReplaces)
{
    TempHome home;
    const QString path = home.write(QStringLiteral("whitelist"), "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(AtomicFile::write(path, "new"));
    EXPECT_EQ(modeOf(path), mode_t(0640));
    const QString fresh = home.path(QStringLiteral("fresh"));
    ASSERT_TRUE(AtomicFile::write(fresh, "x"));
    EXPECT_EQ(modeOf(fresh), mode_t(0600));
}

// A store kept elsewhere through a link (a dotfile) is written at its target; the link stays.
TEST(AtomicFile, ReplacesTheTargetOfALink)
{
    TempHome home;
    const QString target = home.write(QStringLiteral("dotfiles/whitelist"), "old");
    const QString link = home.path(QStringLiteral("whitelist"));
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(AtomicFile::write(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(target), "new");
}

// The bytes of a small file fit in a write buffer, so only a write that checks every byte sees
// the full disk: the old file stays and no temporary file is left.
TEST(AtomicFile, KeepsTheOldFileOnAFullDisk)
{
    TempHome home;
    FullDisk disk(home.root() + QStringLiteral("/disk"));
    if (!disk.refusal().isEmpty())
        GTEST_SKIP() << disk.refusal().toStdString();
    const QString path = disk.path() + QStringLiteral("/store.json");
    ASSERT_TRUE(AtomicFile::write(path, "old"));
    ASSERT_TRUE(disk.fill());
    EXPECT_FALSE(AtomicFile::write(path, QByteArray(100, 'n')));
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files).filter(QStringLiteral("store.json.")).size(), 0);
    disk.release();
    EXPECT_TRUE(AtomicFile::write(path, "new"));
    EXPECT_EQ(readFile(path), "new");
}
