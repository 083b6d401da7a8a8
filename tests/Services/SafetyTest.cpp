/*
 * Checks which paths may be moved to the Trash, how their size is measured, and how a move and its
 * undo behave. The rule tables put the same question to the free functions and to a
 * Safety::Snapshot, so a batch and a single check cannot drift apart. The later tests work on real
 * files and look at the disk after the call, because a returned 0 alone does not show that the
 * item stayed. A TempHome comes first in each test, since the paths are built from it; files that
 * feed a Snapshot's lists must be written before that Snapshot is made.
 */
#include "Services/Safety.h"
#include "Platform/RawName.h"
#include "Services/AllocatedSize.h"
#include "Support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Many rows sit next to a near miss, so that loosening or tightening a rule fails at least one of
// them. System folders match by whole components: "/lib64/x" is held but "/library/x" is not, and
// "/System" is held but "/Systemic" is not.
TEST(Safety, ProtectedPaths)
{
    // The rows for the home, the folder root() and the home with "2" appended need this object's
    // real paths. The first two are held, while the last only shares leading text with the home
    // and stays free.
    TempHome home;
    // Paths are judged after "." and ".." are resolved: "Library/Caches/x/../../Safari/History"
    // becomes "Library/Safari/History" and is held, although it starts like a cache. Names match
    // whole, so "config" is held and "config.json" is not. Letter case counts for "Photos.SQLITE",
    // which is free, but not for "main.PY", which is held. A final dot with nothing after it is no
    // extension. A folder that merely begins with "node_modules" gets no exemption under "src".
    const struct {
        QString path;
        bool expected;
    } cases[] = {
        {QStringLiteral("/usr/local/bin/tool"), true},
        {QStringLiteral("/opt/homebrew/cache"), true},
        {QStringLiteral("/private/var/folders/x"), true},
        {QStringLiteral("/Volumes/External/Junk"), true},
        {QStringLiteral("/System"), true},
        {QStringLiteral("/Systemic"), false},
        {QStringLiteral("/tmp/../usr/x"), true},
        {QStringLiteral("/proc/1/status"), true},
        {QStringLiteral("/mnt/disk/Junk"), true},
        {QStringLiteral("/media/ann/usb/Junk"), true},
        {QStringLiteral("/run/user/1000/x"), true},
        {QStringLiteral("/root/.cache/x"), true},
        {QStringLiteral("/lib64/x"), true},
        {QStringLiteral("/library/x"), false},
        {QStringLiteral("/"), true},
        {home.home(), true},
        {home.home() + QStringLiteral("/"), true},
        {home.root(), true},
        {home.path(QStringLiteral("x/..")), true},
        {home.home() + QStringLiteral("2"), false},
        {home.path(QStringLiteral("Library/Caches/x/../../Safari/History")), true},
        {home.path(QStringLiteral("Library/Caches/com.example")), false},
        {home.path(QStringLiteral(".ssh")), true},
        {home.path(QStringLiteral(".docker/machine/m1")), true},
        {home.path(QStringLiteral(".docker/buildx")), false},
        {home.path(QStringLiteral("src/app/.git/objects/pack")), true},
        {home.path(QStringLiteral("src/app/node_modules")), false},
        {home.path(QStringLiteral("src/node_modules_backup/x.bin")), true},
        {home.path(QStringLiteral(".cache/tool/config")), true},
        {home.path(QStringLiteral(".cache/tool/config.json")), false},
        {home.path(QStringLiteral(".cache/tool/.env.local")), true},
        {home.path(QStringLiteral(".cache/Photos.sqlite")), true},
        {home.path(QStringLiteral(".cache/Photos.SQLITE")), false},
        {home.path(QStringLiteral(".cache/disk.qcow2")), true},
        {home.path(QStringLiteral(".cache/main.PY")), true},
        {home.path(QStringLiteral(".cache/main.pyc")), false},
        {home.path(QStringLiteral(".cache/Makefile")), false},
        {home.path(QStringLiteral(".cache/trailing.")), false},
    };
    Safety::Snapshot snapshot;  // a batch answers as each single check does
    for (const auto& c : cases) {
        EXPECT_EQ(Safety::isProtected(c.path), c.expected) << c.path.toStdString();
        EXPECT_EQ(snapshot.isProtected(c.path), c.expected) << c.path.toStdString();
    }
}

// What is moved is the standardised path, so a trailing "/", "." or ".." must not hide a name
// from any rule; and a name that ".." leaves behind is not what is moved.
TEST(Safety, EveryRuleJudgesTheStandardisedPath)
{
    // These paths are spelled with their dots and extra slashes on purpose; tidying them here
    // would leave nothing for the rules to standardise.
    TempHome home;
    // The rule column only labels a failure. The two answers are separate: "Documents/." is
    // personal yet not protected. In the "left behind" rows the telling name disappears, as
    // ".cache/app/.git/../blob" comes down to ".cache/app/blob", whereas
    // ".cache/tool/credentials/x/.." still ends in "credentials" and is held.
    const struct {
        const char* rule;
        QString path;
        bool isProtected;
        bool isPersonal;
    } cases[] = {
        {"component", home.path(QStringLiteral(".cache/app/.git/.")), true, false},
        {"component", home.path(QStringLiteral(".cache/app/.git/objects/..")), true, false},
        {"component", home.path(QStringLiteral(".cache/app/.git/")), true, false},
        {"component left behind", home.path(QStringLiteral(".cache/app/.git/../blob")), false, false},
        {"name", home.path(QStringLiteral(".cache/tool/id_rsa/.")), true, false},
        {"name", home.path(QStringLiteral(".cache/tool/credentials/x/..")), true, false},
        {"name", home.path(QStringLiteral(".cache/tool/known_hosts/")), true, false},
        {"name left behind", home.path(QStringLiteral(".cache/tool/config/../blob")), false, false},
        {"suffix", home.path(QStringLiteral(".cache/Photos.sqlite/.")), true, false},
        {"suffix", home.path(QStringLiteral(".cache/disk.qcow2/x/..")), true, false},
        {"suffix", home.path(QStringLiteral(".cache/cert.pem//")), true, false},
        {"extension", home.path(QStringLiteral(".cache/main.py/.")), true, false},
        {"extension", home.path(QStringLiteral(".cache/App.swift/x/..")), true, false},
        {"extension", home.path(QStringLiteral(".cache/index.ts/")), true, false},
        {"prefix", home.path(QStringLiteral(".cache/../.ssh/.")), true, false},
        {"home", home.path(QStringLiteral(".cache/..")), true, false},
        {"personal", home.path(QStringLiteral("Documents/.")), false, true},
        {"personal", home.path(QStringLiteral("Downloads/x/..")), false, true},
        {"personal", home.path(QStringLiteral("Pictures/")), false, true},
        {"personal left behind", home.path(QStringLiteral("Music/../.cache/a")), false, false},
    };
    // One snapshot answers both questions for the whole table, so an answer carried over wrongly
    // from one row to another would show as a mismatch.
    Safety::Snapshot snapshot;
    for (const auto& c : cases) {
        EXPECT_EQ(Safety::isProtected(c.path), c.isProtected) << c.rule << ": " << c.path.toStdString();
        EXPECT_EQ(Safety::isPersonalData(c.path), c.isPersonal) << c.rule << ": " << c.path.toStdString();
        EXPECT_EQ(snapshot.isProtected(c.path), c.isProtected) << c.rule << ": " << c.path.toStdString();
        EXPECT_EQ(snapshot.isPersonalData(c.path), c.isPersonal) << c.rule << ": " << c.path.toStdString();
    }
}

// The folders named in the user's file add to the built-in names: Documents, Downloads and Public
// stay personal although the file does not mention them.
TEST(Safety, PersonalFoldersIncludeTheUserFolders)
{
    TempHome home;
    // Each line is a different case. "$HOME/Bilder" is expanded. "$HOME/" and "$HOME" name the
    // home itself and must be ignored, or everything below it, ".cache/x" included, would become
    // personal. The escaped quote reaches the file as \" and has to be read as a plain quote,
    // giving /srv/media/Vid"eos. A value that is not absolute is dropped, so "relative" in the
    // home stays ordinary.
    home.write(QStringLiteral(".config/user-dirs.dirs"),
               "# written by xdg-user-dirs-update\n"
               "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
               "XDG_TEMPLATES_DIR=\"$HOME/\"\n"
               "XDG_MUSIC_DIR=\"$HOME\"\n"
               "XDG_VIDEOS_DIR=\"/srv/media/Vid\\\"eos\"\n"
               "XDG_DESKTOP_DIR=relative\n");
    const struct {
        QString path;
        bool expected;
    } cases[] = {
        {home.path(QStringLiteral("Documents")), true},
        {home.path(QStringLiteral("Documents/a/b.txt")), true},
        {home.path(QStringLiteral("Documents2")), false},
        {home.path(QStringLiteral("Downloads/./x.zip")), true},
        {home.path(QStringLiteral("Public")), true},
        {home.path(QStringLiteral("Bilder/urlaub.jpg")), true},
        {QStringLiteral("/srv/media/Vid\"eos/clip.mp4"), true},
        {home.path(QStringLiteral(".cache/x")), false},
        {home.home(), false},
        {home.path(QStringLiteral("relative")), false},
    };
    // Made after the file is written; an earlier snapshot would not know "Bilder".
    Safety::Snapshot snapshot;
    for (const auto& c : cases) {
        EXPECT_EQ(Safety::isPersonalData(c.path), c.expected) << c.path.toStdString();
        EXPECT_EQ(snapshot.isPersonalData(c.path), c.expected) << c.path.toStdString();
    }
}

// Without a user-dirs file the folders go by this desktop's names, and by "Movies" for a home
// brought over from another system: none of them, nor anything in them, is moved unasked.
TEST(Safety, VideosIsAPersonalFolderWithoutAUserDirsFile)
{
    TempHome home;
    const QString clip = home.write(QStringLiteral("Videos/clip.mp4"), "film");
    const QString trip = home.write(QStringLiteral("Movies/trip.mov"), "film");
    // Each folder is tried together with a file in it, because moving the folder would take the
    // file along.
    for (const QString& path : {home.path(QStringLiteral("Videos")), clip, home.path(QStringLiteral("Movies")), trip}) {
        // Cuts the home off the front for the failure text: the clip is reported as
        // "/Videos/clip.mp4".
        const std::string relative = path.mid(home.home().size()).toStdString();
        EXPECT_TRUE(Safety::isPersonalData(path)) << relative;
        EXPECT_TRUE(Safety::Snapshot().isPersonalData(path)) << relative;
        // With false as the second argument a personal item is refused. trashWithOutcome gives the
        // reason, while safeTrash reports the same refusal as 0 bytes.
        EXPECT_EQ(Safety::trashWithOutcome(path, false), Safety::TrashOutcome::personal) << relative;
        EXPECT_EQ(Safety::safeTrash(path, false), 0) << relative;
        // Stands after both calls, so it catches a move made by either one.
        EXPECT_TRUE(QFileInfo::exists(path)) << relative;
    }
    EXPECT_FALSE(Safety::isPersonalData(home.path(QStringLiteral("Videos2/clip.mp4"))));
}

// A long batch must judge its last item by the same lists as its first, even if the user's file
// changes meanwhile.
TEST(Safety, ASnapshotKeepsTheListsOfItsMoment)
{
    TempHome home;
    // Has to be made before the write below: at this moment there is no user-dirs file, so
    // "Bilder" is an ordinary folder to it for as long as it lives.
    const Safety::Snapshot before;
    home.write(QStringLiteral(".config/user-dirs.dirs"), "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    const QString photo = home.path(QStringLiteral("Bilder/urlaub.jpg"));
    EXPECT_FALSE(before.isPersonalData(photo));
    EXPECT_TRUE(Safety::Snapshot().isPersonalData(photo));
    // The free function keeps no such moment and sees the file written since.
    EXPECT_TRUE(Safety::isPersonalData(photo));
}

// Only the folders above an item count. A link as the last component is the item itself and may be
// moved, but anything named through that link really lies somewhere else.
TEST(Safety, FoldersReachedThroughALink)
{
    TempHome home;
    home.write(QStringLiteral("Documents/taxes.pdf"), "mine");
    home.mkdir(QStringLiteral(".cache/app"));
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("Documents")), home.path(QStringLiteral(".cache/app/planted"))));
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("Documents/taxes.pdf")), home.path(QStringLiteral(".cache/app/item-link"))));
    // The same pair outside the home shows that the check is not limited to paths below it.
    const QString outside = home.root() + QStringLiteral("/outside");
    QDir().mkpath(outside);
    ASSERT_TRUE(QFile::link(outside, home.root() + QStringLiteral("/outside-link")));
    // The row with "planted/../planted" still passes through the link after resolving. A missing
    // folder is no link, so ".cache/app/missing/x" answers false rather than failing.
    const struct {
        QString path;
        bool expected;
    } cases[] = {
        {home.path(QStringLiteral(".cache/app/planted/taxes.pdf")), true},
        {home.path(QStringLiteral(".cache/app/planted/../planted/taxes.pdf")), true},
        {home.path(QStringLiteral(".cache/app/planted")), false},
        {home.path(QStringLiteral(".cache/app/item-link")), false},
        {home.path(QStringLiteral(".cache/app")), false},
        {home.path(QStringLiteral(".cache/app/missing/x")), false},
        {home.root() + QStringLiteral("/outside-link/x"), true},
        {home.root() + QStringLiteral("/outside/x"), false},
    };
    Safety::Snapshot snapshot;  // its folders are checked once and remembered across the cases
    for (const auto& c : cases) {
        EXPECT_EQ(Safety::isReachedThroughLink(c.path), c.expected) << c.path.toStdString();
        EXPECT_EQ(snapshot.isReachedThroughLink(c.path), c.expected) << c.path.toStdString();
    }
}

// Sizes are the space taken on disk, not the length. With 4096-byte blocks, for example, the
// 10000-byte file takes 12288 bytes.
TEST(Safety, SizeOfCountsWhatIsThere)
{
    TempHome home;
    const QString file = home.write(QStringLiteral("f.bin"), QByteArray(10000, 'x'));
    home.write(QStringLiteral("folder/a"), QByteArray(5000, 'a'));
    home.write(QStringLiteral("folder/sub/b"), QByteArray(5000, 'b'));
    const QString link = home.path(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(file, link));
    EXPECT_EQ(Safety::sizeOf(home.path(QStringLiteral("missing"))), 0);
    EXPECT_EQ(Safety::sizeOf(file), allocatedSize(file));
    EXPECT_GE(Safety::sizeOf(file), 10000);
    // A folder is the sum of the files at every depth; the space of the folders themselves is not
    // added.
    EXPECT_EQ(Safety::sizeOf(home.path(QStringLiteral("folder"))),
              allocatedSize(home.path(QStringLiteral("folder/a"))) + allocatedSize(home.path(QStringLiteral("folder/sub/b"))));
    EXPECT_EQ(Safety::sizeOf(link), allocatedSize(link));  // the link, not its target
}

// The count is capped, so a huge folder yields a lower bound instead of a complete sum.
TEST(Safety, SizeOfAFolderStopsAfterSixtyThousandFiles)
{
    TempHome home;
    const QString folder = home.mkdir(QStringLiteral("many"));
    // Five files more than the cap, each with one byte. As they all take the same space, it does
    // not matter which five are left out.
    for (int i = 0; i < 60005; ++i) {
        const int fd = open(QFile::encodeName(folder + QStringLiteral("/f") + QString::number(i)).constData(),
                            O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, "x", 1), 1);
        // Closed in every round, or the loop would run out of descriptors long before its end.
        close(fd);
    }
    const qint64 one = allocatedSize(folder + QStringLiteral("/f0"));
    // A walk without the cap would give 60005 times this size.
    EXPECT_EQ(Safety::sizeOf(folder), 60000 * one);
}

// The second argument lifts the refusal for personal folders only: the download moves once it is
// true, while the key file stays even then.
TEST(Safety, SafeTrashFollowsTheRules)
{
    TempHome home;
    const QString download = home.write(QStringLiteral("Downloads/setup.iso"), QByteArray(9000, 'i'));
    // Read before the move, as nothing is left at this path afterwards to measure.
    const qint64 bytes = allocatedSize(download);
    EXPECT_EQ(Safety::safeTrash(download, false), 0);
    EXPECT_TRUE(QFileInfo::exists(download));
    EXPECT_EQ(Safety::safeTrash(download, true), bytes);
    EXPECT_FALSE(QFileInfo::exists(download));
    EXPECT_TRUE(QFileInfo::exists(home.path(QStringLiteral(".local/share/Trash/files/setup.iso"))));

    const QString secret = home.write(QStringLiteral(".cache/id_rsa"), "key");
    EXPECT_EQ(Safety::safeTrash(secret, true), 0);
    EXPECT_TRUE(QFileInfo::exists(secret));
}

// A folder whose name is not UTF-8, as the explorer names it: measured and moved as itself, its
// look-alike (the name as a lossy reading writes it) left alone.
TEST(Safety, AFolderNamedInAnotherEncodingIsSizedAndMovedAsItself)
{
    TempHome home;
    const QByteArray cache = QFile::encodeName(home.mkdir(QStringLiteral(".cache")));
    // The byte 0xff never occurs in UTF-8. A lossy reading replaces it with U+FFFD, whose UTF-8
    // form is ef bf bd, and that is exactly the name of the second folder.
    const QByteArray odd = cache + "/cut\xff";
    const QByteArray lookalike = cache + "/cut\xef\xbf\xbd";
    // Both blobs have the same length, so the size cannot tell the folders apart; the two lstat
    // checks after the move do.
    for (const QByteArray& folder : {odd, lookalike}) {
        ASSERT_EQ(mkdir(folder.constData(), 0700), 0);
        const int fd = open((folder + "/blob").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, QByteArray(9000, 'b').constData(), 9000), 9000);
        close(fd);
    }
    // Taken before the move. st_blocks counts units of 512 bytes whatever the block size of the
    // file system, hence the factor below.
    struct stat info {};
    ASSERT_EQ(lstat((odd + "/blob").constData(), &info), 0);
    // Carries the raw bytes through a QString; an ordinary decoding would end up naming the
    // look-alike.
    const QString named = RawName::toText(odd.toStdString());
    EXPECT_EQ(Safety::sizeOf(named), qint64(info.st_blocks) * 512);
    EXPECT_EQ(Safety::trashWithOutcome(named, false), Safety::TrashOutcome::trashed);
    EXPECT_NE(lstat(odd.constData(), &info), 0);
    EXPECT_EQ(lstat(lookalike.constData(), &info), 0) << "the other folder stays";
}

TEST(Safety, SafeTrashRefusesAnItemReachedThroughALinkAndMovesALinkAsItself)
{
    TempHome home;
    const QString personal = home.write(QStringLiteral("Papers/thesis.pdf"), "years of work");
    home.mkdir(QStringLiteral(".cache/app"));
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("Papers")), home.path(QStringLiteral(".cache/app/planted"))));
    // Personal items are allowed here, so the refusal can only come from the linked folder in the
    // path.
    EXPECT_EQ(Safety::safeTrash(home.path(QStringLiteral(".cache/app/planted/thesis.pdf")), true), 0);
    EXPECT_TRUE(QFileInfo::exists(personal));

    const QString link = home.path(QStringLiteral(".cache/app/planted"));
    // The result is not compared: a short link may take no blocks at all, and 0 would then not
    // mean a refusal.
    Safety::safeTrash(link, true);
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    // isSymLink looks at the entry itself, which shows that the link was moved and not a copy of
    // its target.
    EXPECT_TRUE(QFileInfo(home.path(QStringLiteral(".local/share/Trash/files/planted"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(personal));
}

// One trashed item is restored against a series of obstacles. Every refusal must leave it in the
// Trash, or the successful restore near the end would have nothing to put back.
TEST(Safety, RestorePutsBackWithoutReplacing)
{
    TempHome home;
    const QString original = home.write(QStringLiteral(".cache/a/b/item"), "data");
    ASSERT_GT(Safety::safeTrash(original, false), 0);
    // Relies on the Trash being empty before, so that the item keeps its plain name there.
    const Safety::TrashedItem item{original, home.path(QStringLiteral(".local/share/Trash/files/item")), 4};

    home.write(QStringLiteral(".cache/a/b/item"), "newer");
    EXPECT_FALSE(Safety::restore(item));
    QFile::remove(original);

    // A folder on the way back that became a link is not followed.
    ASSERT_TRUE(QDir(home.path(QStringLiteral(".cache/a"))).removeRecursively());
    // Documents/b exists so that following the link would work: ".cache/a/b/item" would then land
    // in "Documents/b/item", which is checked below.
    home.mkdir(QStringLiteral("Documents/b"));
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("Documents")), home.path(QStringLiteral(".cache/a"))));
    EXPECT_FALSE(Safety::restore(item));
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Documents/b/item"))));
    // Removes the link only, not Documents, and clears the way for the restore that must succeed.
    QFile::remove(home.path(QStringLiteral(".cache/a")));

    EXPECT_TRUE(Safety::restore(item));  // re-creates .cache/a/b
    QFile file(original);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "data");
    EXPECT_FALSE(Safety::restore(item));  // nothing left in the Trash
}
