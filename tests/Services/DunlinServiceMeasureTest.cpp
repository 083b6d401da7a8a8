/*
 * Checks how folder sizes are measured with du: the arguments it is given, how its output is read,
 * and how time-outs, cancelling and the limit of four at once behave. Two tests run the real du
 * and compare it with allocatedSize. Others use FakeDu, a script that talks to the test through
 * files in a temporary folder: it logs its calls, marks itself as running and waits for a release
 * file. That lets a test hold several measurements open and decide which one ends first. Callbacks
 * arrive on the test's event loop, so waiting is done with qWaitFor, which keeps that loop
 * turning.
 */
#include "Async/QtExecutor.h"
#include "Services/AllocatedSize.h"
#include "Services/DunlinService.h"
#include "Support/FuzzMutator.h"
#include "Support/TempHome.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <limits>
#include <thread>

using namespace std::chrono_literals;
using DunlinService::OverviewLocation;

namespace {

// A stand-in for du. Each run notes its arguments; in "gate" mode it waits until the test
// releases its folder's name, noting its pid and name while it runs.
constexpr char kFakeDu[] = R"(#!/bin/bash
dir=$FAKE_DU_DIR
printf '%s|%s\n' "$#" "$*" >>"$dir/calls"
case "$FAKE_DU_MODE" in
hang) exec sleep 30 ;;
print-then-hang) printf '7\t%s\n' "$2"; exec sleep 30 ;;
negative) printf -- '-5\t%s\n' "$2" ;;
gate)
    name=${2##*/}
    printf '%s' "$name" >"$dir/running.$$"
    while [ ! -e "$dir/release.$name" ] && [ ! -e "$dir/release.all" ]; do sleep 0.02; done
    rm -f "$dir/running.$$"
    printf '1\t%s\n' "$2"
    ;;
esac
)";

// Owns the script, its folder and the two environment variables that steer it. The variables
// belong to the whole process, so two of these must not be alive at once.
class FakeDu {
public:
    explicit FakeDu(const QString& mode)
    {
        QFile script(m_dir.path() + QStringLiteral("/du"));
        script.open(QIODevice::WriteOnly);
        script.write(kFakeDu);
        // Closing writes out what is still buffered, so a du started next reads the whole script.
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The script finds its folder and mode in the environment it inherits, which leaves its
        // argument list exactly as the service built it.
        qputenv("FAKE_DU_DIR", m_dir.path().toLocal8Bit());
        qputenv("FAKE_DU_MODE", mode.toLocal8Bit());
    }
    ~FakeDu()
    {
        // Gated scripts poll files in m_dir, so they are let go and waited for before the folder
        // is deleted and the variables are unset. A du that outlives its test is reported as a
        // failure.
        release(QStringLiteral("all"));
        if (!QTest::qWaitFor([this] { return running().isEmpty(); }, 5000))
            ADD_FAILURE() << "a fake du is still running";
        qunsetenv("FAKE_DU_DIR");
        qunsetenv("FAKE_DU_MODE");
    }

    // The long default keeps the time-out from cutting in while a test holds a gate closed.
    DunlinService::DuTool tool(std::chrono::milliseconds timeout = 120s) const
    {
        return {m_dir.path() + QStringLiteral("/du"), timeout};
    }

    // One entry for each launch, as argument count, a bar, then the arguments joined by spaces. No
    // log file means that no du was started.
    QStringList calls() const
    {
        QFile file(m_dir.path() + QStringLiteral("/calls"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // pid → folder name of each gated du still alive.
    QMap<qint64, QString> running() const
    {
        QMap<qint64, QString> alive;
        for (const QString& name : QDir(m_dir.path()).entryList({QStringLiteral("running.*")}, QDir::Files)) {
            // "running." has 8 characters, so what follows is the script's pid.
            const qint64 pid = name.mid(8).toLongLong();
            QFile file(m_dir.path() + QLatin1Char('/') + name);
            // Signal 0 sends nothing and just tells whether the process exists. The file alone
            // does not prove that, because a killed script never reaches the line that removes it.
            if (file.open(QIODevice::ReadOnly) && ::kill(pid_t(pid), 0) == 0)
                alive.insert(pid, QString::fromUtf8(file.readAll()));
        }
        return alive;
    }

    // Creates an empty file that the waiting script looks for every 0.02 seconds. The file stays,
    // so a release made before the launch works as well.
    void release(const QString& name) const
    {
        QFile file(m_dir.path() + QStringLiteral("/release.") + name);
        file.open(QIODevice::WriteOnly);
    }

private:
    QTemporaryDir m_dir;
};

// Made-up folders are enough, since the fake du prints a number without looking at them.
QList<OverviewLocation> locations(int count)
{
    QList<OverviewLocation> out;
    for (int i = 0; i < count; ++i)
        out.append({QStringLiteral("L%1").arg(i), QStringLiteral("/nowhere/loc%1").arg(i), true});
    return out;
}

// Worker threads of its own, results on the test's event loop.
class Threads {
public:
    // Twelve threads are well above four, so the limit seen in these tests comes from measureAll
    // and not from a full pool.
    Threads() { m_pool.setMaxThreadCount(12); }
    // Work still running uses the executor and the pool, so it has to end before both members are
    // destroyed.
    ~Threads() { m_pool.waitForDone(); }
    std::shared_ptr<Executor> executor() { return m_executor; }

private:
    QThreadPool m_pool;
    std::shared_ptr<Executor> m_executor = std::make_shared<QtExecutor>(&m_pool);
};

}  // namespace

TEST(DunlinServiceMeasure, RealDuSizesASmallTree)
{
    TempHome home;
    const QString root = home.mkdir(QStringLiteral("measured"));
    home.write(QStringLiteral("measured/a"), QByteArray(10000, 'a'));
    home.write(QStringLiteral("measured/sub/b"), QByteArray(30000, 'b'));
    home.write(QStringLiteral("measured/sub/.c"), "c");
    // du counts the folder itself as well as what is below it, so the sum starts with the root and
    // then adds each file, hidden file and subfolder.
    qint64 expected = allocatedSize(root);
    for (QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();)
        expected += allocatedSize(it.next());

    Threads threads;
    // The outer optional tells whether the callback came, the inner one whether there was a size.
    std::optional<std::optional<qint64>> measured;
    DunlinService::measure(threads.executor(), {QStringLiteral("Measured"), root, false})
        .then([&](const std::optional<qint64>& bytes) { measured = bytes; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return measured.has_value(); }, 20000));
    EXPECT_EQ(*measured, expected);
    EXPECT_EQ(DunlinService::measureNow(home.path(QStringLiteral("missing"))), std::nullopt);
    // Finished and failed measurements alike must leave nothing in the list of running paths.
    EXPECT_TRUE(DunlinService::measuringPaths().isEmpty());
}

// A location that is a link to a folder (~/.cache moved elsewhere) is the folder it names.
TEST(DunlinServiceMeasure, ALocationThatIsALinkIsMeasuredAsItsFolder)
{
    TempHome home;
    const QString target = home.mkdir(QStringLiteral("elsewhere/cache"));
    home.write(QStringLiteral("elsewhere/cache/blob"), QByteArray(40000, 'b'));
    const QString link = home.path(QStringLiteral(".cache"));
    ASSERT_TRUE(QFile::link(target, link));
    // The sum is the target folder and its file. Blocks used by the link itself are not part of
    // it, so both ways in give the same size.
    const qint64 expected = allocatedSize(target) + allocatedSize(target + QStringLiteral("/blob"));
    EXPECT_EQ(DunlinService::measureNow(link), expected);
    EXPECT_EQ(DunlinService::measureNow(target), expected);
}

TEST(DunlinServiceMeasure, DuGetsTheOptionsAndTheAbsolutePathAsTwoArguments)
{
    const FakeDu du(QStringLiteral("gate"));
    // Releasing beforehand turns the gated script into one that answers at once with 1 kilobyte,
    // hence the 1024 below.
    du.release(QStringLiteral("all"));
    EXPECT_EQ(DunlinService::measureNow(QStringLiteral("/some where/-x"), {}, du.tool()), 1024);
    // A path that is not absolute gives no size, and "-x" shows why: du would take it for an
    // option.
    for (const QString& relative : {QStringLiteral("relative/path"), QStringLiteral("-x"), QString()})
        EXPECT_EQ(DunlinService::measureNow(relative, {}, du.tool()), std::nullopt);
    // The leading 2 proves that the space in the path did not split it. A single entry also proves
    // that the three relative paths never reached du.
    EXPECT_EQ(du.calls(), QStringList{QStringLiteral("2|-skxD /some where/-x")});
}

TEST(DunlinServiceMeasure, ReadsDuOutput)
{
    // The first field counts kilobytes, so 123 gives 123 × 1024 = 125,952. Blank space before it
    // and a plus sign are accepted; a minus, a fraction or trailing letters are not.
    // 9007199254740992 is 2^53, and times 1024 that is 2^63, just too large, while one less gives
    // 2^63 − 1024 and fits. Where a text appears with both values of clean, the result is the
    // same.
    const struct {
        QByteArray output;
        bool clean;
        std::optional<qint64> expected;
    } cases[] = {
        {"123\t/p\n", true, 125'952},
        {"123\t/p\n", false, 125'952},
        {"", true, std::nullopt},
        {"", false, std::nullopt},
        {" 8\t/p\n", true, 8192},
        {"\t\t5\t/p", true, 5120},
        {"+3\t/p", true, 3072},
        {"12x\t/p", true, std::nullopt},
        {"abc", true, std::nullopt},
        {"5\t/a\ndu: cannot read directory\n", false, 5120},
        {"\n\n9\t/a\n", false, 9216},
        {"\xff\xfe\t/p", true, std::nullopt},
        {"\xff\xfe\t/p", false, std::nullopt},
        {"9007199254740992\t/p", true, std::nullopt},  // fits 64 bits, but not once in bytes
        {"99999999999999999999\t/p", true, std::nullopt},
        {"9007199254740992\t/p", false, std::nullopt},
        {"9007199254740991\t/p", true, 9'223'372'036'854'774'784},
        {"9007199254740\t/p", true, 9'007'199'254'740 * 1024},
        {"-5\t/x\n", true, std::nullopt},
        {"-5\t/x\n", false, std::nullopt},
        {"5.5\t/x\n", true, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DunlinService::parseDuOutput(c.output, c.clean), c.expected) << c.output.toStdString() << c.clean;
}

TEST(DunlinServiceMeasure, DamagedDuOutputGivesAWholeNumberOfKilobytesOrNoSize)
{
    FuzzMutator fuzz(19);
    const QList<QByteArray> samples{"125952\t/home/ann/Downloads\n", "5\t/a\ndu: cannot read directory '/a/x'\n"};
    for (const QByteArray& input : fuzz.inputs(samples, 4000)) {
        for (const bool clean : {true, false}) {
            const auto bytes = DunlinService::parseDuOutput(input, clean);
            // Each accepted size is a count of kilobytes times 1024, so a remainder, or a negative
            // number from an overflow, would show that the arithmetic went wrong.
            ASSERT_TRUE(!bytes || (*bytes >= 0 && *bytes % 1024 == 0)) << input.toStdString();
        }
    }
}

TEST(DunlinServiceMeasure, ANegativeSizeFromDuIsNoSize)
{
    // The parser's refusal of -5 has to carry through the whole call, from a real process to the
    // caller.
    const FakeDu du(QStringLiteral("negative"));
    EXPECT_EQ(DunlinService::measureNow(QStringLiteral("/x"), {}, du.tool()), std::nullopt);
}

TEST(DunlinServiceMeasure, ADuPastTheTimeOutIsKilled)
{
    // Output printed before the kill still counts: 7 kilobytes give 7168. Without output there is
    // no size. The script uses exec for its sleep, so the process that gets killed is the sleeping
    // one and no child stays behind it.
    for (const auto& [mode, expected] : {std::pair{QStringLiteral("hang"), std::optional<qint64>()},
                                         std::pair{QStringLiteral("print-then-hang"), std::optional<qint64>(7168)}}) {
        const FakeDu du(mode);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(DunlinService::measureNow(QStringLiteral("/slow"), {}, du.tool(300ms)), expected)
            << mode.toStdString();
        // The script sleeps for 30 seconds, so returning within 10 means that it was stopped and
        // not waited out.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    }
}

TEST(DunlinServiceMeasure, AStopBeforeTheLaunchStillStopsDu)
{
    const FakeDu du(QStringLiteral("hang"));
    std::stop_source stop;
    // The token is already stopped when the call begins, so the stop has to take effect even
    // though no request arrives while du is running.
    stop.request_stop();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(DunlinService::measureNow(QStringLiteral("/slow"), stop.get_token(), du.tool()), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

TEST(DunlinServiceMeasure, AnOlderCancelNeverStopsANewerMeasurementOfThePath)
{
    const FakeDu du(QStringLiteral("gate"));
    std::stop_source older;
    // Starts with a value, so that the empty result expected later must come from the call itself.
    std::optional<qint64> olderResult = 1;
    std::optional<qint64> newerResult;
    std::thread first([&] { olderResult = DunlinService::measureNow(QStringLiteral("/x/same"), older.get_token(), du.tool()); });
    // The second measurement starts once the first is known to be running. That makes the single
    // pid seen here surely the older one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return du.running().size() == 1; }, 10000));
    const qint64 firstPid = du.running().firstKey();
    std::thread second([&] { newerResult = DunlinService::measureNow(QStringLiteral("/x/same"), {}, du.tool()); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return du.running().size() == 2; }, 10000));
    older.request_stop();
    // The thread writes olderResult, so it must be joined before the result is read.
    first.join();
    EXPECT_EQ(olderResult, std::nullopt);
    EXPECT_EQ(du.running().size(), 1);
    EXPECT_FALSE(du.running().contains(firstPid));
    // Both measurements have the same path, and the newer one is still going. Had the older one
    // cleared the entry by path alone, the list would be empty here.
    EXPECT_EQ(DunlinService::measuringPaths(), QStringList{QStringLiteral("/x/same")});
    du.release(QStringLiteral("same"));
    second.join();
    EXPECT_EQ(newerResult, 1024);
    EXPECT_TRUE(DunlinService::measuringPaths().isEmpty());
}

TEST(DunlinServiceMeasure, MeasureAllRunsFourAtOnceAndStartsTheNextAfterEachCallback)
{
    const FakeDu du(QStringLiteral("gate"));
    Threads threads;
    QStringList reported;
    QList<int> startedAtCallback;
    bool done = false;
    DunlinService::measureAll(
        threads.executor(), locations(10),
        [&](const QString& path, std::optional<qint64> bytes) {
            EXPECT_EQ(bytes, 1024);
            reported << path;
            // Notes how many du processes had been launched when this result arrived, to show that
            // the next launch comes after the callback.
            startedAtCallback << int(du.calls().size());
        },
        {}, du.tool())
        .then([&] { done = true; });

    ASSERT_TRUE(QTest::qWaitFor([&] { return du.running().size() == 4; }, 10000));
    // Gives a wrongly started fifth du time to appear before the count is checked.
    QTest::qWait(200);
    EXPECT_EQ(du.calls().size(), 4);
    EXPECT_EQ(QStringList(du.running().values()).size(), 4);
    // One folder from the middle is let go while the other three stay blocked, so a fifth launch
    // shows that places are refilled one by one and not in batches of four.
    du.release(QStringLiteral("loc2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return du.calls().size() == 5; }, 10000));
    EXPECT_EQ(reported, QStringList{QStringLiteral("/nowhere/loc2")});
    EXPECT_EQ(startedAtCallback, QList<int>{4});  // the fifth waited for the callback
    // Numbering starts at 0, so the fifth folder in list order is loc4.
    EXPECT_TRUE(du.calls().last().endsWith(QStringLiteral("/nowhere/loc4")));
    du.release(QStringLiteral("all"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 20000));
    EXPECT_EQ(reported.size(), 10);
    // Ten reports with ten different paths mean that none was missed or reported twice.
    EXPECT_EQ(QSet<QString>(reported.begin(), reported.end()).size(), 10);
}

TEST(DunlinServiceMeasure, MeasureAllOfThreeStartsThreeAndOfNoneReturnsAtOnce)
{
    const FakeDu du(QStringLiteral("gate"));
    Threads threads;
    int results = 0;
    bool done = false;
    DunlinService::measureAll(threads.executor(), locations(3), [&](const QString&, std::optional<qint64>) { ++results; },
                              {}, du.tool())
        .then([&] { done = true; });
    // With fewer folders than the limit, all three must start together.
    ASSERT_TRUE(QTest::qWaitFor([&] { return du.running().size() == 3; }, 10000));
    du.release(QStringLiteral("all"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_EQ(results, 3);

    bool emptyDone = false;
    // An empty list starts no du whose end could complete the future, yet it has to complete, and
    // without calling back.
    DunlinService::measureAll(threads.executor(), {}, [&](const QString&, std::optional<qint64>) { ++results; }, {},
                              du.tool())
        .then([&] { emptyDone = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return emptyDone; }, 5000));
    EXPECT_EQ(results, 3);
}

TEST(DunlinServiceMeasure, CancellingMeasureAllEndsEveryRunningDuAndReportsNoMore)
{
    const FakeDu du(QStringLiteral("gate"));
    Threads threads;
    std::stop_source stop;
    int results = 0;
    bool done = false;
    DunlinService::measureAll(threads.executor(), locations(10),
                              [&](const QString&, std::optional<qint64>) { ++results; }, stop.get_token(), du.tool())
        .then([&] { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return du.running().size() == 4; }, 10000));
    // No gate has been opened, so the four scripts can end only by being killed.
    stop.request_stop();
    // Cancelling still completes the future. By then the killed measurements have reported
    // nothing, the other six folders were never launched, and no path is left as being measured.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_TRUE(du.running().isEmpty());
    EXPECT_EQ(results, 0);
    EXPECT_EQ(du.calls().size(), 4);
    EXPECT_TRUE(DunlinService::measuringPaths().isEmpty());
}
