// The Trash where mounts and faults are the point: each test runs in a mount namespace of its own.
#include "Platform/Trash.h"
#include "Support/MountNamespace.h"
#include "Support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

QString uid() { return QString::number(getuid()); }

QString homeTrash() { return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash"); }

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QString makeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    EXPECT_EQ(file.write(content), content.size());
    return path;
}

// Writes until the file system has no byte left.
void fill(const QString& folder)
{
    QFile filler(folder + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'f');
    while (filler.write(block) > 0) {
    }
    while (filler.write("f", 1) > 0) {
    }
}

// After a move that may have failed: the item is at its place and the Trash holds nothing of it,
// or the Trash holds all of it with its info file; never an info file without its item.
void expectInPlaceOrWhole(const QString& item, const QByteArray& content, const std::optional<QString>& trashed,
                          const QString& trash)
{
    const QStringList files = entriesOf(trash + QStringLiteral("/files"));
    QStringList infos = entriesOf(trash + QStringLiteral("/info"));
    if (!trashed) {
        QFile back(item);
        ASSERT_TRUE(back.open(QIODevice::ReadOnly)) << item.toStdString();
        EXPECT_EQ(back.readAll(), content);
        EXPECT_TRUE(files.isEmpty()) << files.join(u' ').toStdString();
        EXPECT_TRUE(infos.isEmpty()) << infos.join(u' ').toStdString();
        return;
    }
    EXPECT_FALSE(QFileInfo::exists(item));
    QFile moved(*trashed);
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), content);
    EXPECT_EQ(infos, QStringList{QFileInfo(*trashed).fileName() + QStringLiteral(".trashinfo")});
}

}  // namespace

// A folder that is a mount of its own (a node_modules on a tmpfs) cannot be moved; it gets no
// Trash folder of its own, and none is made beside it.
TEST(TrashMounts, AMountPointIsRefusedAndNoTrashIsMadeForIt)
{
    if (!MountNamespace::runsHere())
        return;
    TempHome home;
    const QString volume = home.mkdir(QStringLiteral("volume"));
    const QString project = home.mkdir(QStringLiteral("volume/project"));
    const QString store = home.mkdir(QStringLiteral("volume/store"));
    const QString separate = home.mkdir(QStringLiteral("volume/project/separate"));
    const QString bound = home.mkdir(QStringLiteral("volume/project/bound"));
    MountNamespace::Mounts mounts;
    ASSERT_TRUE(mounts.tmpfs(volume));
    for (const QString& folder : {project, store, separate, bound})
        QDir().mkpath(folder);
    ASSERT_TRUE(mounts.tmpfs(separate));
    ASSERT_TRUE(mounts.bind(store, bound));  // the same file system, a mount of its own
    makeFile(separate + QStringLiteral("/a.js"), "a");
    makeFile(bound + QStringLiteral("/b.js"), "b");

    for (const QString& mountPoint : {separate, bound, volume}) {
        const auto result = Trash::tryMoveToTrash(mountPoint);
        EXPECT_FALSE(result.trashed);
        EXPECT_EQ(result.unwritableTrash, QString()) << "the Trash is not to blame";
    }
    EXPECT_EQ(entriesOf(project), (QStringList{QStringLiteral("bound"), QStringLiteral("separate")}));
    EXPECT_EQ(entriesOf(separate), QStringList{QStringLiteral("a.js")});
    EXPECT_EQ(entriesOf(volume), (QStringList{QStringLiteral("project"), QStringLiteral("store")}));
    EXPECT_FALSE(QFileInfo::exists(home.root() + QStringLiteral("/.Trash-") + uid()));
    EXPECT_FALSE(QFileInfo::exists(homeTrash() + QStringLiteral("/files/bound")));
}

// The home's data folder on a small file system filled to its last byte.
TEST(TrashMounts, AFullDiskLeavesTheItemInPlaceOrWholeInTheTrash)
{
    if (!MountNamespace::runsHere())
        return;
    TempHome home;
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    QDir().mkpath(data);
    MountNamespace::Mounts mounts;
    ASSERT_TRUE(mounts.tmpfs(data, "1m"));
    const QByteArray content(100'000, 'c');
    for (const bool trashExists : {false, true}) {
        SCOPED_TRACE(trashExists ? "with the Trash made" : "without a Trash");
        const QString item = makeFile(data + QStringLiteral("/app/item"), content);
        if (trashExists) {
            QDir().mkpath(homeTrash() + QStringLiteral("/files"));
            QDir().mkpath(homeTrash() + QStringLiteral("/info"));
        }
        fill(data);
        const auto result = Trash::tryMoveToTrash(item);
        expectInPlaceOrWhole(item, content, result.trashed, homeTrash());
        if (!result.trashed) {
            EXPECT_EQ(result.unwritableTrash, homeTrash());
        }
        QFile::remove(data + QStringLiteral("/filler"));
        QDir(data + QStringLiteral("/app")).removeRecursively();
        QDir(homeTrash()).removeRecursively();
    }
}

// The home Trash mounted read-only over itself.
TEST(TrashMounts, AReadOnlyTrashLeavesTheItemInPlace)
{
    if (!MountNamespace::runsHere())
        return;
    TempHome home;
    const QString trash = homeTrash();
    QDir().mkpath(trash + QStringLiteral("/files"));
    QDir().mkpath(trash + QStringLiteral("/info"));
    const QByteArray content("keep me");
    const QString item = makeFile(home.path(QStringLiteral("Documents/item.txt")), content);
    MountNamespace::Mounts mounts;
    ASSERT_TRUE(mounts.bind(trash, trash));
    const QByteArray target = QFile::encodeName(trash);
    ASSERT_EQ(mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);

    const auto result = Trash::tryMoveToTrash(item);
    EXPECT_FALSE(result.trashed);
    EXPECT_EQ(result.unwritableTrash, trash);
    expectInPlaceOrWhole(item, content, result.trashed, trash);
}

// An item on another file system goes to that volume's Trash, or stays when that cannot be
// written; it is never copied into the home Trash.
TEST(TrashMounts, AnItemOnAnotherVolumeGoesToItsTrashOrStays)
{
    if (!MountNamespace::runsHere())
        return;
    TempHome home;
    const QString volume = home.mkdir(QStringLiteral("volume"));
    MountNamespace::Mounts mounts;
    ASSERT_TRUE(mounts.tmpfs(volume));
    const QByteArray content("on the volume");
    const QString volumeTrash = volume + QStringLiteral("/.Trash-") + uid();

    const QString first = makeFile(volume + QStringLiteral("/first.txt"), content);
    const auto trashed = Trash::moveToTrash(first);
    ASSERT_TRUE(trashed);
    EXPECT_EQ(*trashed, volumeTrash + QStringLiteral("/files/first.txt"));
    expectInPlaceOrWhole(first, content, trashed, volumeTrash);

    QDir(volumeTrash).removeRecursively();
    const QString second = makeFile(volume + QStringLiteral("/second.txt"), content);
    const QByteArray target = QFile::encodeName(volume);
    ASSERT_EQ(mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    const auto refused = Trash::moveToTrash(second);
    EXPECT_FALSE(refused);
    expectInPlaceOrWhole(second, content, refused, volumeTrash);
    EXPECT_TRUE(entriesOf(homeTrash() + QStringLiteral("/files")).isEmpty());
    EXPECT_TRUE(entriesOf(homeTrash() + QStringLiteral("/info")).isEmpty());
}
