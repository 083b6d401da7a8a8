/*
 * Runs LargeFilesService against a temporary home folder in three ways: scanning for large files,
 * telling the kind of a file, and moving files to the trash. The scan tests share a fixture that
 * allocates one big blob beside the home and hard-links it to wherever a large file is wanted. The
 * kind and trash tests work on files of a few bytes, because the sizes that count there come from
 * hand-made records. Work handed to a ManualExecutor waits until runAll, so the asynchronous calls
 * finish at a known point and their results can be read straight after.
 */
#include "Async/ManualExecutor.h"
#include "Services/AllocatedSize.h"
#include "Services/FS.h"
#include "Services/LargeFilesService.h"
#include "Services/RawPath.h"
#include "Support/MountNamespace.h"
#include "Support/TempHome.h"
#include "Support/TrashedRecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits>
#include <unistd.h>

namespace {

// Blocks are given without writing them, so large files cost no time; a file kept at a smaller
// logical size holds more than it shows.
bool allocate(const QString& path, off_t bytes, off_t logical = -1)
{
    // Creates the missing parent folders; a failure here shows up as a failed open below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // There is no O_TRUNC, so a file that exists keeps its blocks. A caller that wants fewer
    // blocks than before must remove the file first.
    const int fd = open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Mode 0 also extends the file to the allocated length, which is what the default of -1 asks
    // for. FALLOC_FL_KEEP_SIZE reserves the blocks and leaves the length alone.
    bool ok = fallocate(fd, logical >= 0 ? FALLOC_FL_KEEP_SIZE : 0, 0, bytes) == 0;
    // A new file still has length 0 at this point, so ftruncate only grows it to the logical size.
    // Allocating at full length and then shrinking would hand the surplus blocks back, and the
    // file would no longer hold more than it shows.
    if (ok && logical >= 0)
        ok = ftruncate(fd, logical) == 0;
    close(fd);
    return ok;
}

// Fixture for the scan tests. Each test gets a new object, and so its own home and its own blob;
// nothing placed by one test is seen by another.
class LargeFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // One allocation outside the home folder; the files found are hard links to it, each a
        // regular file with all of its blocks, so many large files cost one.
        blob = home.root() + QStringLiteral("/blob");
        // 600,000,000 bytes lie clearly above the 500,000,000 limit, so size cannot be why a
        // placed file is left out. Skipping in SetUp also keeps the test body from running.
        if (!allocate(blob, 600'000'000))
            GTEST_SKIP() << "this file system cannot allocate without writing";
        // Measured rather than assumed, because allocation goes by whole blocks: with blocks of
        // 4096 bytes the blob takes 146,485 of them, which is 600,002,560 bytes.
        blobSize = allocatedSize(blob);
    }

    // Puts a large file at a path relative to the home and returns the absolute path. A hard link
    // needs a name that is still free, so a test can place each path once.
    QString place(const QString& relative) const
    {
        const QString path = home.path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // A non-fatal check, since the fatal ones cannot be used in a function that returns a
        // value; the path is returned even when linking failed.
        EXPECT_EQ(link(QFile::encodeName(blob).constData(), QFile::encodeName(path).constData()), 0) << relative.toStdString();
        return path;
    }

    // Collects the ids for a comparison that ignores order. A set also merges duplicates, so a
    // test that must rule them out has to check the size of the list as well.
    static QSet<QString> ids(const QList<LargeFile>& files)
    {
        QSet<QString> set;
        for (const LargeFile& file : files)
            set << file.id;
        return set;
    }

    // Turns names relative to the home into absolute paths, the form a found file's id has, so the
    // result compares directly with ids().
    QSet<QString> paths(std::initializer_list<const char*> relatives) const
    {
        QSet<QString> set;
        for (const char* relative : relatives)
            set << home.path(QString::fromUtf8(relative));
        return set;
    }

    // The blob sits in home.root(), outside the folder that home.path() builds on, so a scan meets
    // it only through its links.
    TempHome home;
    QString blob;
    // Bytes allocated to the blob, and so the size expected for each file that place() creates.
    qint64 blobSize = 0;
};

// Makes a record like those a scan returns, with the path as its id and no modification time. Kind
// and size are whatever the caller claims and need not match the disk, which the trash tests rely
// on.
LargeFile recordFor(const QString& path, LargeFileKind kind = LargeFileKind::file, qint64 size = 1000)
{
    return {path, QFileInfo(path).fileName(), kind, size, {}, QUrl::fromLocalFile(path), FS::relativeFolder(path)};
}

}  // namespace

TEST_F(LargeFiles, FindsLargeRegularFilesInTheRootsOnly)
{
    // These cover nested folders, an upper-case extension and roots that are hidden folders
    // themselves. A hidden name is passed over below a root, but does not rule out the root.
    for (const char* found : {"Documents/a.mkv", "Documents/sub/deep/f.zip", "Videos/x.mkv", "Movies/clip.MOV",
                              "Library/Logs/e.log", ".ollama/models/blobs/model.gguf",
                              ".cache/huggingface/hub/x/weights.safetensors"})
        place(QString::fromUtf8(found));
    // All of these are links to the same blob, so only their place can exclude them: a hidden
    // folder, a hidden file, the inside of a photo library or an application bundle, or a folder
    // that is no root, the home itself included.
    for (const char* missed : {"Documents/.hidden/b.mkv", "Documents/.c.mkv", "Documents/Photos.photoslibrary/d.jpg",
                               "Documents/Tool.app/Contents/e.bin", "big.iso", ".local/share/big.iso", "Elsewhere/x.mkv"})
        place(QString::fromUtf8(missed));
    place(QStringLiteral("Downloads/setup.pkg"));  // Downloads only when asked
    home.write(QStringLiteral("Documents/small.mkv"), "x");
    // A symbolic link, unlike the hard links above. Its target is large enough, so a scan that
    // followed links would list it.
    ASSERT_TRUE(QFile::link(blob, home.path(QStringLiteral("Documents/link.mkv"))));
    // Elsewhere holds x.mkv by now, so a scan that entered linked folders would report
    // Documents/linked/x.mkv.
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("Elsewhere")), home.path(QStringLiteral("Documents/linked"))));
    // A file whose name is not UTF-8 could not be shown or found again.
    const RawPath invalid(QFile::encodeName(home.path(QStringLiteral("Documents/"))) + "bad\xff.mkv");
    ASSERT_EQ(link(QFile::encodeName(blob).constData(), invalid.c_str()), 0);
    // Sparse: a large logical size, nothing allocated.
    const QString sparse = home.write(QStringLiteral("Documents/sparse.img"));
    // Growing an empty file this way leaves a hole: its length is four times the limit, yet it
    // must not be found.
    ASSERT_EQ(truncate(QFile::encodeName(sparse).constData(), 2'000'000'000), 0);

    // The first argument caps the number of results, the second says whether Downloads is scanned
    // too.
    const QList<LargeFile> files = LargeFilesService::scanSync(150, false);
    // Comparing whole sets checks both directions at once: everything in the first list is found
    // and nothing from the others slips in.
    EXPECT_EQ(ids(files), paths({"Documents/a.mkv", "Documents/sub/deep/f.zip", "Videos/x.mkv", "Movies/clip.MOV",
                                 "Library/Logs/e.log", ".ollama/models/blobs/model.gguf",
                                 ".cache/huggingface/hub/x/weights.safetensors"}));
    EXPECT_TRUE(ids(LargeFilesService::scanSync(150, true)).contains(home.path(QStringLiteral("Downloads/setup.pkg"))));

    const auto deep = std::find_if(files.begin(), files.end(), [](const LargeFile& f) { return f.name == "f.zip"; });
    // Must be fatal, as the iterator is dereferenced from here on.
    ASSERT_NE(deep, files.end());
    const QString path = home.path(QStringLiteral("Documents/sub/deep/f.zip"));
    EXPECT_EQ(deep->kind, LargeFileKind::archive);
    // The size is the allocated one, which block rounding can put above the 600,000,000 bytes
    // asked for.
    EXPECT_EQ(deep->sizeBytes, blobSize);
    EXPECT_EQ(deep->path, QUrl::fromLocalFile(path));
    // The folder is shown relative to the home, with its parts joined by spaced slashes and
    // without the file name.
    EXPECT_EQ(deep->folder, QStringLiteral("Documents / sub / deep"));
    EXPECT_EQ(deep->modified.toSecsSinceEpoch(), QFileInfo(path).lastModified().toSecsSinceEpoch());
}

// Documents bound inside itself: each file once, under its own path.
TEST_F(LargeFiles, ABindMountLoopListsEachFileOnce)
{
    // Where runsHere says no, the test ends here and counts as passed, not as skipped.
    if (!MountNamespace::runsHere())
        return;
    place(QStringLiteral("Documents/a.mkv"));
    place(QStringLiteral("Documents/sub/b.mkv"));
    MountNamespace::Mounts mounts;
    // A bind mount is no symbolic link and has the same device number as its source, so neither
    // check would reveal that sub/loop shows Documents again.
    ASSERT_TRUE(mounts.bind(home.path(QStringLiteral("Documents")), home.mkdir(QStringLiteral("Documents/sub/loop"))));
    // Shows that the mount took effect. Without it the scan would find just the two files anyway
    // and the test would prove nothing.
    ASSERT_TRUE(QFileInfo::exists(home.path(QStringLiteral("Documents/sub/loop/a.mkv"))));
    EXPECT_EQ(ids(LargeFilesService::scanSync(150, false)), paths({"Documents/a.mkv", "Documents/sub/b.mkv"}));
}

TEST_F(LargeFiles, TheAllocatedSizeDecides)
{
    // Blocks of 4096 bytes: 122,070 fall just short of 500,000,000 bytes, 122,071 reach it; the
    // file system may count a block of its own bookkeeping on top.
    const QString under = home.path(QStringLiteral("Documents/under.mkv"));
    const QString over = home.path(QStringLiteral("Documents/over.mkv"));
    const QString showsLess = home.path(QStringLiteral("Documents/shows-less.mkv"));
    // A missing file has a negative allocated size, which starts the first round. Then one block
    // less is tried each time until the measured size, bookkeeping included, is below the limit.
    // The first try is 122,070 * 4096 = 499,998,720 bytes.
    for (off_t blocks = 122'070; allocatedSize(under) < 0 || allocatedSize(under) >= LargeFilesService::kMinimumBytes; --blocks) {
        // allocate() does not cut an existing file, so without this the blocks of the last round
        // would stay and the loop could not get lower.
        QFile::remove(under);
        ASSERT_TRUE(allocate(under, blocks * 4096));
    }
    // 122,071 * 4096 = 500,002,816 bytes, the first whole block count to reach the limit.
    ASSERT_TRUE(allocate(over, 122'071 * 4096));
    // Holds as many blocks as the file above but shows a length 1,000 bytes short of the limit. A
    // scan that went by length would miss it.
    ASSERT_TRUE(allocate(showsLess, 122'071 * 4096, 499'999'000));
    ASSERT_LT(allocatedSize(under), LargeFilesService::kMinimumBytes);
    ASSERT_GE(allocatedSize(over), LargeFilesService::kMinimumBytes);
    ASSERT_GE(allocatedSize(showsLess), LargeFilesService::kMinimumBytes);
    ASSERT_EQ(QFileInfo(showsLess).size(), 499'999'000);
    place(QStringLiteral("Music/bigger.flac"));

    const QList<LargeFile> files = LargeFilesService::scanSync(150, false);
    // Three of the four files: the one named under.mkv is left out.
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(files[0].name, QStringLiteral("bigger.flac"));  // largest first
    EXPECT_EQ(files[0].kind, LargeFileKind::audio);
    // Both were given the same number of blocks, so their order among themselves is left open.
    EXPECT_EQ(QSet<QString>({files[1].name, files[2].name}), QSet<QString>({"over.mkv", "shows-less.mkv"}));
    EXPECT_EQ(files[1].sizeBytes, allocatedSize(files[1].id));
}

// Two hundred files in Documents meet a cap of 150, so the scan is full before it gets to Movies.
TEST_F(LargeFiles, TheCapKeepsTheFirstFoundInRootOrder)
{
    for (int i = 0; i < 200; ++i)
        place(QStringLiteral("Documents/f%1.mkv").arg(i));
    place(QStringLiteral("Movies/late.mkv"));
    const QList<LargeFile> capped = LargeFilesService::scanSync(150, false);
    EXPECT_EQ(capped.size(), 150);
    for (const LargeFile& file : capped)
        EXPECT_TRUE(file.id.startsWith(home.path(QStringLiteral("Documents/")))) << file.id.toStdString();
    // A cap of 0 means no results, not an unlimited number.
    EXPECT_TRUE(LargeFilesService::scanSync(0, false).isEmpty());
    // With room to spare everything is found: 200 in Documents and one in Movies.
    EXPECT_EQ(LargeFilesService::scanSync(250, false).size(), 201);
}

// A cap of 2 with one file per root makes the order of the roots visible: once Downloads is
// scanned, its file takes the place of the one from Movies.
TEST_F(LargeFiles, DownloadsComeRightAfterDocuments)
{
    place(QStringLiteral("Documents/a.mkv"));
    place(QStringLiteral("Downloads/b.mkv"));
    place(QStringLiteral("Movies/c.mkv"));
    EXPECT_EQ(ids(LargeFilesService::scanSync(2, false)), paths({"Documents/a.mkv", "Movies/c.mkv"}));
    EXPECT_EQ(ids(LargeFilesService::scanSync(2, true)), paths({"Documents/a.mkv", "Downloads/b.mkv"}));
}

TEST_F(LargeFiles, TheUserFoldersStandForTheirNames)
{
    // Each entry tests one rule. Documents and Desktop name the same folder, which becomes one
    // root; Pictures lies inside Documents and still stays a root. Music and Downloads both
    // resolve to the home itself and are dropped, as otherwise the whole home would be scanned.
    home.write(QStringLiteral(".config/user-dirs.dirs"),
               "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
               "XDG_VIDEOS_DIR=\"$HOME/Videos\"\n"
               "XDG_DESKTOP_DIR=\"$HOME/Dokumente\"\n"
               "XDG_PICTURES_DIR=\"$HOME/Dokumente/Bilder\"\n"
               "XDG_MUSIC_DIR=\"$HOME/\"\n"
               "XDG_DOWNLOAD_DIR=\"$HOME/Downloads/..\"\n");
    const QString h = home.home();
    // A list, so the order counts too. Movies keeps its fixed name next to the configured Videos,
    // and no Downloads root appears although it was asked for.
    EXPECT_EQ(LargeFilesService::scanRoots(true),
              (QStringList{h + "/Dokumente", h + "/Videos", h + "/Movies", h + "/Dokumente/Bilder", h + "/Library/Logs",
                           h + "/.ollama/models", h + "/.cache/huggingface/hub", h + "/Library/Caches/huggingface/hub",
                           h + "/.cache/lm-studio/models", h + "/Library/Application Support/LM Studio/models"}));

    // Documents/d.pdf, Music/f.mp3 and g.iso should stay unfound: the first two folders gave up
    // their default names to the configuration, and the home is no root.
    for (const char* relative : {"Dokumente/a.pdf", "Videos/b.mp4", "Dokumente/Bilder/c.png", "Documents/d.pdf",
                                 "Movies/e.mp4", "Music/f.mp3", "g.iso"})
        place(QString::fromUtf8(relative));
    const QList<LargeFile> files = LargeFilesService::scanSync(150, true);
    // Dokumente/Bilder/c.png can be reached from two roots. Only the list size shows a double
    // entry, because the set below would merge it.
    EXPECT_EQ(files.size(), 4);  // the nested folder's file once
    EXPECT_EQ(ids(files), paths({"Dokumente/a.pdf", "Videos/b.mp4", "Movies/e.mp4", "Dokumente/Bilder/c.png"}));
}

// The call itself must not scan: the result stays unready until the executor is run.
TEST_F(LargeFiles, ScanRunsOnAWorker)
{
    place(QStringLiteral("Documents/a.mkv"));
    const auto executor = std::make_shared<ManualExecutor>();
    const auto result = LargeFilesService::scan(executor, 150, false);
    EXPECT_FALSE(result.isReady());
    executor->runAll();
    ASSERT_TRUE(result.isReady());
    EXPECT_EQ(ids(*result.value()), paths({"Documents/a.mkv"}));
}

TEST(LargeFilesKind, ByExtensionStoreAndContent)
{
    TempHome home;
    // The length is passed because the data contains zero bytes; taken as a plain C string it
    // would end at the first one and be empty here. The literal is split after \x18 because the f
    // that follows would be read as another hex digit.
    const QByteArray mp4("\x00\x00\x00\x18" "ftypmp42\x00\x00\x00\x00mp42isom", 24);
    const QByteArray png("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16);
    const QByteArray zip("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10);
    const QByteArray gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00", 8);
    // The cases are grouped by what decides. First come known extensions in either letter case,
    // then places inside a model store, where the extension does not matter, and last files whose
    // content has to tell. When nothing matches, the kind is file.
    const struct {
        const char* relative;
        // Written to the file before the check; empty where the path alone should be enough.
        QByteArray content;
        LargeFileKind expected;
    } cases[] = {
        {"Movies/Clip.MOV", {}, LargeFileKind::movie},
        {"Documents/backup.tar.gz", {}, LargeFileKind::archive},
        {"Documents/disk.ISO", {}, LargeFileKind::diskImage},
        {"Documents/report.pages", {}, LargeFileKind::document},
        {"Downloads/setup.mpkg", {}, LargeFileKind::installer},
        {"Pictures/raw.DNG", {}, LargeFileKind::image},
        {"Library/Logs/run.trace", {}, LargeFileKind::log},
        {"Music/song.m4a", {}, LargeFileKind::audio},
        {".ollama/models/blobs/model.gguf", {}, LargeFileKind::aiModel},
        {".cache/huggingface/hub/m/pytorch_model.bin", {}, LargeFileKind::aiModel},
        {"Library/Application Support/LM Studio/models/x.onnx", {}, LargeFileKind::aiModel},
        // Inside a model store every file is a model, blobs without an extension too.
        {".cache/huggingface/hub/models--org--name/blobs/4f1a9c", {}, LargeFileKind::aiModel},
        {"Models/huggingface/hub/models--org--name/blobs/4f1a9c", {}, LargeFileKind::aiModel},
        {".ollama/models/blobs/sha256-5e7d3a", {}, LargeFileKind::aiModel},
        {".cache/lm-studio/models/org/name/weights", {}, LargeFileKind::aiModel},
        {".lmstudio/models/org/name/weights", {}, LargeFileKind::aiModel},
        {"Documents/lm studio/x.onnx", {}, LargeFileKind::file},  // the store names are case-sensitive
        {"Documents/model.gguf", {}, LargeFileKind::file},        // no store: the later steps decide
        {"Documents/weights.bin", gzip, LargeFileKind::archive},
        {"Documents/noextension", mp4, LargeFileKind::movie},
        {"Documents/picture", png, LargeFileKind::image},
        {"Documents/bundle", zip, LargeFileKind::archive},
        {"Documents/talk.webm", {}, LargeFileKind::movie},
        {"Documents/voice.ogg", {}, LargeFileKind::audio},
        {"Documents/data.xz", {}, LargeFileKind::archive},
        {"Documents/plain", "just some text\n", LargeFileKind::file},
        {"Documents/missing.notatype", {}, LargeFileKind::file},
    };
    for (const auto& c : cases) {
        const QString relative = QString::fromUtf8(c.relative);
        // The last case is not created, to show that a path with no file behind it still gets the
        // fallback kind.
        if (!relative.startsWith(QLatin1String("Documents/missing")))
            home.write(relative, c.content);
        EXPECT_EQ(LargeFilesService::kind(home.path(relative)), c.expected) << c.relative;
    }
}

// Fixture for the trash tests. They need no blob, because trashing goes by the given records and
// has no lower size limit.
class LargeFilesTrash : public testing::Test {
protected:
    // Runs a whole batch to its end and returns its outcome, or an empty one if there is no value.
    // The progress callback fires during runAll and appends to fractions, which a second call in
    // the same test would add to.
    LargeFilesService::BatchOutcome trash(const QList<LargeFile>& files)
    {
        auto result = LargeFilesService::trash(executor, files, [this](double f) { fractions << f; });
        executor->runAll();
        EXPECT_TRUE(result.isReady());
        return result.value().value_or(LargeFilesService::BatchOutcome{});
    }

    TempHome home;
    std::shared_ptr<ManualExecutor> executor = std::make_shared<ManualExecutor>();
    // Progress values in the order they were reported.
    QList<double> fractions;
};

// Progress is a share of the number of files, so with no files there is no value to report.
TEST_F(LargeFilesTrash, EmptyListGivesAnEmptyOutcomeAndNoProgress)
{
    const auto outcome = trash({});
    EXPECT_EQ(outcome.freed, 0);
    EXPECT_TRUE(outcome.removed.isEmpty());
    EXPECT_TRUE(outcome.trashed.isEmpty());
    EXPECT_TRUE(outcome.refused.isEmpty());
    EXPECT_TRUE(fractions.isEmpty());
}

// The model stands between two ordinary files, so this also shows that a refusal does not stop the
// batch.
TEST_F(LargeFilesTrash, MovesAroundAnAIModelWithRecordsThatRestore)
{
    const QString first = home.write(QStringLiteral("Documents/first.mkv"), "first");
    const QString model = home.write(QStringLiteral(".ollama/models/blobs/llama.gguf"), "model");
    const QString third = home.write(QStringLiteral("Downloads/third.iso"), "third");
    const QList<LargeFile> files{recordFor(first, LargeFileKind::movie, 700'000'000),
                                 recordFor(model, LargeFileKind::aiModel), recordFor(third, LargeFileKind::diskImage, 5)};

    const auto outcome = trash(files);
    // The refused file counts as done as well: three files give three steps, and the last is
    // exactly 1.
    EXPECT_EQ(fractions, (QList<double>{1.0 / 3, 2.0 / 3, 1.0}));
    EXPECT_EQ(outcome.removed, (QList<LargeFile>{files[0], files[2]}));
    EXPECT_EQ(outcome.refused, (QList<LargeFile>{files[1]}));
    // 700,000,000 + 5, although the files on disk hold five bytes each. The refused model adds
    // nothing.
    EXPECT_EQ(outcome.freed, 700'000'005);  // the recorded sizes
    EXPECT_TRUE(QFileInfo::exists(model));
    ASSERT_EQ(outcome.trashed.size(), 2);
    // Read before the loop, since restoring a file takes it out of the trash again.
    const QByteArray listed = trashList();
    for (const Safety::TrashedItem& record : outcome.trashed) {
        // Has to come before the restore below, which brings the original path back.
        EXPECT_FALSE(QFileInfo::exists(record.original));
        EXPECT_TRUE(listed.contains(QFile::encodeName(record.original))) << listed.toStdString();
        EXPECT_TRUE(Safety::restore(record));
    }
    EXPECT_EQ(outcome.trashed[0].original, first);
    EXPECT_EQ(outcome.trashed[0].bytes, 700'000'000);
    QFile back(first);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("first"));
    EXPECT_TRUE(QFileInfo::exists(third));
}

// Builds one record for each reason to refuse. The recorded kind and the kind found on disk are
// both considered, and either one being an AI model is enough.
TEST_F(LargeFilesTrash, EachFileIsJudgedAgainFromItsPath)
{
    home.write(QStringLiteral("Elsewhere/x.mkv"), "x");
    // Both folders must exist before the links are made, because QFile::link does not create
    // parents.
    home.mkdir(QStringLiteral("Movies"));
    home.mkdir(QStringLiteral("Documents"));
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("Elsewhere")), home.path(QStringLiteral("Documents/via"))));
    home.write(QStringLiteral("Documents/real.mkv"), "r");
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("Documents/real.mkv")), home.path(QStringLiteral("Movies/link.mkv"))));
    const struct {
        QString path;
        // The kind the record claims, which in several cases contradicts what the path says.
        LargeFileKind recorded;
    } refused[] = {
        {home.write(QStringLiteral(".cache/huggingface/hub/m/model.safetensors"), "m"), LargeFileKind::file},  // still an AI model
        {home.write(QStringLiteral("Documents/said-model.mkv"), "m"), LargeFileKind::aiModel},
        {home.write(QStringLiteral(".cache/huggingface/hub/models--org--name/blobs/4f1a9c"), "b"), LargeFileKind::file},
        {home.write(QStringLiteral(".ollama/models/blobs/sha256-5e7d3a"), "b"), LargeFileKind::file},
        {home.write(QStringLiteral(".cache/lm-studio/models/org/name/weights"), "b"), LargeFileKind::file},
        {home.write(QStringLiteral("Documents/id_rsa"), "k"), LargeFileKind::file},        // protected
        {home.write(QStringLiteral("Documents/repo/.git/pack.zip"), "p"), LargeFileKind::archive},
        {home.path(QStringLiteral("Documents/via/x.mkv")), LargeFileKind::movie},          // through a linked folder
        {home.path(QStringLiteral("Movies/link.mkv")), LargeFileKind::movie},              // a link, not a file
        {home.mkdir(QStringLiteral("Documents/folder.mkv")), LargeFileKind::movie},        // a folder in its place
        {home.path(QStringLiteral("Documents/gone.mkv")), LargeFileKind::movie},
        {home.write(QStringLiteral("notes.mkv"), "n"), LargeFileKind::movie},              // not in a scanned folder
        {home.write(QStringLiteral(".local/share/app/x.iso"), "x"), LargeFileKind::diskImage},
        {home.mkdir(QStringLiteral("Documents")), LargeFileKind::file},
    };
    QList<LargeFile> files;
    for (const auto& r : refused)
        files << recordFor(r.path, r.recorded);
    // A record whose URL is not a local file and whose id is no path.
    files << LargeFile{QStringLiteral("x"), QStringLiteral("x"), LargeFileKind::movie, 1, {}, QUrl(QStringLiteral("https://example.com/x.mkv")), {}};

    const auto outcome = trash(files);
    // Equal lists mean that every record was refused and that the input order was kept.
    EXPECT_EQ(outcome.refused, files);
    EXPECT_TRUE(outcome.removed.isEmpty());
    EXPECT_EQ(outcome.freed, 0);
    EXPECT_EQ(fractions.size(), files.size());
    // Elsewhere/x.mkv was named only through the linked folder, so this shows that the link was
    // not followed to its target.
    EXPECT_TRUE(QFileInfo::exists(home.path(QStringLiteral("Elsewhere/x.mkv"))));
    EXPECT_TRUE(QFileInfo::exists(home.path(QStringLiteral("Documents/folder.mkv"))));
}

// Two records of the largest qint64 would overflow when added. The sum stays at the maximum, and
// both files are still removed.
TEST_F(LargeFilesTrash, FreedBytesStopAtTheLimit)
{
    const qint64 max = std::numeric_limits<qint64>::max();
    const auto outcome = trash({recordFor(home.write(QStringLiteral("Documents/a.mkv"), "a"), LargeFileKind::movie, max),
                                recordFor(home.write(QStringLiteral("Documents/b.mkv"), "b"), LargeFileKind::movie, max)});
    EXPECT_EQ(outcome.removed.size(), 2);
    EXPECT_EQ(outcome.freed, max);
}
