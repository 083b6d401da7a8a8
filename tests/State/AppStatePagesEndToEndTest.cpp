/*
 * Takes the store through whole page flows on real files in a temporary home: scan, move to the
 * Trash, bring back. The store's calls return futures, so each test waits for one to be ready
 * before it reads the lists, the toast or the saved cache. One test restores through the toast's
 * action, the other through the Trash records, and both compare file contents with what was there
 * at the start.
 */
#include "Models/L10n.h"
#include "Services/LargeFilesService.h"
#include "Services/Persistence.h"
#include "State/AppState.h"
#include "State/EventLoopWait.h"
#include "Support/QtPrinters.h"
#include "Support/TempHome.h"
#include "Support/TrashedRecords.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class PagesEndToEnd : public ::testing::Test {
protected:
    // The language is shared by the whole process, so it is put back to English for the tests that
    // follow.
    void TearDown() override { L10n::setLanguage(QStringLiteral("en")); }

    // A large file whose blocks are given without writing them, with `head` written at its start
    // so each file has content of its own.
    bool largeFile(const QString& relative, off_t bytes, const QByteArray& head) const
    {
        const QString path = home.path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        const int fd = open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        // fallocate reserves real blocks, so the file has its full size on disk without the cost
        // of writing it. Where the file system refuses, the result is false and the caller skips
        // its test.
        const bool ok = fallocate(fd, 0, 0, bytes) == 0 && pwrite(fd, head.constData(), size_t(head.size()), 0) == head.size();
        close(fd);
        return ok;
    }
    // A file that can't be opened or read gives an empty array, which can't equal the 16 bytes of
    // a real MD5, so a file missing after Undo shows up as a mismatch.
    static QByteArray digest(const QString& path)
    {
        QFile file(path);
        QCryptographicHash hash(QCryptographicHash::Md5);
        return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
    }

    TempHome home;
};

}  // namespace

// Two large files found by the real scan go to the temporary Trash, and the toast's Undo brings
// both back whole.
TEST_F(PagesEndToEnd, LargeFileBatchAndUndo)
{
    // Both files exceed the listing minimum, by 4096 and by 12288 bytes. The difference fixes the
    // largest-first order, with the film before the backup, and `originals` below follows it.
    constexpr off_t size = LargeFilesService::kMinimumBytes + 4096;
    if (!largeFile(QStringLiteral("Movies/holiday.mkv"), size + 8192, QByteArray(5000, 'v')) ||
        !largeFile(QStringLiteral("Documents/backup.iso"), size, QByteArray(7000, 'i')))
        GTEST_SKIP() << "this file system cannot allocate without writing";
    home.write("Documents/notes.txt", "small, never listed");
    const QStringList originals{home.path("Movies/holiday.mkv"), home.path("Documents/backup.iso")};
    QMap<QString, QByteArray> before;
    for (const QString& path : originals)
        before[path] = digest(path);

    AppState store;
    const auto loaded = store.largeFilesIfNeeded();
    ASSERT_TRUE(waitUntil([&] { return loaded.isReady(); }));
    ASSERT_TRUE(store.largeFiles());
    QStringList found;
    for (const LargeFile& file : *store.largeFiles())
        found << file.path.toLocalFile();
    EXPECT_EQ(found, originals);  // largest first

    // This is a copy, because trashing empties the store's own list; it later serves as the
    // expected list after Undo.
    const QList<LargeFile> chosen = *store.largeFiles();
    const auto trashed = store.trashLargeFiles(chosen);
    ASSERT_TRUE(waitUntil([&] { return trashed.isReady(); }));
    EXPECT_EQ(store.largeFilesTrashProgress(), 1.0);
    // The optional must hold an empty list rather than nothing: the scan result is still known, it
    // just has no files left.
    EXPECT_EQ(store.largeFiles(), std::optional(QList<LargeFile>{}));
    const QByteArray listed = trashList();
    for (const QString& path : originals) {
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_TRUE(listed.contains(QFile::encodeName(path))) << listed.toStdString();
    }
    EXPECT_EQ(store.activity()->first().title, QStringLiteral("Removed large files"));
    // The action is checked with an ASSERT because the Undo step below depends on it.
    ASSERT_TRUE(store.toast() && store.toast()->action);
    EXPECT_TRUE(store.toast()->text.startsWith(QStringLiteral("2 files moved to Trash · ")));

    store.runToastAction();
    // Undo finishes later, and the change of toast text is the sign that the files are back.
    ASSERT_TRUE(waitUntil([&] { return store.toast() && store.toast()->text == QStringLiteral("Restored"); }));
    for (const QString& path : originals)
        EXPECT_EQ(digest(path), before[path]) << path.toStdString();
    EXPECT_EQ(store.largeFiles(), std::optional(chosen));
    // Reading the cache back shows that Undo also reached the disk and not just the list in
    // memory.
    const auto saved = Persistence::load<QList<LargeFile>>(QStringLiteral("largeFiles"), 60);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 2);
    EXPECT_EQ(saved->first().id, chosen.first().id);
    EXPECT_EQ(saved->last().id, chosen.last().id);
    EXPECT_TRUE(trashList().trimmed().isEmpty());
    EXPECT_EQ(store.activity()->first().title, QStringLiteral("Restored files"));
    // A restore is logged as negative freed bytes, here minus the sum of both file sizes.
    EXPECT_EQ(store.activity()->first().bytesFreed, std::optional(-(chosen[0].sizeBytes + chosen[1].sizeBytes)));
}

// The real project scan finds two projects; cleaning every regenerable folder moves them whole
// to the Trash (this clean offers no Undo), and each comes back from there with its content.
TEST_F(PagesEndToEnd, DeveloperFolderClean)
{
    const QMap<QString, QByteArray> regenerable{
        {"Code/site/node_modules/left-pad/index.js", QByteArray(3000, 'n')},
        {"Code/site/node_modules/left-pad/package.json", "{\"name\":\"left-pad\"}"},
        {"Projects/crate/target/debug/crate", QByteArray(9000, 't')},
    };
    for (auto it = regenerable.begin(); it != regenerable.end(); ++it)
        home.write(it.key(), it.value());
    // These files are the user's own and sit beside the regenerable folders, so the clean has to
    // leave them in place; index.js is read back later to prove it.
    home.write("Code/site/package.json", "{\"name\":\"site\"}");
    home.write("Code/site/index.js", "console.log('mine')");
    home.write("Projects/crate/Cargo.toml", "[package]\nname = \"crate\"\n");

    AppState store;
    const auto scanned = store.devProjectsIfNeeded();
    ASSERT_TRUE(waitUntil([&] { return scanned.isReady(); }));
    ASSERT_TRUE(store.devProjects());
    // The package.json inside node_modules must not count as a third project.
    ASSERT_EQ(store.devProjects()->size(), 2);
    QSet<QString> all;
    QStringList folders;
    for (const DevProject& project : *store.devProjects())
        for (const DevCleanable& cleanable : project.cleanables) {
            all << cleanable.id;
            folders << cleanable.path.toLocalFile();
        }
    // The paths are compared as sets, so the order in which the scan finds the projects doesn't
    // matter.
    EXPECT_EQ(QSet<QString>(folders.begin(), folders.end()),
              (QSet<QString>{home.path("Code/site/node_modules"), home.path("Projects/crate/target")}));
    store.setDevSelected(all);
    EXPECT_GT(store.devSelectedBytes(), 0);

    const auto cleaned = store.cleanSelectedDevCleanables();
    ASSERT_TRUE(waitUntil([&] { return cleaned.isReady(); }));
    EXPECT_GT(cleaned.value()->freed, 0);
    EXPECT_EQ(cleaned.value()->skipped, 0);
    // A project with nothing left to clean drops out, so the list is present but empty, both in
    // memory and in the cache read below.
    EXPECT_EQ(store.devProjects(), std::optional(QList<DevProject>{}));
    EXPECT_TRUE(store.devSelected().isEmpty());
    EXPECT_EQ(Persistence::load<QList<DevProject>>(QStringLiteral("devProjects"), 60), std::optional(QList<DevProject>{}));
    EXPECT_EQ(contents(home.path("Code/site/index.js")), QByteArray("console.log('mine')"));

    for (const QString& folder : folders) {
        EXPECT_FALSE(QFileInfo::exists(folder)) << folder.toStdString();
        // Without an Undo, each folder is looked up in the Trash by the path it came from, and
        // that record is what restore needs.
        const auto record = trashedRecordOf(folder);
        ASSERT_TRUE(record) << folder.toStdString();
        EXPECT_TRUE(Safety::restore(*record));
    }
    for (auto it = regenerable.begin(); it != regenerable.end(); ++it)
        EXPECT_EQ(contents(home.path(it.key())), it.value()) << it.key().toStdString();

    // A rescan finds them again.
    const auto rescanned = store.devProjectsIfNeeded(true);
    ASSERT_TRUE(waitUntil([&] { return rescanned.isReady(); }));
    // The held list was empty before this call, so two projects here must come from a new scan of
    // the restored folders.
    EXPECT_EQ(store.devProjects()->size(), 2);
}
