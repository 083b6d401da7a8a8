/*
 * Runs ScanService::purgeOldTrash against a Trash built by hand, with items under "files" and
 * their deletion dates in matching ".trashinfo" files under "info". The current time is passed in,
 * so ages can be set to the second. After a purge the tests compare what is left on disk with the
 * single entry written to the activity history, or with the log when the purge was refused.
 * Expected sizes have to be measured before the call, because the items are gone after it.
 */
#include "Models/ActivityEvent.h"
#include "Models/L10n.h"
#include "Platform/Paths.h"
#include "Platform/Trash.h"
#include "Services/ActivityLog.h"
#include "Services/AllocatedSize.h"
#include "Services/AppLog.h"
#include "Services/Persistence.h"
#include "Services/ScanService.h"
#include "Support/MountNamespace.h"
#include "Support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <sys/mount.h>
#include <vector>

namespace {

// In seconds, the unit trashedAgo takes.
constexpr qint64 kDay = 86'400;
// Local time, because DeletionDate is written below as local time without a zone.
const QDateTime kNow(QDate(2025, 3, 4), QTime(9, 5), Qt::LocalTime);

// Asked for anew on each call, not kept in a constant: the folder follows the environment, which
// one test below changes halfway.
QString files() { return Paths::trashFolder() + QStringLiteral("/files/"); }
QString infoFile(const QString& name) { return Paths::trashFolder() + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"); }

// Info file text for an item trashed that long before kNow: 60 gives 2025-03-04T09:04:00, and a
// negative number gives a date in the future.
QByteArray trashedAgo(qint64 seconds)
{
    return "[Trash Info]\nPath=/somewhere\nDeletionDate=" +
           kNow.addSecs(-seconds).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + "\n";
}

// A failed ASSERT leaves only this helper; the calling test goes on. The file is closed on return,
// so the content is there for whatever reads it next.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// An item lying in the Trash with the info file given (none: no info file at all).
QString putInTrash(const QString& name, const std::optional<QByteArray>& info, const QByteArray& content = "x")
{
    // The name may contain slashes to place a file inside a trashed folder. Such a file gets no
    // info of its own; the tests write one for the top folder, which is the Trash entry.
    const QString path = files() + name;
    writeFile(path, content);
    if (info)
        writeFile(infoFile(name), *info);
    return path;
}

// Sets the date of the item itself, which the purge must not confuse with its date of deletion.
// The file has to be open for setFileTime to work.
void setModified(const QString& path, const QDateTime& when)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// QFileInfo::exists follows links and is false for one whose target is gone, so a link counts on
// its own.
bool exists(const QString& path) { return QFileInfo(path).exists() || QFileInfo(path).isSymLink(); }

// Entries of any age are accepted, and a history that was never saved reads as empty.
std::vector<ActivityEvent> history()
{
    return Persistence::load<std::vector<ActivityEvent>>(ActivityLog::cacheKey, Persistence::noMaxAge)
        .value_or(std::vector<ActivityEvent>{});
}

// Flushed first, or lines still waiting to be written would be missed.
QString logText()
{
    AppLog::flush();
    QFile file(AppLog::filePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

// Only a readable date older than the limit condemns an item; in doubt it stays.
TEST(ScanServicePurge, AnItemsAgeIsItsTimeInTheTrash)
{
    TempHome home;
    struct Case {
        const char* name;
        std::optional<QByteArray> info;
        bool purged;
    };
    // The limit itself is kept: exactly 30 days stays and one second more goes. A date that is
    // missing, malformed, given with a zone or placed in another group counts as unknown, so those
    // items stay although the years in them are long past. The hidden item stays despite its 400
    // days.
    const Case cases[] = {
        {"just-trashed.txt", trashedAgo(60), false},
        {"at-the-limit.txt", trashedAgo(30 * kDay), false},
        {"a-second-over.txt", trashedAgo(30 * kDay + 1), true},
        {"old.txt", trashedAgo(400 * kDay), true},
        {"trashed-tomorrow.txt", trashedAgo(-kDay), false},
        {"no-date.txt", QByteArray("[Trash Info]\nPath=/somewhere\n"), false},
        {"malformed-date.txt", QByteArray("[Trash Info]\nDeletionDate=last week\n"), false},
        {"date-with-zone.txt", QByteArray("[Trash Info]\nDeletionDate=2001-01-01T10:00:00+02:00\n"), false},
        {"date-in-other-group.txt", QByteArray("[Other]\nDeletionDate=2001-01-01T10:00:00\n"), false},
        {"no-info-file.txt", std::nullopt, false},
        {".hidden-old", trashedAgo(400 * kDay), false},
    };
    qint64 freed = 0;
    for (const Case& c : cases) {
        // Written years ago: aging by the file's own date would take every one of them.
        setModified(putInTrash(QString::fromLatin1(c.name), c.info), kNow.addDays(-1000));
        if (c.purged)
            freed += allocatedSize(files() + QString::fromLatin1(c.name));
    }
    // Modified just now, but in the Trash for a month.
    putInTrash(QStringLiteral("recently-edited.txt"), trashedAgo(31 * kDay));
    freed += allocatedSize(files() + QStringLiteral("recently-edited.txt"));

    ScanService::purgeOldTrash(30, kNow);

    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(exists(files() + name), !c.purged) << c.name;
        EXPECT_EQ(exists(infoFile(name)), !c.purged && c.info.has_value()) << c.name << ": the info file goes with its item";
    }
    EXPECT_FALSE(exists(files() + QStringLiteral("recently-edited.txt")));
    const auto entries = history();
    // One entry for the whole purge, not one for each item. The three are "a-second-over.txt",
    // "old.txt" and "recently-edited.txt".
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].title, QStringLiteral("Emptied old Trash items"));
    // Only the start is compared, since the amount after it depends on the block size of the file
    // system.
    EXPECT_TRUE(entries[0].subtitle.startsWith(QStringLiteral("3 items · "))) << entries[0].subtitle.toStdString();
    EXPECT_EQ(entries[0].icon, TkIcon::trash);
    EXPECT_EQ(entries[0].bytesFreed, freed);
}

TEST(ScanServicePurge, FreedAmountsAreMeasuredBeforeDeleting)
{
    TempHome home;
    putInTrash(QStringLiteral("a.bin"), trashedAgo(10 * kDay), QByteArray(1'500'000, 'a'));
    putInTrash(QStringLiteral("b.bin"), trashedAgo(10 * kDay), QByteArray(2'500'000, 'b'));
    const qint64 freed = allocatedSize(files() + QStringLiteral("a.bin")) + allocatedSize(files() + QStringLiteral("b.bin"));

    ScanService::purgeOldTrash(7, kNow);

    const auto entries = history();
    ASSERT_EQ(entries.size(), 1u);
    // Megabytes are decimal. With 4096-byte blocks the files take 1,503,232 and 2,502,656 bytes,
    // together 4,005,888, which still rounds to 4.0 MB.
    EXPECT_EQ(entries[0].subtitle, QStringLiteral("2 items · 4.0 MB"));
    EXPECT_EQ(entries[0].bytesFreed, freed);
}

// The space of the folder itself is not counted, yet its removal is recorded, with "item" in the
// singular.
TEST(ScanServicePurge, AnEmptyFolderCountsAsOneItemOfNothing)
{
    TempHome home;
    QDir().mkpath(files() + QStringLiteral("empty"));
    writeFile(infoFile(QStringLiteral("empty")), trashedAgo(10 * kDay));

    ScanService::purgeOldTrash(7, kNow);

    EXPECT_FALSE(exists(files() + QStringLiteral("empty")));
    const auto entries = history();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].subtitle, QStringLiteral("1 item · 0 B"));
    EXPECT_EQ(entries[0].bytesFreed, 0);
}

TEST(ScanServicePurge, TheEntryIsWrittenInTheUILanguage)
{
    TempHome home;
    putInTrash(QStringLiteral("a.txt"), trashedAgo(10 * kDay));
    L10n::setLanguage(QStringLiteral("fr"));
    ScanService::purgeOldTrash(7, kNow);
    // Set back before anything is read, which shows that the text was fixed when the entry was
    // written. It also comes before the first ASSERT, as leaving the test early would hand French
    // to the tests that follow.
    L10n::setLanguage(QStringLiteral("en"));

    const auto entries = history();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].title, QStringLiteral("Anciens éléments de la Corbeille supprimés"));
    EXPECT_TRUE(entries[0].subtitle.startsWith(QStringLiteral("1 élément · "))) << entries[0].subtitle.toStdString();
}

// Links are placed at the top of the Trash, in a trashed folder and one level deeper, pointing to
// files and folders outside. Deleting through any of them would destroy what is under "keep".
TEST(ScanServicePurge, LinksAreRemovedAndNeverFollowed)
{
    TempHome home;
    const QString keep = home.write(QStringLiteral("keep/precious.txt"), "mine");
    const QString keepFolder = home.write(QStringLiteral("keep/folder/inner.txt"), "mine too");
    putInTrash(QStringLiteral("old-folder/nested/deep.txt"), std::nullopt);
    putInTrash(QStringLiteral("old-folder/top.txt"), std::nullopt);
    writeFile(infoFile(QStringLiteral("old-folder")), trashedAgo(10 * kDay));
    ASSERT_TRUE(QFile::link(keep, files() + QStringLiteral("old-folder/to-file")));
    ASSERT_TRUE(QFile::link(QFileInfo(keepFolder).absolutePath(), files() + QStringLiteral("old-folder/nested/to-folder")));
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("keep")), files() + QStringLiteral("old-link")));
    writeFile(infoFile(QStringLiteral("old-link")), trashedAgo(10 * kDay));

    ScanService::purgeOldTrash(7, kNow);

    EXPECT_FALSE(exists(files() + QStringLiteral("old-folder")));
    EXPECT_FALSE(exists(files() + QStringLiteral("old-link")));
    EXPECT_TRUE(QFileInfo::exists(keep));
    EXPECT_TRUE(QFileInfo::exists(keepFolder));
    const auto entries = history();
    ASSERT_EQ(entries.size(), 1u);
    // The folder and the top-level link; what lies inside the folder is not counted separately.
    EXPECT_TRUE(entries[0].subtitle.startsWith(QStringLiteral("2 items · ")));
}

TEST(ScanServicePurge, ProtectedAndPersonalItemsStay)
{
    TempHome home;
    // At 100 days against a limit of 7, only their names can save these items.
    for (const char* name : {"notes.db", "main.cpp", "id_rsa", ".env"})
        putInTrash(QString::fromLatin1(name), trashedAgo(100 * kDay));
    ScanService::purgeOldTrash(7, kNow);
    for (const char* name : {"notes.db", "main.cpp", "id_rsa", ".env"})
        EXPECT_TRUE(exists(files() + QString::fromLatin1(name))) << name;

    // A Trash that lies in a personal folder.
    qputenv("XDG_DATA_HOME", home.path(QStringLiteral("Documents/data")).toLocal8Bit());
    // Now lands under Documents/data. The name is harmless and the age well over the limit, so
    // only the place can keep it.
    const QString personal = putInTrash(QStringLiteral("letter.txt"), trashedAgo(100 * kDay));
    ScanService::purgeOldTrash(7, kNow);
    EXPECT_TRUE(exists(personal));
    EXPECT_TRUE(history().empty());
}

TEST(ScanServicePurge, NothingOldRecordsNothing)
{
    TempHome home;
    ScanService::purgeOldTrash(7, kNow);  // no Trash at all
    QDir().mkpath(files());
    QDir().mkpath(Paths::trashFolder() + QStringLiteral("/info"));
    ScanService::purgeOldTrash(7, kNow);  // an empty one
    putInTrash(QStringLiteral("new.txt"), trashedAgo(kDay));
    ScanService::purgeOldTrash(7, kNow);
    EXPECT_TRUE(exists(files() + QStringLiteral("new.txt")));
    // Looks for the file itself, because history() returns an empty list both for no file and for
    // a saved list without entries.
    EXPECT_FALSE(QFileInfo::exists(Persistence::fileFor(ActivityLog::cacheKey)));
}

// A limit of zero or less is refused, and so is one too large to be turned into seconds: max /
// kDay + 1 is the first number of days whose product with 86,400 no longer fits in 64 bits.
TEST(ScanServicePurge, RefusedAgesPurgeNothingAndWarn)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    for (const qint64 days : {qint64(0), qint64(-1), std::numeric_limits<qint64>::min(), max / kDay + 1, max}) {
        TempHome home;
        // Old enough to go under an ordinary limit, so its survival shows that the value was
        // refused.
        const QString old = putInTrash(QStringLiteral("old.txt"), trashedAgo(400 * kDay));
        ScanService::purgeOldTrash(days, kNow);
        EXPECT_TRUE(exists(old)) << days;
        EXPECT_TRUE(logText().contains(QStringLiteral("WARN  [scan] Trash purge skipped"))) << days;
    }
}

TEST(ScanServicePurge, WhatACleanJustTrashedStaysForItsUndo)
{
    TempHome home;
    const QString original = home.write(QStringLiteral(".cache/app/old.log"), "log");
    // The file is two years old, but it only enters the Trash now, and that is when its age
    // starts.
    setModified(original, kNow.addYears(-2));
    const auto trashed = Trash::moveToTrash(original);
    ASSERT_TRUE(trashed);

    // The real clock is used here instead of kNow, since moveToTrash stamps the item with the
    // actual time. Eight days later the limit of 7 is passed.
    ScanService::purgeOldTrash(7, QDateTime::currentDateTime());
    EXPECT_TRUE(exists(*trashed));

    ScanService::purgeOldTrash(7, QDateTime::currentDateTime().addDays(8));
    EXPECT_FALSE(exists(*trashed));
    QProcess list;  // the desktop's own tools agree the Trash is empty
    list.start(QStringLiteral("trash-list"), {});
    // Also fails if trash-list is not installed or does not finish within 30 seconds.
    ASSERT_TRUE(list.waitForFinished(30000));
    EXPECT_EQ(list.readAllStandardOutput(), QByteArray());
}

// A separate file system mounted inside an old trashed folder must survive, and then its entry has
// to stay too.
TEST(ScanServicePurge, ThePurgeStaysOnTheTrashsFileSystem)
{
    TempHome home;
    const QString mountPoint = files() + QStringLiteral("old-folder/mounted");
    putInTrash(QStringLiteral("old-folder/own.txt"), std::nullopt);
    writeFile(infoFile(QStringLiteral("old-folder")), trashedAgo(10 * kDay));
    QDir().mkpath(mountPoint);
    // Mounting needs rights that an ordinary user lacks, so the test is skipped without them.
    if (mount("brimlet-test", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a test file system here";
    // Serves as a guard: its deleter unmounts and frees nothing. Declared after home, it runs
    // first, so the mount is gone before the temporary home is cleaned up. MNT_DETACH works even
    // while the mount is in use.
    const std::unique_ptr<const QString, void (*)(const QString*)> unmount(
        &mountPoint, [](const QString* at) { umount2(QFile::encodeName(*at).constData(), MNT_DETACH); });
    // Written after mounting, so that it lies on the mounted file system and not in the folder
    // beneath it.
    writeFile(mountPoint + QStringLiteral("/other.txt"), "on another file system");

    ScanService::purgeOldTrash(7, kNow);

    EXPECT_TRUE(QFileInfo::exists(mountPoint + QStringLiteral("/other.txt")));
    EXPECT_TRUE(exists(files() + QStringLiteral("old-folder"))) << "an entry that could not all go stays";
    EXPECT_TRUE(exists(infoFile(QStringLiteral("old-folder"))));
    // The entry is still in the Trash, so nothing is recorded as emptied.
    EXPECT_TRUE(history().empty());
}

// A bind mount of the same file system (the user's Documents) inside an old trashed folder has
// the Trash's device: only its mount tells it apart, and the purge never deletes through it.
TEST(ScanServicePurge, ThePurgeStopsAtABindMountOfTheSameFileSystem)
{
    if (!MountNamespace::runsHere())
        return;
    TempHome home;
    const QString letter = home.write(QStringLiteral("Documents/letter.txt"), "keep");
    putInTrash(QStringLiteral("old-folder/own.txt"), std::nullopt);
    putInTrash(QStringLiteral("old-folder/deep/er/own.txt"), std::nullopt);
    writeFile(infoFile(QStringLiteral("old-folder")), trashedAgo(10 * kDay));
    const QString mountPoint = files() + QStringLiteral("old-folder/deep/documents");
    QDir().mkpath(mountPoint);
    // Declared after home, so it is destroyed before it.
    MountNamespace::Mounts mounts;
    ASSERT_TRUE(mounts.bind(home.path(QStringLiteral("Documents")), mountPoint));

    ScanService::purgeOldTrash(7, kNow);

    EXPECT_TRUE(QFileInfo::exists(letter));
    EXPECT_TRUE(QFileInfo::exists(mountPoint + QStringLiteral("/letter.txt")));
    EXPECT_FALSE(exists(files() + QStringLiteral("old-folder/own.txt"))) << "what is on the Trash's own mount goes";
    // A sibling of the mount point: meeting the mount does not stop the purge from clearing what
    // lies beside it.
    EXPECT_FALSE(exists(files() + QStringLiteral("old-folder/deep/er")));
    // Kept because the folder still holds the mount; without its info file the rest would have no
    // known date.
    EXPECT_TRUE(exists(infoFile(QStringLiteral("old-folder"))));
}
