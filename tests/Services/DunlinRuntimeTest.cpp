/*
 * Runs the engine runtime against a small fixture engine that is packed into a real tar archive,
 * and checks installing, replacing, running, cancelling and decoding. Each fixture test has a
 * temporary home, where the engine is unpacked, and a resources folder of its own with the archive
 * and its revision. Whether an installed copy was kept or replaced shows in a marker file dropped
 * into it. The first argument given to the engine selects how the fixture behaves, such as
 * printing lines, failing or hanging.
 */
#include "Models/Json.h"
#include "Platform/Paths.h"
#include "Platform/Subprocess.h"
#include "Services/DunlinRuntime.h"
#include "Support/QtPrinters.h"
#include "Support/TempHome.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using Failure = DunlinRuntime::Failure;

namespace {

QString fixtureEngine()
{
    return QStringLiteral(BRIMLET_TESTS_DIR "/fixtures/engine/dunlin");
}

// ASSERT_TRUE can only be used in a function returning void, so a failure to open is reported to
// gtest and not to the caller.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A file that can't be opened reads as empty, so a comparison with the expected contents fails by
// itself.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A resources folder of our own, pointed at by BRIMLET_RESOURCES for one test.
class Bundle {
public:
    // The old value is saved in the initializer list, before the body overwrites the variable.
    Bundle() : m_saved(qgetenv("BRIMLET_RESOURCES")) { qputenv("BRIMLET_RESOURCES", m_dir.path().toLocal8Bit()); }
    ~Bundle() { qputenv("BRIMLET_RESOURCES", m_saved); }

    QString archivePath() const { return m_dir.path() + QStringLiteral("/Dunlin.tar.gz"); }

    // Packs the fixture engine under `top` with the given installed revision (none: no file) and
    // the program's checksum when asked, as the build packs it.
    void pack(const std::optional<QByteArray>& revision, const QString& top = QStringLiteral("Dunlin"), bool checksum = false) const
    {
        QTemporaryDir source;
        const QByteArray program = readFile(fixtureEngine());
        writeFile(source.path() + QLatin1Char('/') + top + QStringLiteral("/dunlin"), program);
        if (revision)
            writeFile(source.path() + QLatin1Char('/') + top + QStringLiteral("/.dunlin-revision"), *revision);
        // The checksum is the hexadecimal SHA-256 of the same bytes that were written as the
        // program, followed by a newline.
        if (checksum)
            writeFile(source.path() + QLatin1Char('/') + top + QStringLiteral("/.dunlin-sha256"),
                      QCryptographicHash::hash(program, QCryptographicHash::Sha256).toHex() + "\n");
        Subprocess::Request tar;
        tar.program = QStringLiteral("/usr/bin/tar");
        // With -C the archive holds paths relative to the source folder, such as Dunlin/dunlin,
        // and not the path of the temporary folder. An archive packed earlier, such as the one
        // from SetUp, is overwritten.
        tar.arguments = {QStringLiteral("-czf"), archivePath(), QStringLiteral("-C"), source.path(), top};
        ASSERT_EQ(Subprocess::run(tar).exitStatus, 0);
    }
    void setRevision(const QByteArray& text) const { writeFile(m_dir.path() + QStringLiteral("/Dunlin.revision"), text); }
    void damageArchive() const { writeFile(archivePath(), "this is not gzip"); }
    void removeArchive() const { QFile::remove(archivePath()); }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
};

QString engineFolder() { return Paths::dataFolder() + QStringLiteral("/Engine"); }
QString installedFile(const QString& name) { return engineFolder() + QStringLiteral("/Dunlin/") + name; }

// A file dropped into the installed copy survives exactly as long as the copy is not replaced.
void markInstalledCopy() { writeFile(installedFile(QStringLiteral("marker")), "x"); }
bool wasReplaced() { return !QFileInfo::exists(installedFile(QStringLiteral("marker"))); }

// Finds leftovers of an unpacking. The tests expect none after an install, whether it succeeded or
// failed; a missing engine folder gives an empty list as well.
QStringList stagingFolders()
{
    return QDir(engineFolder()).entryList({QStringLiteral("_stage-*")}, QDir::Dirs | QDir::Hidden);
}

// Sets up a bundle whose archive and revision file agree, so that a fresh install counts as
// current. Tests that need another state change the bundle afterwards.
class DunlinRuntimeTest : public testing::Test {
protected:
    TempHome home;
    Bundle bundle;

    void SetUp() override
    {
        bundle.pack(QByteArray("r1\n"));
        bundle.setRevision("r1");
    }

    // Collects the lines of one run, which is over when runStreaming returns. If it throws, the
    // lines gathered so far are lost, so tests that need both call runStreaming themselves. The
    // default stop token can never request a stop.
    QStringList stream(const QStringList& arguments, double timeout = 20, std::stop_token stop = {})
    {
        QStringList lines;
        DunlinRuntime::runStreaming(arguments, timeout, [&](const QString& line) { lines << line; }, stop);
        return lines;
    }
};

// Returns the kind of the Failure thrown by the call; exceptions of other types pass through to
// gtest.
Failure::Kind failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Failure& failure) {
        return failure.kind();
    }
    ADD_FAILURE() << "no failure";
    // Only satisfies the return type: the test has already failed, even if the caller expects this
    // very kind.
    return Failure::Kind::notAvailable;
}

}  // namespace

TEST(DunlinRuntimeFailure, Descriptions)
{
    // Seconds are cut and not rounded, so 8.9 reads as 8s. Error output is kept with its newline,
    // and the raw text of a decode failure is left out of the description.
    const std::pair<Failure, QString> cases[] = {
        {Failure::extractionFailed(QStringLiteral("gzip: bad")), QStringLiteral("Couldn't unpack the Dunlin engine: gzip: bad")},
        {Failure::timedOut(1800), QStringLiteral("Dunlin didn't respond within 1800s.")},
        {Failure::timedOut(8.9), QStringLiteral("Dunlin didn't respond within 8s.")},
        {Failure::exitFailure(3, QStringLiteral("boom\n")), QStringLiteral("Dunlin exited with status 3: boom\n")},
        {Failure::exitFailure(-1, QString()), QStringLiteral("Dunlin exited with status -1: ")},
        {Failure::decode(QStringLiteral("bad key"), QStringLiteral("{}")), QStringLiteral("Couldn't read Dunlin's response: bad key")},
        {Failure::notAvailable(), QStringLiteral("The Dunlin engine isn't bundled with this build.")},
    };
    for (const auto& [failure, text] : cases) {
        EXPECT_EQ(failure.description(), text);
        EXPECT_EQ(QString::fromStdString(failure.what()), text);
    }
}

TEST_F(DunlinRuntimeTest, AvailableFromTheArchiveOrAnInstalledCopy)
{
    EXPECT_TRUE(DunlinRuntime::isAvailable());
    EXPECT_FALSE(QFileInfo::exists(engineFolder())) << "isAvailable unpacks nothing";
    DunlinRuntime::ensureInstalled();
    // From here on only the installed copy can make the engine available; once that is removed
    // too, nothing is left.
    bundle.removeArchive();
    EXPECT_TRUE(DunlinRuntime::isAvailable());
    QDir(engineFolder()).removeRecursively();
    EXPECT_FALSE(DunlinRuntime::isAvailable());
}

TEST_F(DunlinRuntimeTest, InstallsAndKeepsACurrentCopy)
{
    const QString executable = DunlinRuntime::ensureInstalled();
    EXPECT_EQ(executable, installedFile(QStringLiteral("dunlin")));
    EXPECT_EQ(readFile(executable), readFile(fixtureEngine()));
    markInstalledCopy();
    // The archive was packed with "r1\n", so the two revisions are equal only after both are
    // trimmed.
    bundle.setRevision(" r1 \r\n\t");  // white space around a revision does not count
    DunlinRuntime::ensureInstalled();
    EXPECT_FALSE(wasReplaced());
    EXPECT_TRUE(stagingFolders().isEmpty());
}

TEST_F(DunlinRuntimeTest, ReplacesAStaleCopy)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        bool replaced;
    };
    // A copy is replaced when the bundle has a readable revision and the installed one differs
    // from it, is missing or can't be read. If the bundle's own revision is missing or unreadable,
    // there is nothing to compare with and the copy stays.
    const Case cases[] = {
        {"another bundled revision", [&] { bundle.setRevision("r2"); }, true},
        {"installed revision lost", [] { QFile::remove(installedFile(QStringLiteral(".dunlin-revision"))); }, true},
        {"installed revision not UTF-8", [] { writeFile(installedFile(QStringLiteral(".dunlin-revision")), "\xff"); }, true},
        {"revision differs in case", [&] { bundle.setRevision("R1"); }, true},
        {"bundle lost its revision", [&] { QFile::remove(Paths::resources() + QStringLiteral("/Dunlin.revision")); }, false},
        {"bundled revision not UTF-8", [&] { bundle.setRevision("\xff\xfe"); }, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh install of r1, so the change made by one case can't decide
        // the next. The marker must be set after the install and before the change.
        bundle.setRevision("r1");
        QDir(engineFolder()).removeRecursively();
        DunlinRuntime::ensureInstalled();
        markInstalledCopy();
        c.change();
        DunlinRuntime::ensureInstalled();
        EXPECT_EQ(wasReplaced(), c.replaced) << c.name;
    }
}

// A program damaged under an intact revision (a full disk, a crash mid-write) is unpacked again.
TEST_F(DunlinRuntimeTest, ReplacesAProgramThatNoLongerMatchesItsChecksum)
{
    // The archive from SetUp has no checksum, so it is packed again with one. The revision stays
    // r1 throughout, which leaves the checksum as the only sign of damage.
    bundle.pack(QByteArray("r1\n"), QStringLiteral("Dunlin"), true);
    const QByteArray whole = readFile(fixtureEngine());
    struct Case {
        const char* name;
        QByteArray program;
        bool replaced;
    };
    // The intact case writes the same bytes again, so merely rewriting the program must not count
    // as damage. The garbage has the full length of the program, so comparing sizes would not find
    // it.
    const Case cases[] = {
        {"intact", whole, false},
        {"truncated", whole.left(whole.size() / 2), true},
        {"emptied", QByteArray(), true},
        {"garbage", QByteArray(whole.size(), '\x7f'), true},
    };
    for (const Case& c : cases) {
        QDir(engineFolder()).removeRecursively();
        DunlinRuntime::ensureInstalled();
        markInstalledCopy();
        writeFile(installedFile(QStringLiteral("dunlin")), c.program);
        EXPECT_EQ(DunlinRuntime::ensureInstalled(), installedFile(QStringLiteral("dunlin")));
        EXPECT_EQ(wasReplaced(), c.replaced) << c.name;
        EXPECT_EQ(readFile(installedFile(QStringLiteral("dunlin"))), whole) << c.name;
    }
}

// An engine removed between two scans is unpacked again by the next run.
TEST_F(DunlinRuntimeTest, AnEngineMissingFromDiskIsUnpackedAgainForTheNextRun)
{
    // Nothing has been installed yet: the run itself unpacks the engine first.
    const QStringList first = stream({QStringLiteral("lines")});
    ASSERT_FALSE(first.isEmpty());
    // Only the program goes; the revision file stays and still matches, so the revision alone must
    // not decide that the copy is usable.
    QFile::remove(installedFile(QStringLiteral("dunlin")));
    EXPECT_EQ(stream({QStringLiteral("lines")}), first);
}

TEST_F(DunlinRuntimeTest, ACopyWithoutRevisionIsUnpackedEveryTime)
{
    // The bundle still says r1, but the unpacked copy carries no revision that could match it, so
    // every call finds it stale. Once the archive is gone the stale copy can't be renewed, and the
    // call fails although a program is on disk.
    bundle.pack(std::nullopt);
    DunlinRuntime::ensureInstalled();
    markInstalledCopy();
    DunlinRuntime::ensureInstalled();
    EXPECT_TRUE(wasReplaced());
    bundle.removeArchive();
    EXPECT_EQ(failureOf([] { DunlinRuntime::ensureInstalled(); }), Failure::Kind::notAvailable);
}

TEST_F(DunlinRuntimeTest, NothingToInstallIsNotAvailable)
{
    // With neither an archive nor a copy, both ways of running fail just as the install does, and
    // none of them leaves an engine folder behind.
    bundle.removeArchive();
    EXPECT_EQ(failureOf([] { DunlinRuntime::ensureInstalled(); }), Failure::Kind::notAvailable);
    EXPECT_EQ(failureOf([] { DunlinRuntime::run({}, 5); }), Failure::Kind::notAvailable);
    EXPECT_EQ(failureOf([] { DunlinRuntime::runStreaming({}, 5, [](const QString&) {}); }), Failure::Kind::notAvailable);
    EXPECT_FALSE(QFileInfo::exists(engineFolder()));
}

TEST_F(DunlinRuntimeTest, DamagedArchiveKeepsThePreviousCopy)
{
    DunlinRuntime::ensureInstalled();
    markInstalledCopy();
    // The new revision makes the installed copy stale. Without it the copy would be current and
    // the damaged archive would never be opened.
    bundle.setRevision("r2");
    bundle.damageArchive();
    try {
        DunlinRuntime::ensureInstalled();
        ADD_FAILURE() << "a damaged archive unpacked";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.kind(), Failure::Kind::extractionFailed);
        EXPECT_FALSE(failure.message().isEmpty());
    }
    EXPECT_FALSE(wasReplaced());
    EXPECT_TRUE(stagingFolders().isEmpty());
}

TEST_F(DunlinRuntimeTest, ArchiveWithoutTheEngineFolderFailsWithTheMoveError)
{
    // This archive unpacks without error, but holds no Dunlin folder to move into place. The error
    // of the file system comes through as it is and not as a Failure, and the staging folder is
    // still removed.
    bundle.pack(QByteArray("r1"), QStringLiteral("Other"));
    EXPECT_THROW(DunlinRuntime::ensureInstalled(), std::filesystem::filesystem_error);
    EXPECT_TRUE(stagingFolders().isEmpty());
}

TEST_F(DunlinRuntimeTest, ConcurrentInstallsUnpackOneAtATime)
{
    // launch::async gives each install a thread of its own; a deferred call would run only inside
    // get, one after the other. An exception in a thread is thrown again by get and fails the
    // test.
    std::vector<std::future<QString>> installs;
    for (int i = 0; i < 6; ++i)
        installs.push_back(std::async(std::launch::async, [] { return DunlinRuntime::ensureInstalled(); }));
    for (auto& install : installs)
        EXPECT_EQ(install.get(), installedFile(QStringLiteral("dunlin")));
    EXPECT_EQ(readFile(installedFile(QStringLiteral(".dunlin-revision"))), "r1\n");
    EXPECT_TRUE(stagingFolders().isEmpty());
}

TEST_F(DunlinRuntimeTest, WaitsForAnotherProcessHoldingTheInstallLock)
{
    QDir().mkpath(engineFolder());
    const QByteArray lockPath = QFile::encodeName(engineFolder() + QStringLiteral("/.install-lock"));
    // The install has not run yet, so the folder had to be created for the lock file. O_CLOEXEC
    // keeps programs started meanwhile from inheriting the descriptor, which would hold the lock
    // beyond close.
    const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    // A flock lock belongs to the open file and not to the process, so holding it through a
    // descriptor of our own blocks the install thread as another process would.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    auto install = std::async(std::launch::async, [] { return DunlinRuntime::ensureInstalled(); });
    // Still waiting after 300 ms, with nothing unpacked, shows that the install respects the lock.
    // Closing the descriptor releases it, and the install then completes.
    EXPECT_EQ(install.wait_for(300ms), std::future_status::timeout);
    EXPECT_FALSE(QFileInfo::exists(installedFile(QStringLiteral("dunlin"))));
    ::close(fd);
    EXPECT_EQ(install.get(), installedFile(QStringLiteral("dunlin")));
}

TEST_F(DunlinRuntimeTest, StreamsLinesAsTheEngineWritesThem)
{
    struct Case {
        const char* mode;
        QStringList lines;
    };
    // Only a newline ends a line: an empty line is passed on, a carriage return stays part of its
    // line, and a last line without a newline is still delivered.
    const Case cases[] = {
        {"lines", {"a", "", "b"}},
        {"carriage-return", {"x\r", "y"}},
        {"invalid-utf8", {"good", "also good"}},
        {"fail", {"partial"}},  // a non-zero exit status is no error here
    };
    for (const Case& c : cases)
        EXPECT_EQ(stream({QString::fromUtf8(c.mode)}), c.lines) << c.mode;
}

TEST_F(DunlinRuntimeTest, GivesTheEngineItsArgumentsAndFixedEnvironment)
{
    DunlinRuntime::ensureInstalled();  // tar runs with our own environment
    const QByteArray path = qgetenv("PATH");
    // Both variables get values that must not reach the engine: it has to see its fixed PATH and
    // NO_COLOR=1 instead.
    qputenv("PATH", "/somewhere/else");
    qputenv("NO_COLOR", "0");
    const QStringList lines = stream({QStringLiteral("environment"), QStringLiteral("two words"), QStringLiteral("$(echo no)")});
    // The environment is shared by the whole process, so it is put back before the results are
    // checked.
    qputenv("PATH", path);
    qunsetenv("NO_COLOR");
    // The argument with a space arrives in one piece and $(echo no) unexpanded, so no shell comes
    // between. The extra parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("PATH=/usr/local/bin:/opt/homebrew/bin:/usr/bin:/bin:/usr/sbin:/sbin"),
                                  QStringLiteral("DUNLIN_NON_INTERACTIVE=1"), QStringLiteral("NO_COLOR=1"),
                                  QStringLiteral("arg=two words"), QStringLiteral("arg=$(echo no)")}));
}

TEST_F(DunlinRuntimeTest, StreamingTimeOutIsReportedAfterTheLinesSoFar)
{
    // Long enough for bash to start and print its first line on a loaded machine: the line must
    // come before the time-out.
    constexpr double timeLimit = 3;
    for (const char* mode : {"hang", "orphan"}) {
        QStringList lines;
        try {
            DunlinRuntime::runStreaming({QString::fromUtf8(mode)}, timeLimit, [&](const QString& line) { lines << line; });
            ADD_FAILURE() << mode << ": no time-out";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.kind(), Failure::Kind::timedOut) << mode;
            // The failure carries the limit exactly as it was passed, without the cut to whole
            // seconds made for the description.
            EXPECT_EQ(failure.after(), timeLimit);
        }
        EXPECT_EQ(lines, QStringList{QStringLiteral("started")}) << mode;
    }
}

TEST_F(DunlinRuntimeTest, CancellingEndsTheEngineQuietly)
{
    std::stop_source stop;
    QStringList lines;
    // Stopping from inside the callback makes sure that the engine is already running and has
    // printed a line. Cancelling throws nothing; if it had no effect, the run would reach the 60
    // second limit and end with a timedOut failure.
    DunlinRuntime::runStreaming({QStringLiteral("hang")}, 60, [&](const QString& line) {
        lines << line;
        stop.request_stop();
    }, stop.get_token());
    EXPECT_EQ(lines, QStringList{QStringLiteral("started")});

    // The stop may also come before the start, and that run has to end without an exception too.
    std::stop_source early;
    early.request_stop();
    EXPECT_NO_THROW(stream({QStringLiteral("hang")}, 60, early.get_token()));
}

TEST_F(DunlinRuntimeTest, CancellingKillsAnEngineThatIgnoresTerminate)
{
    std::stop_source stop;
    // If the engine survived the stop, the run would last until the time limit and throw, which
    // fails the test.
    EXPECT_NO_THROW(DunlinRuntime::runStreaming({QStringLiteral("ignore-term")}, 60, [&](const QString&) {
        stop.request_stop();
    }, stop.get_token()));
}

TEST_F(DunlinRuntimeTest, RunReturnsTheWholeOutput)
{
    EXPECT_EQ(DunlinRuntime::run({QStringLiteral("lines")}, 20), QStringLiteral("a\n\nb"));
    // Error output stays out of the result. It also has to be drained during the run, since a full
    // pipe would block the engine before it is done.
    EXPECT_EQ(DunlinRuntime::run({QStringLiteral("stderr-flood")}, 20), QStringLiteral("{\"flooded\": true}\n"));
    // Output that is not valid UTF-8 gives an empty string and no failure.
    EXPECT_EQ(DunlinRuntime::run({QStringLiteral("invalid-utf8-output")}, 20), QString());
}

TEST_F(DunlinRuntimeTest, RunReportsExitFailureWithTheErrorOutput)
{
    try {
        // Unlike runStreaming, run treats a non-zero exit status as a failure. The second argument
        // is the status the fixture exits with.
        DunlinRuntime::run({QStringLiteral("fail"), QStringLiteral("3")}, 20);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.kind(), Failure::Kind::exitFailure);
        EXPECT_EQ(failure.status(), 3);
        EXPECT_EQ(failure.description(), QStringLiteral("Dunlin exited with status 3: boom\n"));
    }
}

TEST_F(DunlinRuntimeTest, RunTimeOutWinsOverTheExitStatus)
{
    // An engine stopped at the limit does not exit normally either, but the caller has to learn of
    // the time-out.
    EXPECT_EQ(failureOf([] { DunlinRuntime::run({QStringLiteral("hang")}, 0.3); }), Failure::Kind::timedOut);
}

struct Reply {
    int answer = 0;
};
// Has to be in the namespace of Reply, where the JSON library looks it up. Both at and get throw,
// for a missing key and for a wrong type, and runJSON has to turn that into a decode failure.
void from_json(const nlohmann::json& j, Reply& reply) { reply.answer = j.at("answer").get<int>(); }

TEST_F(DunlinRuntimeTest, RunJSONSkipsABannerAndReportsDecodeErrors)
{
    EXPECT_EQ(DunlinRuntime::runJSON<Reply>({QStringLiteral("json"), QStringLiteral("{\"answer\": 42}")}, 20).answer, 42);
    // The raw text is what jsonPart leaves. The first two replies are cut at their bracket, while
    // the third has none and so keeps the banner in front.
    const std::pair<const char*, const char*> broken[] = {
        {"{\"answer\": \"text\"}", "{\"answer\": \"text\"}\n"},
        {"{\"other\": 1}", "{\"other\": 1}\n"},
        {"no json at all", "Dunlin 9.9 ready\nno json at all\n"},
    };
    for (const auto& [payload, raw] : broken) {
        try {
            DunlinRuntime::runJSON<Reply>({QStringLiteral("json"), QString::fromUtf8(payload)}, 20);
            ADD_FAILURE() << payload;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.kind(), Failure::Kind::decode) << payload;
            EXPECT_EQ(failure.raw(), QString::fromUtf8(raw)) << payload;
            EXPECT_TRUE(failure.description().startsWith(QStringLiteral("Couldn't read Dunlin's response: ")));
        }
    }
}

TEST_F(DunlinRuntimeTest, RunJSONRefusesAReplyNestedTooDeeply)
{
    const auto nested = [](int depth) {
        return DunlinRuntime::runJSON<nlohmann::json>({QStringLiteral("nested"), QString::number(depth)}, 20);
    };
    // The limit itself is still accepted; the outermost array then holds one element, the next
    // level.
    EXPECT_EQ(nested(Json::maxDepth).size(), 1u);
    // One level too many and a depth far beyond it must fail in the same way.
    for (const int depth : {Json::maxDepth + 1, 300'000}) {
        try {
            nested(depth);
            ADD_FAILURE() << depth;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.kind(), Failure::Kind::decode) << depth;
            EXPECT_EQ(failure.description(), QStringLiteral("Couldn't read Dunlin's response: nested deeper than 128 levels"));
            // The output is one opening and one closing bracket per level and a newline: 129
            // levels give 2 * 129 + 1 = 259 characters.
            EXPECT_EQ(failure.raw().size(), 2 * depth + 1);
        }
    }
}

TEST(DunlinRuntimeJson, CutsBeforeTheFirstBracket)
{
    // Whichever of { and [ comes first starts the JSON, and nothing is cut from the end. Text
    // without a bracket is returned whole, so the decoder is left to reject it.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("banner\n{\"a\":[1]}"), QStringLiteral("{\"a\":[1]}")},
        {QStringLiteral("x [1] {"), QStringLiteral("[1] {")},
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {QString(), QString()},
    };
    for (const auto& [text, cut] : cases)
        EXPECT_EQ(DunlinRuntime::jsonPart(text), cut);
}
