/*
 * Exercises moving items to the Trash, restoring them and clearing stale info files, on real files
 * under a temporary home. A move yields the item's new path in files/; restore takes that path
 * together with the original one, and the tests follow the matching file in info/ alongside. Later
 * tests mount a tmpfs, so that items on another file system meet the Trash at the top of their own
 * volume. Where mounting is not permitted, those are skipped.
 */
#include "Platform/RawName.h"
#include "Platform/Trash.h"
#include "Support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that cannot be opened reads as empty, so comparing with non-empty content also proves
// that the file exists.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The info file sits in the sibling folder: files/x becomes files/../info/x.trashinfo.
QString infoFileOf(const QString& trashed)
{
    const QFileInfo item(trashed);
    return item.dir().absolutePath() + QStringLiteral("/../info/") + item.fileName() + QStringLiteral(".trashinfo");
}

// lstat looks at the entry itself, so a dangling link counts as present, where QFileInfo::exists
// would follow it and say no.
bool existsNoFollow(const QString& path)
{
    struct stat info {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0;
}

}  // namespace

TEST(Trash, MovesIntoTheHomeTrashWithAnEncodedInfoFile)
{
    TempHome home;
    // The blank and the percent sign have to be encoded in the info file, yet stay as they are in
    // the name under files/.
    const QString original = home.write(QStringLiteral("Cache/a b%c.txt"), "hello");
    const auto trashed = Trash::moveToTrash(original);
    ASSERT_TRUE(trashed);
    EXPECT_EQ(*trashed, home.path(QStringLiteral(".local/share/Trash/files/a b%c.txt")));
    EXPECT_FALSE(QFileInfo::exists(original));
    EXPECT_EQ(readAll(*trashed), "hello");

    const QByteArray info = readAll(infoFileOf(*trashed));
    // The slash is exempt from encoding, so the path keeps its separators while the blank becomes
    // %20 and the percent sign %25.
    const QByteArray encoded = QFile::encodeName(original).toPercentEncoding("/");
    EXPECT_TRUE(info.startsWith("[Trash Info]\nPath=" + encoded + "\nDeletionDate=")) << info.toStdString();
    EXPECT_TRUE(encoded.contains("a%20b%25c.txt"));
    // The closing newline and the anchor make the date the last line, with nothing after its
    // seconds.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("DeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n$"))
                    .match(QString::fromLatin1(info))
                    .hasMatch());
}

// The explorer names such an item by its RawName text; that text moves that item and no other.
TEST(Trash, ANameThatIsNotUtf8IsTheItemItNames)
{
    TempHome home;
    const QByteArray folder = QFile::encodeName(home.mkdir(QStringLiteral("odd")));
    // The byte 0xFF occurs in no valid UTF-8 text, so an ordinary decoding to QString would lose
    // it and could end up at the lookalike's name instead.
    const QByteArray bytes = folder + "/cut\xff";
    const QByteArray lookalike = folder + "/cut\xef\xbf\xbd";  // "cut" and U+FFFD, as a lossy reading gives
    // Made with open() on raw bytes, so that no conversion through QString can alter either name.
    for (const QByteArray& path : {bytes, lookalike}) {
        const int fd = open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        close(fd);
    }
    const QString named = RawName::toText(bytes.toStdString());
    const auto trashed = Trash::moveToTrash(named);
    ASSERT_TRUE(trashed);
    struct stat info {};
    // A non-zero result means the entry has left its old place; the lookalike beside it must still
    // answer with 0.
    EXPECT_NE(lstat(bytes.constData(), &info), 0);
    EXPECT_EQ(lstat(lookalike.constData(), &info), 0) << "the other item stays";
    EXPECT_EQ(lstat(RawName::toBytes(*trashed).constData(), &info), 0);
    // The info file's name keeps the raw byte too, so it is put together as bytes.
    const QByteArray infoFile = QFile::encodeName(home.path(QStringLiteral(".local/share/Trash/info/"))) + "cut\xff.trashinfo";
    // Zeroed and read with one byte to spare, so the text stays terminated when it is turned into
    // a QByteArray below.
    char text[512] = {};
    const int fd = open(infoFile.constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_GT(read(fd, text, sizeof text - 1), 0);
    close(fd);
    // The encoding works on the raw bytes, which puts cut%FF in the file; encoding the lookalike
    // would give cut%EF%BF%BD.
    EXPECT_TRUE(QByteArray(text).contains("Path=" + bytes.toPercentEncoding("/") + "\n")) << text;
    EXPECT_TRUE(Trash::restore(*trashed, named));
    EXPECT_EQ(lstat(bytes.constData(), &info), 0);
    unlink(bytes.constData());
}

TEST(Trash, SameNamesGetNewNamesAndEachComesBack)
{
    TempHome home;
    // The contents are numbered from 1 in list order, so the loop at the end can tell which item
    // came back where.
    const QStringList originals{home.write(QStringLiteral("one/same"), "1"), home.write(QStringLiteral("two/same"), "2"),
                                home.write(QStringLiteral("three/same"), "3")};
    // An orphan in files/ without an info file must not be replaced either.
    home.write(QStringLiteral(".local/share/Trash/files/same.4"), "orphan");
    home.write(QStringLiteral(".local/share/Trash/files/same.2"), "orphan");
    QStringList trashed;
    for (const QString& original : originals) {
        const auto where = Trash::moveToTrash(original);
        ASSERT_TRUE(where) << original.toStdString();
        trashed.append(*where);
    }
    // removeDuplicates returns how many entries it dropped, so 0 means that all three got
    // different names.
    EXPECT_EQ(trashed.removeDuplicates(), 0);
    EXPECT_FALSE(trashed.contains(home.path(QStringLiteral(".local/share/Trash/files/same.2"))));
    EXPECT_EQ(readAll(home.path(QStringLiteral(".local/share/Trash/files/same.2"))), "orphan");
    for (qsizetype i = 0; i < originals.size(); ++i) {
        EXPECT_TRUE(Trash::restore(trashed[i], originals[i]));
        EXPECT_EQ(readAll(originals[i]), QByteArray::number(i + 1));
        // A successful restore takes the info file away as well, or the Trash would still list an
        // item it no longer holds.
        EXPECT_FALSE(QFileInfo::exists(infoFileOf(trashed[i])));
    }
}

TEST(Trash, ALinkGoesInAsTheLink)
{
    TempHome home;
    const QString target = home.write(QStringLiteral("Documents/keep.txt"), "mine");
    const QString link = home.path(QStringLiteral("Cache/link"));
    // QFile::link does not create parent folders.
    QDir().mkpath(home.path(QStringLiteral("Cache")));
    ASSERT_TRUE(QFile::link(target, link));
    const auto trashed = Trash::moveToTrash(link);
    ASSERT_TRUE(trashed);
    // isSymLink asks about the entry itself. Had the move followed the link, a regular file would
    // be here and the user's document would be gone.
    EXPECT_TRUE(QFileInfo(*trashed).isSymLink());
    EXPECT_EQ(readAll(target), "mine");
}

TEST(Trash, RestoreNeverReplacesAnything)
{
    TempHome home;
    const QString original = home.write(QStringLiteral("c/item"), "old");
    const auto trashed = Trash::moveToTrash(original);
    ASSERT_TRUE(trashed);

    // Something new has taken the old place since the move; it must win over the trashed item.
    home.write(QStringLiteral("c/item"), "new");
    EXPECT_FALSE(Trash::restore(*trashed, original));
    EXPECT_EQ(readAll(original), "new");
    QFile::remove(original);

    // A check that follows links would take this path for free, and a plain rename would then
    // replace the link.
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("nowhere")), original));  // dangling
    EXPECT_FALSE(Trash::restore(*trashed, original));
    EXPECT_TRUE(QFileInfo(original).isSymLink());
    // A refused restore leaves both the item and its info file in the Trash, so it can be tried
    // again.
    EXPECT_TRUE(QFileInfo::exists(*trashed));
    EXPECT_TRUE(QFileInfo::exists(infoFileOf(*trashed)));
}

TEST(Trash, RestoreMakesMissingParentsAndFailsWhenTheItemIsGone)
{
    TempHome home;
    const QString original = home.write(QStringLiteral("deep/er/still/item"), "x");
    const auto trashed = Trash::moveToTrash(original);
    ASSERT_TRUE(trashed);
    // Takes away all three parent folders, which restore then has to make again.
    ASSERT_TRUE(QDir(home.path(QStringLiteral("deep"))).removeRecursively());
    EXPECT_TRUE(Trash::restore(*trashed, original));
    EXPECT_EQ(readAll(original), "x");

    // The item left the Trash with the restore above, so there is nothing to move. The failed call
    // must not leave anything at the new place, not even a link.
    EXPECT_FALSE(Trash::restore(*trashed, home.path(QStringLiteral("elsewhere"))));
    EXPECT_FALSE(existsNoFollow(home.path(QStringLiteral("elsewhere"))));
}

TEST(Trash, ALongNameIsShortenedToFitTheInfoFileName)
{
    TempHome home;
    // Each of the 80 characters takes three bytes: 80 * 3 + 1 = 241. With the ten bytes of
    // .trashinfo that makes 251.
    const QString name = QString(80, QChar(0x6587)) + QStringLiteral("x");  // 241 bytes in UTF-8
    const QString original = home.write(QStringLiteral("c/") + name, "long");
    const auto trashed = Trash::moveToTrash(original);
    ASSERT_TRUE(trashed);
    const QByteArray stored = QFile::encodeName(QFileInfo(*trashed).fileName());
    // 66 characters make 198 bytes and a 67th would make 201. A cut at a byte count that is no
    // multiple of three would split a character and leave a name that is not UTF-8.
    EXPECT_EQ(stored, QString(66, QChar(0x6587)).toUtf8());  // cut between characters
    // The full name comes from the path passed in, not from the shortened one in the Trash.
    EXPECT_TRUE(Trash::restore(*trashed, original));
    EXPECT_EQ(readAll(original), "long");
}

TEST(Trash, TakesPathsInTheirStandardForm)
{
    TempHome home;
    const QString original = home.write(QStringLiteral("c/item"), "x");
    // The folder "elsewhere" does not exist, so the path has to be tidied as text; asking the file
    // system to resolve it would fail. The trailing slash goes as well.
    const auto trashed = Trash::moveToTrash(home.path(QStringLiteral("c/./elsewhere/../item/")));
    ASSERT_TRUE(trashed);
    EXPECT_TRUE(readAll(infoFileOf(*trashed)).contains("Path=" + QFile::encodeName(original).toPercentEncoding("/") + "\n"));
    EXPECT_TRUE(Trash::restore(*trashed, home.path(QStringLiteral("c//item"))));
    EXPECT_EQ(readAll(original), "x");
}

TEST(Trash, AHomeTrashLinkedElsewhereIsFollowed)
{
    TempHome home;
    const QString elsewhere = home.mkdir(QStringLiteral("TrashElsewhere"));
    QDir().mkpath(home.path(QStringLiteral(".local/share")));
    ASSERT_TRUE(QFile::link(elsewhere, home.path(QStringLiteral(".local/share/Trash"))));
    const auto trashed = Trash::moveToTrash(home.write(QStringLiteral("c/item"), "x"));
    ASSERT_TRUE(trashed);
    // Looks in the link's target, which shows that the item went through the link and that the
    // link was not replaced by a new folder.
    EXPECT_TRUE(QFileInfo::exists(elsewhere + QStringLiteral("/files/item")));
}

TEST(Trash, RefusesWhatCannotBeMoved)
{
    TempHome home;
    // A missing item, the root folder and an empty path are all refused with an empty result.
    EXPECT_FALSE(Trash::moveToTrash(home.path(QStringLiteral("missing"))));
    EXPECT_FALSE(Trash::moveToTrash(QStringLiteral("/")));
    EXPECT_FALSE(Trash::moveToTrash(QString()));
}

TEST(Trash, TrashListReadsWhatWeTrashed)
{
    TempHome home;
    // Names that strain the encoding: blanks, a percent sign, non-ASCII letters and a line break,
    // which would split the Path line if written raw. The last one is made as a folder.
    const QStringList names{QStringLiteral("plain.txt"), QStringLiteral("with blank"), QStringLiteral("100% sure"),
                            QStringLiteral("Ünïcödé 文件"), QStringLiteral("two\nlines"), QStringLiteral("folder")};
    QStringList originals;
    for (const QString& name : names) {
        const QString path = name == QLatin1String("folder") ? home.mkdir(QStringLiteral("junk/") + name)
                                                              : home.write(QStringLiteral("junk/") + name, "x");
        ASSERT_TRUE(Trash::moveToTrash(path)) << name.toStdString();
        originals.append(path);
    }
    QProcess list;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child must look at the temporary home, or it would list another Trash. trash-list has to
    // be installed: if it cannot start, waitForFinished returns false and the test stops there.
    env.insert(QStringLiteral("HOME"), home.home());
    env.insert(QStringLiteral("XDG_DATA_HOME"), qEnvironmentVariable("XDG_DATA_HOME"));
    list.setProcessEnvironment(env);
    list.start(QStringLiteral("trash-list"), {});
    ASSERT_TRUE(list.waitForFinished(30000));
    const QString output = QString::fromUtf8(list.readAllStandardOutput());
    // The blank in front ties the match to the start of the printed path, so the tail of a longer
    // path does not count.
    for (const QString& original : originals)
        EXPECT_TRUE(output.contains(QLatin1Char(' ') + original)) << original.toStdString() << "\n" << output.toStdString();
}

// An info file left by a restore cut short after its item came back.
TEST(Trash, InfoFilesWithoutTheirItemAreRemovedOnceOld)
{
    TempHome home;
    const QString trash = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash");
    // Writes an info-like file under the Trash and can set its times far into the past. The times
    // are set after close(), since flushing the buffered text would make the file new again.
    const auto write = [&](const QString& relative, bool old) {
        const QString path = trash + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Trash Info]\nPath=/x\nDeletionDate=2026-01-01T00:00:00\n");
        file.close();
        if (old) {
            const struct timespec times[2] = {{1'700'000'000, 0}, {1'700'000'000, 0}};
            EXPECT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
        }
        return path;
    };
    const QString orphan = write(QStringLiteral("info/back.txt.trashinfo"), true);
    const QString fresh = write(QStringLiteral("info/moving.txt.trashinfo"), false);  // its move may be under way
    const QString kept = write(QStringLiteral("info/kept.txt.trashinfo"), true);
    write(QStringLiteral("files/kept.txt"), true);
    // Its item in files/ is a link to nowhere. That is still an item, so the check must not follow
    // the link.
    const QString dangling = write(QStringLiteral("info/link.trashinfo"), true);
    ASSERT_TRUE(QFile::link(QStringLiteral("/nowhere"), trash + QStringLiteral("/files/link")));
    // Old and without an item, but it does not end in .trashinfo, so it is left alone.
    const QString other = write(QStringLiteral("info/notes.txt"), true);

    // Only back.txt.trashinfo is old, correctly named and without an item.
    EXPECT_EQ(Trash::removeOrphanInfoFiles(), 1);
    EXPECT_FALSE(QFileInfo::exists(orphan));
    for (const QString& path : {fresh, kept, dangling, other})
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    // With no minimum age the fresh orphan goes too. The others stay, as two have their item and
    // one has another suffix.
    EXPECT_EQ(Trash::removeOrphanInfoFiles(std::chrono::seconds(0)), 1);
    EXPECT_FALSE(QFileInfo::exists(fresh));
    QDir(trash).removeRecursively();
    EXPECT_EQ(Trash::removeOrphanInfoFiles(), 0);  // no Trash at all
}

// A second file system under the temporary folder, for the per-volume Trash.
class VolumeTrash : public testing::Test {
protected:
    // Mounting needs privileges. When it fails the test is skipped and m_mounted stays false, so
    // TearDown does not unmount what was never mounted.
    void SetUp() override
    {
        m_volume = m_home.root() + QStringLiteral("/volume");
        QDir().mkpath(m_volume);
        if (mount("brimlet-test", QFile::encodeName(m_volume).constData(), "tmpfs", 0, "size=4m") != 0)
            GTEST_SKIP() << "cannot mount a test file system here";
        m_mounted = true;
    }
    // Runs before m_home is destroyed, so the volume is off the temporary folder by then.
    // MNT_DETACH takes it out of the tree even if something still holds it open.
    void TearDown() override
    {
        if (m_mounted)
            umount2(QFile::encodeName(m_volume).constData(), MNT_DETACH);
    }

    TempHome m_home;
    QString m_volume;
    bool m_mounted = false;
};

TEST_F(VolumeTrash, UsesTheOwnTopdirTrashWithARelativePath)
{
    const QString item = m_volume + QStringLiteral("/sub/file name");
    QDir().mkpath(m_volume + QStringLiteral("/sub"));
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(item).open(QIODevice::WriteOnly);
    const auto trashed = Trash::moveToTrash(item);
    ASSERT_TRUE(trashed);
    const QString uid = QString::number(getuid());
    EXPECT_EQ(*trashed, m_volume + QStringLiteral("/.Trash-") + uid + QStringLiteral("/files/file name"));
    // The path is relative to the top of the volume, sub/file%20name and not the full path, so it
    // stays valid when the volume is mounted elsewhere.
    EXPECT_TRUE(readAll(infoFileOf(*trashed)).startsWith("[Trash Info]\nPath=sub/file%20name\n"));
    EXPECT_FALSE(QFileInfo::exists(m_home.path(QStringLiteral(".local/share/Trash/files/file name"))));
    EXPECT_TRUE(Trash::restore(*trashed, item));
    EXPECT_TRUE(QFileInfo::exists(item));
}

TEST_F(VolumeTrash, SharedTrashOnlyWhenARealStickyFolder)
{
    const QString uid = QString::number(getuid());
    // expectedRoot ends just before the user id: for id 1000, "/.Trash/" gives /.Trash/1000 and
    // "/.Trash-" gives /.Trash-1000. Only a real folder with the sticky bit leads to the first
    // form.
    const struct {
        const char* setup;
        const char* expectedRoot;
    } cases[] = {
        {"sticky", "/.Trash/"},
        {"plain", "/.Trash-"},
        {"link", "/.Trash-"},
    };
    for (const auto& c : cases) {
        const QString shared = m_volume + QStringLiteral("/.Trash");
        // Clears what the round before left: the first call removes a folder, the second a link or
        // file. Without this a sticky .Trash would carry over into the next case.
        QDir(shared).removeRecursively();
        QFile::remove(shared);
        QDir(m_volume + QStringLiteral("/.Trash-") + uid).removeRecursively();
        const QString setup = QString::fromLatin1(c.setup);
        if (setup == QLatin1String("link")) {
            QDir().mkpath(m_volume + QStringLiteral("/elsewhere"));
            // The target is sticky itself, so being a link is the one thing that rules the shared
            // folder out.
            chmod(QFile::encodeName(m_volume + QStringLiteral("/elsewhere")).constData(), 01777);
            QFile::link(m_volume + QStringLiteral("/elsewhere"), shared);
        } else {
            QDir().mkpath(shared);
            // Set with chmod because the mode of a new folder is cut down by the umask.
            chmod(QFile::encodeName(shared).constData(), setup == QLatin1String("sticky") ? 01777 : 0777);
        }
        const QString item = m_volume + QStringLiteral("/item-") + setup;
        QFile(item).open(QIODevice::WriteOnly);
        const auto trashed = Trash::moveToTrash(item);
        ASSERT_TRUE(trashed) << c.setup;
        const QString root = m_volume + QString::fromLatin1(c.expectedRoot) + uid;
        EXPECT_EQ(*trashed, root + QStringLiteral("/files/item-") + setup) << c.setup;
    }
}
