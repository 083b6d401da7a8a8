/*
 * Runs whole scans against a stub engine and checks the categories or the error they end in, along
 * with the progress on the way. StubBundle packs the stub into an archive in a temporary resources
 * folder and steers it through environment variables, which have to be set before the scan runs.
 * The fixture's scan() starts DunlinCleanup::scan on a ManualExecutor and drains it, while reports
 * collects the progress. Some tests start the scan themselves to step in between its stages. The
 * stub leaves files in the temporary home that show how it was called.
 */
#include "Async/FakeClock.h"
#include "Async/ManualExecutor.h"
#include "Platform/Defaults.h"
#include "Platform/Subprocess.h"
#include "Services/Cleanup/DunlinCleanup.h"
#include "Services/Cleanup/ExclusionStore.h"
#include "Support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <thread>

using DunlinCleanup::FoundSection;
using DunlinCleanup::Progress;
using DunlinCleanup::ScanError;
using DunlinCleanup::ScanResult;

namespace {

QString stubScript()
{
    // BRIMLET_TESTS_DIR has to be defined as a string literal by the build, as it is joined with
    // the rest of the path at compile time.
    return QStringLiteral(BRIMLET_TESTS_DIR "/fixtures/cleanup/dunlin-stub");
}

// A file that can't be opened reads as empty, so a check for certain content also fails when the
// file is missing.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs that. A failure there leaves this function alone, and the
// caller carries on with a failure recorded.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A resources folder holding the stub as the engine archive, for one test.
class StubBundle {
public:
    // The earlier value is kept so that bundles can nest: one made inside a test hides the
    // fixture's bundle and gives way to it again when destroyed.
    StubBundle() : m_saved(qgetenv("BRIMLET_RESOURCES")) { qputenv("BRIMLET_RESOURCES", m_dir.path().toLocal8Bit()); }
    ~StubBundle()
    {
        qputenv("BRIMLET_RESOURCES", m_saved);
        // The stub's variables are process-wide and would otherwise steer the engine of the next
        // test. Destroying an inner bundle clears them for the outer one as well.
        for (const char* name : {"BRIMLET_STUB_OUTPUT", "BRIMLET_STUB_LIST", "BRIMLET_STUB_LIST_DATE", "BRIMLET_STUB_THEN"})
            qunsetenv(name);
    }

    // Without this call the resources folder holds no engine, which one test relies on. The
    // revision beside the archive and the one inside it are the same text. The source folder goes
    // away at the end, leaving the archive and its revision file.
    void pack() const
    {
        QTemporaryDir source;
        writeFile(source.path() + QStringLiteral("/Dunlin/dunlin"), readFile(stubScript()));
        writeFile(source.path() + QStringLiteral("/Dunlin/.dunlin-revision"), "stub\n");
        writeFile(m_dir.path() + QStringLiteral("/Dunlin.revision"), "stub\n");
        Subprocess::Request tar;
        tar.program = QStringLiteral("/usr/bin/tar");
        // With -C the names in the archive start at "Dunlin/" and not at the path of the temporary
        // folder.
        tar.arguments = {QStringLiteral("-czf"), m_dir.path() + QStringLiteral("/Dunlin.tar.gz"), QStringLiteral("-C"),
                         source.path(), QStringLiteral("Dunlin")};
        ASSERT_EQ(Subprocess::run(tar).exitStatus, 0);
    }
    void damage() const { writeFile(m_dir.path() + QStringLiteral("/Dunlin.tar.gz"), "not gzip"); }

    // What the stub prints, and the clean list it leaves (dated `modified` when given).
    void output(const QByteArray& text) const
    {
        // The variable carries the path of a file and not the text itself, since some tests print
        // many megabytes, more than an environment can hold.
        writeFile(m_dir.path() + QStringLiteral("/output"), text);
        qputenv("BRIMLET_STUB_OUTPUT", (m_dir.path() + QStringLiteral("/output")).toLocal8Bit());
    }
    void cleanList(const QByteArray& text, std::optional<QDateTime> modified = std::nullopt) const
    {
        writeFile(m_dir.path() + QStringLiteral("/list"), text);
        qputenv("BRIMLET_STUB_LIST", (m_dir.path() + QStringLiteral("/list")).toLocal8Bit());
        // Without a date the variable is left as it is, so a date set earlier on the same bundle
        // would still apply.
        if (modified)
            qputenv("BRIMLET_STUB_LIST_DATE", QByteArray::number(modified->toSecsSinceEpoch()));
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
};

}  // namespace

class DunlinCleanupScan : public testing::Test {
protected:
    // Returns when the scan is over, however many stages it queues. A test that must act during
    // the run needs another thread or has to drive the executor itself.
    ScanResult scan(std::stop_token stop = {}, double timeout = DunlinCleanup::engineTimeout)
    {
        auto result = DunlinCleanup::scan(executor, clock, [this](const Progress& p) { reports.push_back(p); }, stop, timeout);
        executor->runAll();
        EXPECT_TRUE(result.isReady());
        // A scan that did not finish would look cancelled here, but the expectation above has
        // already failed the test by then.
        return result.value().value_or(ScanResult{ScanError{DunlinCleanup::Cancelled{}}});
    }

    // Empty for a successful scan and also for errors with another cause, such as a cancelled scan
    // or a failure of the runtime. Comparing it with a Failure value therefore checks both the
    // kind of result and the cause.
    std::optional<DunlinCleanup::Failure> failureOf(const ScanResult& result) const
    {
        const auto* error = std::get_if<ScanError>(&result);
        if (!error || !std::holds_alternative<DunlinCleanup::Failure>(error->cause))
            return std::nullopt;
        return std::get<DunlinCleanup::Failure>(error->cause);
    }

    // Builds one line of the clean list in the engine's form: absolute path, two spaces, "# ", the
    // metadata and a line feed.
    QByteArray entry(const char* relative, const char* metadata) const
    {
        return home.path(QString::fromUtf8(relative)).toUtf8() + "  # " + metadata + "\n";
    }

    TempHome home;
    StubBundle bundle;
    std::shared_ptr<ManualExecutor> executor = std::make_shared<ManualExecutor>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::vector<Progress> reports;
};

TEST_F(DunlinCleanupScan, WithoutTheEngineNothingHappens)
{
    // With a protected folder stored there is something to pass on to the engine, so the missing
    // .config/dunlin below shows that the scan stopped before writing any settings.
    ExclusionStore::add(QUrl::fromLocalFile(home.path("Projects")), *Defaults::standard());
    const ScanResult result = scan();
    EXPECT_EQ(failureOf(result), DunlinCleanup::Failure::engineUnavailable);
    EXPECT_EQ(std::get<ScanError>(result).description(), QStringLiteral("The cleanup engine isn't available in this build."));
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(QFileInfo::exists(home.path(".config/dunlin")));
}

TEST_F(DunlinCleanupScan, LiveReportsThenReviewThenTheCategories)
{
    bundle.pack();
    home.write(".cache/thumbnails/a.png", "png");
    home.write(".cache/fontconfig/x", "f");
    home.write(".cache/kept/y", "k");
    const QString protectedFolder = home.path(".cache/kept");
    ExclusionStore::add(QUrl::fromLocalFile(protectedFolder), *Defaults::standard());
    // The arrow with the solid head opens a section, the thin arrow adds an entry to it. The entry
    // without a size and the plain lines around the sections lead to no report.
    bundle.output("Scanning\u2026\n"
                  "\u27a4 System\n"
                  "\u2192 fontconfig 2KB, 3 items\n"
                  "\u2192 no size\n"
                  "\u27a4 User essentials\n"
                  "\u2192 thumbnails 1.5MB\n"
                  "Dry run complete.\n");
    // The list holds three entries, but .cache/kept is excluded, so two categories with one item
    // each remain.
    bundle.cleanList("=== System ===\n" + entry(".cache/fontconfig", "2KB, 3 items") + "=== User essentials ===\n" +
                     entry(".cache/thumbnails", "1.5MB") + entry(".cache/kept", "9KB"));

    const ScanResult result = scan();

    ASSERT_TRUE(std::holds_alternative<QList<JunkCategory>>(result));
    const auto& categories = std::get<QList<JunkCategory>>(result);
    ASSERT_EQ(categories.size(), 2);
    EXPECT_EQ(categories[0].id, QStringLiteral("User essentials"));  // display order, not engine order
    EXPECT_EQ(categories[0].items.size(), 1);                        // the protected folder is left out
    EXPECT_EQ(categories[1].id, QStringLiteral("System"));

    const QList<FoundSection> both{{"System", 2000, 3}, {"User essentials", 1'500'000, 1}};
    // A header moves the fraction and adds a section with zeros; an entry changes the totals
    // alone. The thumbnails line names no count and counts as 1 item. The sections found so far
    // stay in the two closing reports.
    const std::vector<Progress> expected{
        {0.125, "System caches", {{"System", 0, 0}}},
        {0.125, "System caches", {{"System", 2000, 3}}},
        {0.1875, "User caches & logs", {{"System", 2000, 3}, {"User essentials", 0, 0}}},
        {0.1875, "User caches & logs", both},
        {0.97, "Reviewing results", both},
        {1.0, "", both},
    };
    EXPECT_EQ(reports, expected);
    // The stub records its arguments in the home folder; they prove that the scan asked for a dry
    // run.
    EXPECT_EQ(readFile(home.path("stub-arguments")), QByteArray("clean --dry-run\n"));
    // The engine already found the protected location in its whitelist.
    EXPECT_TRUE(readFile(home.path("stub-whitelist")).contains(protectedFolder.toUtf8()));
}

TEST_F(DunlinCleanupScan, SilentRunWithAFreshListStillReviews)
{
    bundle.pack();
    home.write(".cache/app/blob", "b");
    // No output is set for the stub, so there are no live reports. The list alone decides the
    // result, and the two closing reports still arrive.
    bundle.cleanList("=== App caches ===\n" + entry(".cache/app", "3KB"));
    const ScanResult result = scan();
    ASSERT_TRUE(std::holds_alternative<QList<JunkCategory>>(result));
    EXPECT_EQ(std::get<QList<JunkCategory>>(result).size(), 1);
    const std::vector<Progress> expected{{0.97, "Reviewing results", {}}, {1.0, "", {}}};
    EXPECT_EQ(reports, expected);
}

TEST_F(DunlinCleanupScan, AListProtectedDuringTheRunIsHonoured)
{
    bundle.pack();
    home.write(".cache/app/blob", "b");
    bundle.cleanList("=== App caches ===\n" + entry(".cache/app", "3KB"));
    auto result = DunlinCleanup::scan(executor, clock, [](const Progress&) {});
    // Nothing has run yet at this point, since the executor waits for runAll(). The exclusion
    // counts all the same, so the review can't rely on exclusions captured when scan() was called.
    ExclusionStore::add(QUrl::fromLocalFile(home.path(".cache/app")), *Defaults::standard());  // while it runs
    executor->runAll();
    ASSERT_TRUE(result.isReady());
    // A list whose entries are all excluded is a success without categories, not an error.
    EXPECT_EQ(std::get<QList<JunkCategory>>(*result.value()), QList<JunkCategory>());
}

// The main thread only passes reports on and takes the exclusions; reading the list, its file
// checks and the parse are work for the worker.
TEST_F(DunlinCleanupScan, TheCleanListIsReadAndParsedOnTheWorker)
{
    bundle.pack();
    home.write(".cache/app/blob", "b");
    bundle.cleanList("=== App caches ===\n" + entry(".cache/app", "3KB"));
    auto result = DunlinCleanup::scan(executor, clock, [this](const Progress& p) { reports.push_back(p); });
    executor->runBackground();  // the engine, then the list
    // Deleting the list now proves that the first background stage had already read it: the single
    // category at the end can come from memory alone.
    ASSERT_TRUE(QFile::remove(home.path(".config/dunlin/clean-list.txt")));
    // The main thread's turn passes on the review report and queues the parse, but must not finish
    // the scan.
    executor->runMain();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].fraction, 0.97);
    EXPECT_FALSE(result.isReady());
    EXPECT_EQ(executor->pendingBackground(), 1);  // the parse
    executor->runBackground();
    executor->runMain();
    ASSERT_TRUE(result.isReady());
    EXPECT_EQ(std::get<QList<JunkCategory>>(*result.value()).size(), 1);
    EXPECT_EQ(reports.back().fraction, 1.0);
}

TEST_F(DunlinCleanupScan, TheCleanListMustBeFreshAndUtf8)
{
    // The fake clock is not advanced in this test, so the ages below are exact and the 5 s limit
    // can be tried to the second.
    const QDateTime start = clock->now();
    struct Case {
        const char* what;
        std::optional<QByteArray> list;  // nothing: the engine leaves none
        std::optional<qint64> age;       // seconds before the start
        bool accepted;
    };
    // Exactly 5 s before the start is still accepted and 6 s is not. The list written 30 s after
    // the start is empty, which is valid too. In the last case the byte e8 opens a three-byte
    // UTF-8 sequence that the letter m can't continue.
    const Case cases[] = {
        {"4 s old", QByteArray("=== System ===\n"), 4, true},
        {"exactly 5 s old", QByteArray("=== System ===\n"), 5, true},
        {"6 s old", QByteArray("=== System ===\n"), 6, false},
        {"written after the start", QByteArray(""), -30, true},
        {"missing", std::nullopt, std::nullopt, false},
        {"not UTF-8", QByteArray("=== Syst\xe8me ===\n"), 0, false},
    };
    for (const auto& c : cases) {
        // A fresh home for each case keeps the list of an earlier round from being found, which
        // the "missing" case depends on.
        TempHome caseHome;
        StubBundle caseBundle;
        caseBundle.pack();
        if (c.list)
            caseBundle.cleanList(*c.list, start.addSecs(-c.age.value_or(0)));
        // The reports belong to the fixture and would add up over the rounds, spoiling the counts
        // below.
        reports.clear();
        const ScanResult result = scan();
        if (c.accepted) {
            EXPECT_TRUE(std::holds_alternative<QList<JunkCategory>>(result)) << c.what;
            EXPECT_EQ(reports.size(), 2u) << c.what;
        } else {
            EXPECT_EQ(failureOf(result), DunlinCleanup::Failure::noPreview) << c.what;
            EXPECT_TRUE(reports.empty()) << c.what;
        }
    }
}

TEST_F(DunlinCleanupScan, EngineErrorsArePassedOn)
{
    // The archive exists but can't be unpacked, so the error comes from the runtime and reaches
    // the caller inside ScanError with its own kind.
    bundle.damage();
    const ScanResult result = scan();
    const auto* error = std::get_if<ScanError>(&result);
    ASSERT_TRUE(error);
    const auto* failure = std::get_if<DunlinRuntime::Failure>(&error->cause);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), DunlinRuntime::Failure::Kind::extractionFailed);
    EXPECT_FALSE(error->description().isEmpty());
}

TEST_F(DunlinCleanupScan, ACancelledScanEndsQuietly)
{
    bundle.pack();
    bundle.cleanList("=== System ===\n");
    std::stop_source stop;
    // The stop is requested before the scan starts. A usable engine and list are in place, so
    // nothing but the stop can end the scan early.
    stop.request_stop();
    const ScanResult result = scan(stop.get_token());
    ASSERT_TRUE(std::holds_alternative<ScanError>(result));
    EXPECT_TRUE(std::get<ScanError>(result).isCancelled());
    EXPECT_TRUE(std::get<ScanError>(result).description().isEmpty());
    EXPECT_TRUE(reports.empty());
}

// An engine that misbehaves mid-scan: the scan ends with a clear error, never a crash or a hang.
TEST_F(DunlinCleanupScan, AMisbehavingEngineEndsInAClearError)
{
    QByteArray garbage(10'000'000, '\0');
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(48);
    for (char& byte : garbage)
        byte = char(random());
    struct Case {
        const char* name;
        QByteArray output;
        const char* then;
        double timeout;
        QString error;
    };
    const QString noList = QStringLiteral("The cleanup engine didn't produce a list of what it would remove.");
    // None of the cases provides a clean list, so an engine that ends, normally or not, leads to
    // the message about the missing list. The hung one never ends and is cut off by its own short
    // time-out of 1 s, which the message repeats.
    const Case cases[] = {
        {"10 MB of garbage", garbage, "", DunlinCleanup::engineTimeout, noList},
        {"a 50 MB line without a line feed", QByteArray(50'000'000, 'x'), "", DunlinCleanup::engineTimeout, noList},
        {"killed after its first header", "\u27a4 System\n", "die", DunlinCleanup::engineTimeout, noList},
        {"hung after its first header", "\u27a4 System\n", "hang", 1, QStringLiteral("Dunlin didn't respond within 1s.")},
    };
    bundle.pack();
    for (const Case& c : cases) {
        bundle.output(c.output);
        // Set anew in each round, also to an empty text, because all rounds share one bundle.
        qputenv("BRIMLET_STUB_THEN", c.then);
        const ScanResult result = scan({}, c.timeout);
        ASSERT_TRUE(std::holds_alternative<ScanError>(result)) << c.name;
        EXPECT_EQ(std::get<ScanError>(result).description(), c.error) << c.name;
    }
}

// Quitting during a hung scan ends the engine at once; the scan does not wait for its time-out.
TEST_F(DunlinCleanupScan, QuittingEndsAHungScanAtOnce)
{
    bundle.pack();
    bundle.output("\u27a4 System\n");
    qputenv("BRIMLET_STUB_THEN", "hang");
    // scan() blocks this thread until the engine has ended, so the stop must come from another
    // one.
    std::thread quit([this] {
        // The stub's arguments file shows that the engine is running. The wait is limited to 6,000
        // times 10 ms, one minute, after which the stop is sent anyway.
        for (int i = 0; i < 6000 && !QFileInfo::exists(home.path("stub-arguments")); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Subprocess::stopAll();
    });
    const ScanResult result = scan();
    quit.join();
    // The stop applies to the whole process, so it is lifted again for the tests that run later.
    Subprocess::resumeAll();
    // The engine ended before writing its list; the window that would show this is gone.
    EXPECT_EQ(failureOf(result), DunlinCleanup::Failure::noPreview);
}
