/*
 * Cleans junk in a temporary home on real files, then checks what went to the Trash, what was
 * refused and for which reason, and which progress fractions arrived. The fixture turns paths
 * relative to that home into JunkItems, passes them to DunlinCleanup::clean on a ManualExecutor
 * and drains the executor, so the outcome is ready when a test reads it. Fractions collect in the
 * fixture through the progress callback. The sizes given to the items are made up and need not
 * match the files. Two tests go beyond this scheme: one remounts the Trash read-only, the other
 * kills a forked child in mid-clean and judges by the files left behind.
 */
#include "Async/ManualExecutor.h"
#include "Platform/Defaults.h"
#include "Platform/Trash.h"
#include "Services/Cleanup/DunlinCleanup.h"
#include "Services/Cleanup/ExclusionStore.h"
#include "Support/MountNamespace.h"
#include "Support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <csignal>
#include <limits>
#include <sys/mount.h>
#include <thread>

using DunlinCleanup::Outcome;
using DunlinCleanup::Refusal;

namespace DunlinCleanup {
// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in the namespace
// of Refusal. Inside the anonymous namespace below it would not be found, and a failed comparison
// would not show the reason by name.
void PrintTo(Refusal reason, std::ostream* os) { *os << rawValue(reason).toStdString(); }
}  // namespace DunlinCleanup

namespace {

// The members outlive each call, so fractions keeps growing if a test cleans more than once.
class DunlinCleanupClean : public testing::Test {
protected:
    // Describes an item without creating anything on disk; a test that wants the file to exist
    // writes it first.
    JunkItem item(const QString& relative, qint64 size = 1000) const
    {
        // cleanPath drops a trailing slash, for which QUrl::fileName() would give an empty name.
        // With it item("") means the home folder itself and carries that folder's name.
        const QUrl url = QUrl::fromLocalFile(QDir::cleanPath(home.path(relative)));
        return {url, url.fileName(), QStringLiteral("App caches"), size, 1, true};
    }

    // Runs a whole clean to its end. A result that is not ready fails the expectation and then
    // yields an empty Outcome, so the test goes on to its own checks instead of reading an empty
    // optional.
    Outcome clean(const QList<JunkItem>& items)
    {
        auto result = DunlinCleanup::clean(executor, items, [this](double f) { fractions << f; });
        executor->runAll();
        EXPECT_TRUE(result.isReady());
        return result.value().value_or(Outcome{});
    }

    // Keeps the order of outcome.removed, which lets a test check the order of the moves as well
    // as the names.
    QStringList removedNames(const Outcome& outcome) const
    {
        QStringList names;
        for (const auto& i : outcome.removed)
            names << i.name;
        return names;
    }

    // (name, reason, Trash folder) of each refusal that the Trash took part in.
    QList<std::tuple<QString, Refusal, QString>> trashRefusals(const Outcome& outcome) const
    {
        // No refusal is filtered out here, so comparing the whole list also proves that nothing
        // else was refused.
        QList<std::tuple<QString, Refusal, QString>> list;
        for (const auto& r : outcome.refused)
            list.append({r.name, r.reason, r.trashFolder});
        return list;
    }

    QList<std::pair<QString, Refusal>> refusals(const Outcome& outcome) const
    {
        QList<std::pair<QString, Refusal>> list;
        for (const auto& r : outcome.refused)
            list.append({r.name, r.reason});
        return list;
    }

    TempHome home;
    std::shared_ptr<ManualExecutor> executor = std::make_shared<ManualExecutor>();
    QList<double> fractions;
};

}  // namespace

TEST(DunlinCleanupRefusal, RawValuesAreTheCaseNames)
{
    // "protected" is a C++ keyword, hence the underscore in the case name. The raw value goes
    // without it, and the lookup back accepts neither the C++ spelling nor another letter case.
    EXPECT_EQ(rawValue(Refusal::protected_), QStringLiteral("protected"));
    EXPECT_EQ(enumFromRaw<Refusal>(QStringLiteral("vanished")), Refusal::vanished);
    EXPECT_EQ(enumFromRaw<Refusal>(QStringLiteral("excluded")), Refusal::excluded);
    EXPECT_EQ(enumFromRaw<Refusal>(QStringLiteral("failed")), Refusal::failed);
    EXPECT_FALSE(enumFromRaw<Refusal>(QStringLiteral("protected_")));
    EXPECT_FALSE(enumFromRaw<Refusal>(QStringLiteral("Protected")));
}

TEST_F(DunlinCleanupClean, EmptyListGivesAnEmptyOutcomeAndNoProgress)
{
    const Outcome outcome = clean({});
    EXPECT_EQ(outcome.freed, 0);
    EXPECT_TRUE(outcome.removed.isEmpty());
    EXPECT_TRUE(outcome.trashed.isEmpty());
    EXPECT_TRUE(outcome.refused.isEmpty());
    // Not even a closing 1.0 is reported when there is nothing to do.
    EXPECT_TRUE(fractions.isEmpty());
}

// A clean of thousands hands the main thread one update at a time, never a queue of every step.
TEST_F(DunlinCleanupClean, ProgressOfManyItemsArrivesAsTheLatestFraction)
{
    QList<JunkItem> items;
    // None of these files exist, so each item ends as a refusal and the 2,000 steps need no move
    // to the Trash.
    for (int i = 0; i < 2000; ++i)
        items << item(QStringLiteral(".cache/gone-%1").arg(i));
    auto result = DunlinCleanup::clean(executor, items, [this](double f) { fractions << f; });
    // Runs the worker's share while the main thread takes nothing, the situation in which one
    // queued call per step would pile up to 2,000.
    executor->runBackground();
    EXPECT_LE(executor->pendingMain(), 2);  // this update and the outcome
    executor->runAll();
    ASSERT_TRUE(result.isReady());
    EXPECT_EQ(result.value()->refused.size(), 2000);
    // The main thread first gets its turn after the last step, so the one fraction it sees is the
    // final one.
    EXPECT_EQ(fractions, QList<double>{1.0});
}

TEST_F(DunlinCleanupClean, MovesInPathOrderWithRecordsThatRestore)
{
    home.write(".cache/b/blob", "bbb");
    // A space and a percent sign are both percent-encoded in a Trash info file, so this name would
    // show a path that was encoded wrongly or twice.
    home.write(".cache/a 50%", "a");
    // The items are given as b, then a, while the outcome lists a first. The files hold 4 bytes
    // together, yet freed is 2,000,000,000 + 5.
    const Outcome outcome = clean({item(".cache/b", 2'000'000'000), item(".cache/a 50%", 5)});

    EXPECT_EQ(removedNames(outcome), (QStringList{"a 50%", "b"}));
    EXPECT_EQ(outcome.freed, 2'000'000'005);  // the reported sizes, not what the items hold
    EXPECT_TRUE(outcome.refused.isEmpty());
    EXPECT_EQ(fractions, QList<double>{1.0});  // the steps the main thread had no time for fold into the last
    ASSERT_EQ(outcome.trashed.size(), 2);
    const QString trashFiles = home.path(".local/share/Trash/files/");
    for (qsizetype i = 0; i < 2; ++i) {
        // The records in trashed run parallel to the items in removed, so the same index describes
        // the same move.
        const auto& record = outcome.trashed[i];
        EXPECT_EQ(record.original, outcome.removed[i].path.toLocalFile());
        EXPECT_EQ(record.bytes, outcome.removed[i].sizeBytes);
        EXPECT_TRUE(record.trashed.startsWith(trashFiles)) << record.trashed.toStdString();
        // This has to be checked before the restore on the next line puts the item back.
        EXPECT_FALSE(QFileInfo::exists(record.original));
        EXPECT_TRUE(Safety::restore(record));
    }
    QFile back(home.path(".cache/b/blob"));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("bbb"));
    EXPECT_TRUE(QFileInfo::exists(home.path(".cache/a 50%")));
}

TEST_F(DunlinCleanupClean, RefusalsByReasonAndProgressThatEndsWhole)
{
    home.write(".cache/kept/x", "x");
    home.write(".cache/fine", "f");
    home.write("Downloads/setup.bin", "d");
    home.write(".cache/app/store.sqlite", "s");
    home.write(".cache/real/inner", "i");
    ASSERT_TRUE(QFile::link(home.path(".cache/real"), home.path(".cache/via")));
    // Excludes the folder, not the file: x is refused because it lies inside an excluded folder.
    ExclusionStore::add(QUrl::fromLocalFile(home.path(".cache/kept")), *Defaults::standard());

    const Outcome outcome = clean({
        item(".cache/kept/x"),          // protected by the user after the scan
        item(".cache/kept/gone"),       // gone wins over excluded
        item("Downloads/setup.bin"),    // personal data
        item(".cache/app/store.sqlite"),// a database
        item(".cache/via/inner"),       // behind a linked folder
        item(".cache/fine"),
        item(""),                       // the home folder itself
    });
    // Refusals come in path order, not in the order given: the home folder, then .cache/app,
    // .cache/kept/gone, .cache/kept/x, .cache/via and last Downloads. The item that was removed,
    // .cache/fine, would stand between app and kept.
    const QList<std::pair<QString, Refusal>> expected{
        {"home", Refusal::protected_},     {"store.sqlite", Refusal::protected_}, {"gone", Refusal::vanished}, {"x", Refusal::excluded},
        {"inner", Refusal::protected_},        {"setup.bin", Refusal::protected_},
    };
    EXPECT_EQ(refusals(outcome), expected);
    EXPECT_EQ(removedNames(outcome), QStringList{"fine"});
    EXPECT_EQ(outcome.freed, 1000);
    EXPECT_EQ(fractions, QList<double>{1.0});  // refused items count towards the progress too
    // The last path is the real file behind the link, which must survive although the item named
    // it through .cache/via.
    for (const char* left : {".cache/kept/x", "Downloads/setup.bin", ".cache/app/store.sqlite", ".cache/real/inner"})
        EXPECT_TRUE(QFileInfo::exists(home.path(left))) << left;
}

TEST_F(DunlinCleanupClean, AFailedMoveIsRefusedAndTheCleanGoesOn)
{
    home.write(".cache/one", "1");
    home.write(".local/share/Trash", "not a folder");  // no Trash can be made
    const Outcome outcome = clean({item(".cache/one")});
    // The refusal carries the path of the Trash that could not be used, even though that path is a
    // plain file here.
    EXPECT_EQ(trashRefusals(outcome), (QList<std::tuple<QString, Refusal, QString>>{
                                          {"one", Refusal::trashUnwritable, home.path(".local/share/Trash")}}));
    EXPECT_TRUE(QFileInfo::exists(home.path(".cache/one")));
    EXPECT_EQ(outcome.freed, 0);
    EXPECT_EQ(fractions, QList<double>{1.0});
}

// A Trash mounted read-only: the items are kept for that reason, naming the Trash, not as unsafe.
TEST_F(DunlinCleanupClean, AReadOnlyTrashRefusesEachItemAndSaysWhichTrash)
{
    // Where mount namespaces can't be used, the test ends here without checking anything and
    // counts as passed.
    if (!MountNamespace::runsHere())
        return;
    home.write(".cache/one", "1");
    home.write(".cache/two", "2");
    const QString trash = home.path(".local/share/Trash");
    // Both subfolders must exist before the remount, since nothing can be created in the Trash
    // afterwards.
    QDir().mkpath(trash + QStringLiteral("/files"));
    QDir().mkpath(trash + QStringLiteral("/info"));
    MountNamespace::Mounts mounts;
    // Binding the folder onto itself makes it a mount point of its own. The next call can then
    // turn just the Trash read-only while the rest of the home stays writable.
    ASSERT_TRUE(mounts.bind(trash, trash));
    // A first bind mount ignores MS_RDONLY, so the flag needs this second call. MS_BIND together
    // with MS_REMOUNT limits the change to this one mount.
    ASSERT_EQ(mount(nullptr, QFile::encodeName(trash).constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);

    const Outcome outcome = clean({item(".cache/one"), item(".cache/two")});
    EXPECT_EQ(trashRefusals(outcome), (QList<std::tuple<QString, Refusal, QString>>{
                                          {"one", Refusal::trashUnwritable, trash}, {"two", Refusal::trashUnwritable, trash}}));
    EXPECT_EQ(DunlinCleanup::unwritableTrash(outcome.refused), trash);
    EXPECT_TRUE(outcome.trashed.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(home.path(".cache/one")));
}

TEST_F(DunlinCleanupClean, FreedStopsAtTheLargestValue)
{
    home.write(".cache/a", "a");
    home.write(".cache/b", "b");
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    // The sum would pass the largest qint64 by 9, and signed overflow is undefined behaviour. The
    // total has to stop at the limit while both items still count as removed.
    const Outcome outcome = clean({item(".cache/a", most - 1), item(".cache/b", 10)});
    EXPECT_EQ(outcome.removed.size(), 2);
    EXPECT_EQ(outcome.freed, most);
}

// The app killed in the middle of a clean of 2,000 items: every item is either still at its place
// or whole in the Trash with an info file that names its place; no info file lacks its item.
TEST_F(DunlinCleanupClean, AKillMidCleanLeavesEveryItemAtItsPlaceOrInTheTrash)
{
    QList<JunkItem> items;
    // The numbers are padded to four digits, 0000.bin to 1999.bin. The names are unique, so an
    // item can be looked up in the Trash by its own name. The mid() call cuts off the home folder
    // and its slash, because item() takes a relative path.
    for (int i = 0; i < 2000; ++i)
        items << item(home.write(QStringLiteral(".cache/kill/%1.bin").arg(i, 4, 10, QLatin1Char('0')), "x").mid(home.home().size() + 1));
    const QString trash = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash");
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "fast");  // the forked test works on this very home
    // The block runs in a forked child. What it changes in memory, such as fractions or the
    // executor, is lost to the parent, so the checks below read the disk alone.
    EXPECT_EXIT(
        {
            std::thread killer([&] {
                // The killer must already be polling when the clean starts. Waiting for 1,000
                // items in the Trash puts the kill well inside the run, and SIGKILL leaves the
                // process no chance to tidy up.
                while (QDir(trash + QStringLiteral("/files")).count() < 1000 + 2)  // with "." and ".."
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ::kill(::getpid(), SIGKILL);
            });
            clean(items);
            killer.join();
        },
        testing::KilledBySignal(SIGKILL), "");
    // The style is a global flag of GoogleTest, so it is put back for the tests that follow.
    GTEST_FLAG_SET(death_test_style, style);
    // The kill may fall between a move's info file and its rename; the next start's tidy pass
    // removes such an info file, as a relaunch would.
    Trash::removeOrphanInfoFiles(std::chrono::seconds(0));

    int inTrash = 0;
    for (const JunkItem& junk : items) {
        const QString name = junk.path.fileName();
        const bool atPlace = QFileInfo::exists(junk.path.toLocalFile());
        const bool trashed = QFileInfo::exists(trash + QStringLiteral("/files/") + name);
        const QString info = trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo");
        // Exactly one of the two must hold: both would mean a duplicate, neither a lost item.
        EXPECT_NE(atPlace, trashed) << name.toStdString();
        if (trashed) {
            ++inTrash;
            QFile file(info);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            // The info file stores the path percent-encoded, so the expected text is encoded
            // before the search.
            EXPECT_TRUE(file.readAll().contains(QUrl(junk.path.toLocalFile()).toEncoded())) << name.toStdString();
        }
    }
    // The kill waits for 1,000 files, so fewer would mean that moved items were lost. The next
    // check fails if the clean had finished before the signal came.
    EXPECT_GE(inTrash, 1000);
    EXPECT_LT(inTrash, 2000) << "killed before the end";
    EXPECT_EQ(QDir(trash + QStringLiteral("/info")).entryList(QDir::Files).size(), inTrash) << "an info file without its item";
}
