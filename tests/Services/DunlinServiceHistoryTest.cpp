/*
 * Pins down how the engine's history output turns into the activity list. The work has three
 * layers: parseSizeLabel and parseTimestamp read single values, historyEvents turns parsed JSON
 * into ActivityEvent values or refuses the whole of it, and recentActivityNow runs the engine and
 * gives an empty list for the failures tried here. The lower layers are called directly with
 * literals. The upper one runs against a shell script installed as the engine in a temporary home,
 * or against the bundled engine reading a history file.
 */
#include "Async/ManualExecutor.h"
#include "Formatters/Formatters.h"
#include "Models/L10n.h"
#include "Platform/Paths.h"
#include "Services/DunlinService.h"
#include "Support/FuzzMutator.h"
#include "Support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using DunlinService::parseSizeLabel;
using DunlinService::parseTimestamp;

namespace {

// An engine of our own in the data folder, at the bundled revision so it is not unpacked over;
// it prints `output` for the history command and exits with `status`.
void installEngine(const TempHome& home, const QByteArray& output, int status = 0)
{
    // TempHome::write takes names relative to the home folder, so the absolute data folder is
    // first turned into a relative one.
    const QString folder = QDir(home.home()).relativeFilePath(Paths::dataFolder() + QStringLiteral("/Engine/Dunlin"));
    home.write(QStringLiteral("history-output"), output);
    // Any other argument list ends with status 9 and no output, so a change to the command line
    // shows up as an empty history. Printing from a file keeps the quotes and brackets of the
    // output away from the shell's own parsing.
    home.write(folder + QStringLiteral("/dunlin"),
               "#!/bin/bash\n[ \"$*\" = \"history --json --limit 25\" ] || exit 9\ncat \"$HOME/history-output\"\nexit "
                   + QByteArray::number(status) + "\n");
    // When the bundled revision cannot be read, a fixed text takes its place and the file is still
    // written.
    QFile bundled(Paths::resources() + QStringLiteral("/Dunlin.revision"));
    const QByteArray revision = bundled.open(QIODevice::ReadOnly) ? bundled.readAll() : QByteArray("test\n");
    home.write(folder + QStringLiteral("/.dunlin-revision"), revision);
}

// Wraps one session in a history and hands back its event. A refused history, or one that does not
// give exactly one event, comes back as a default event, so the caller's field comparisons fail
// instead of the test reading an empty optional.
ActivityEvent onlyEvent(const nlohmann::json& session)
{
    const auto events = DunlinService::historyEvents(nlohmann::json{{"sessions", {session}}});
    return events && events->size() == 1 ? events->front() : ActivityEvent{};
}

// Timestamps without a zone are read as local time, so their expected values must be built with
// Qt::LocalTime and hold in whatever zone the tests run.
QDateTime local(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
}

}  // namespace

TEST(DunlinServiceHistory, SizeLabelsAre1024Based)
{
    // 1.5 GB is 1.5 × 1024³ = 1,610,612,736, and a fraction of a byte is cut off, so 0.9 B gives
    // 0. 8388608 TB is 2^23 × 2^40 = 2^63, one more than qint64 holds, while 8388607 TB still
    // fits. The unit may be in either case but needs a space before it; spaces at the ends are
    // accepted, newlines are not.
    const struct {
        const char* text;
        std::optional<qint64> bytes;
    } cases[] = {
        {"1.5 GB", 1'610'612'736}, {"512 kb", 524'288},  {"3 B", 3},           {"2 TB", 2'199'023'255'552},
        {" 1   MB ", 1'048'576},    {"1e3 B", 1000},      {"-2 KB", -2048},     {"0.9 B", 0},
        {"2GB", std::nullopt},     {"1.5 XB", std::nullopt}, {"abc GB", std::nullopt}, {"1 2 GB", std::nullopt},
        {"inf GB", std::nullopt},  {"nan B", std::nullopt},  {"9000000 TB", std::nullopt}, {"", std::nullopt},
        {"0x10 B", std::nullopt},  {"8388608 TB", std::nullopt}, {"8388607 TB", 9'223'370'937'343'148'032},
        {"9\n B", std::nullopt},   {"9 B\n", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseSizeLabel(QString::fromUtf8(c.text)), c.bytes) << c.text;
}

TEST(DunlinServiceHistory, TimestampsInThreeForms)
{
    // The zoned forms are compared with this one instant: 11:30:00.5 at +01:30 is 10:00:00.5 UTC,
    // and 05:00 at -05:00 is 10:00 UTC.
    const QDateTime utc10 = QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC);
    EXPECT_EQ(parseTimestamp(QStringLiteral("2025-03-01T10:00:00.250Z")), utc10.addMSecs(250));
    EXPECT_EQ(parseTimestamp(QStringLiteral("2025-03-01T11:30:00.5+01:30")), utc10.addMSecs(500));
    EXPECT_EQ(parseTimestamp(QStringLiteral("2025-03-01T10:00:00Z")), utc10);
    EXPECT_EQ(parseTimestamp(QStringLiteral("2025-03-01T05:00:00-05:00")), utc10);
    EXPECT_EQ(parseTimestamp(QStringLiteral("2025-03-01 10:00:00")), local(2025, 3, 1, 10, 0, 0));
    // The T form needs a zone and the form with a space needs seconds. Days, hours and offsets out
    // of range are refused rather than rolled over, and so is a newline at the end of each form.
    for (const char* bad : {"2025-03-01", "2025-02-30T10:00:00Z", "2025-03-01T10:00:00", "yesterday",
                            "2025-03-01T25:00:00Z", "2025-03-01 10:00", "2025-03-01T10:00:00+25:00", "",
                            "2025-03-01T10:00:00Z\n", "2025-03-01T10:00:00+01:00\n", "2025-03-01 10:00:00\n"})
        EXPECT_EQ(parseTimestamp(QString::fromUtf8(bad)), std::nullopt) << bad;
    EXPECT_EQ(parseTimestamp(std::nullopt), std::nullopt);
}

TEST(DunlinServiceHistory, EachCommandHasItsTitleAndIcon)
{
    // Known commands match by exact case, so "Clean" falls through to the general rule: the
    // command itself as title, with the rotate icon. That rule capitalizes after a space but not
    // after a hyphen, and lowers the other letters, which makes "deep SCAN-now" into "Deep
    // Scan-now".
    const struct {
        const char* command;
        QString title;
        TkIcon icon;
    } cases[] = {
        {"clean", QStringLiteral("Cleaned junk"), TkIcon::sparkles},
        {"uninstall", QStringLiteral("Uninstalled apps"), TkIcon::trash},
        {"optimize", QStringLiteral("Optimized system"), TkIcon::zap},
        {"purge", QStringLiteral("Purged build artifacts"), TkIcon::archive},
        {"installer", QStringLiteral("Installer cleanup"), TkIcon::packageX},
        {"analyze", QStringLiteral("Analyzed disk"), TkIcon::layers},
        {"Clean", QStringLiteral("Clean"), TkIcon::rotate},
        {"scan", QStringLiteral("Scan"), TkIcon::rotate},
        {"deep SCAN-now", QStringLiteral("Deep Scan-now"), TkIcon::rotate},
    };
    for (const auto& c : cases) {
        const ActivityEvent event = onlyEvent({{"command", c.command}, {"started_at", "2025-03-01T10:00:00Z"}});
        EXPECT_EQ(event.title, c.title) << c.command;
        EXPECT_EQ(event.icon, c.icon) << c.command;
        // The id joins the command and the start text exactly as the session wrote them, capitals
        // and spaces included; the title's recasing must not leak into it.
        EXPECT_EQ(event.id, QString::fromUtf8(c.command) + QStringLiteral("-2025-03-01T10:00:00Z"));
    }
}

TEST(DunlinServiceHistory, ASessionBecomesAnEvent)
{
    // Size wins over item count in the subtitle. The label is read in units of 1024, giving
    // 1,610,612,736 bytes, but shown in units of 1000, so 1.5 GB going in reads 1.6 GB coming out.
    const ActivityEvent clean = onlyEvent(
        {{"command", "clean"}, {"started_at", "2025-03-01 10:00:00"}, {"items", 12}, {"size", "1.5 GB"}});
    EXPECT_EQ(clean, (ActivityEvent{QStringLiteral("clean-2025-03-01 10:00:00"), QStringLiteral("Cleaned junk"),
                                    QStringLiteral("1.6 GB freed"), TkIcon::sparkles, local(2025, 3, 1, 10, 0, 0),
                                    1'610'612'736}));

    const ActivityEvent repair = onlyEvent({{"command", "repair"}, {"items", 3}});
    EXPECT_EQ(repair.title, QStringLiteral("Repair"));
    EXPECT_EQ(repair.subtitle, QStringLiteral("3 items"));
    EXPECT_EQ(repair.bytesFreed, std::nullopt);
    EXPECT_EQ(onlyEvent({{"command", "scan"}, {"items", 1}}).subtitle, QStringLiteral("1 item"));
    // A size that does not parse counts as no size, and the subtitle falls back to the items. With
    // no items either, as in the next case, it is the bare command.
    EXPECT_EQ(onlyEvent({{"command", "scan"}, {"items", 2}, {"size", "2GB"}}).subtitle, QStringLiteral("2 items"));
    EXPECT_EQ(onlyEvent({{"command", "scan"}, {"size", "abc GB"}}).subtitle, QStringLiteral("scan"));
    // The start text goes into the id even when it is no timestamp.
    EXPECT_EQ(onlyEvent({{"command", "clean"}, {"started_at", "soon"}}).id, QStringLiteral("clean-soon"));

    // A session without a start is dated with the current time, so the date is checked against a
    // window. The second of slack at its lower end allows for a date cut to whole seconds.
    const QDateTime before = QDateTime::currentDateTime();
    const ActivityEvent bare = onlyEvent(nlohmann::json::object());
    // A null value must behave like a missing key.
    const ActivityEvent again = onlyEvent({{"command", nullptr}, {"items", nullptr}});
    EXPECT_EQ(bare.title, QStringLiteral("Session"));
    EXPECT_EQ(bare.subtitle, QStringLiteral("session"));
    EXPECT_EQ(bare.icon, TkIcon::rotate);
    EXPECT_GE(bare.date, before.addSecs(-1));
    EXPECT_LE(bare.date, QDateTime::currentDateTime());
    EXPECT_TRUE(bare.id.startsWith(QStringLiteral("session-")));
    // "session-" is 8 characters, and a UUID without braces is 36: 32 hex digits and 4 hyphens.
    // The next check holds those digits to upper case.
    EXPECT_EQ(bare.id.size(), 8 + 36);
    EXPECT_EQ(bare.id, bare.id.toUpper().replace(QStringLiteral("SESSION-"), QStringLiteral("session-")));
    // Without a start there is nothing to tell two sessions apart, so the random part has to keep
    // their ids distinct.
    EXPECT_NE(bare.id, again.id);
    EXPECT_EQ(again.title, QStringLiteral("Session"));
}

TEST(DunlinServiceHistory, AValueOfTheWrongTypeSpoilsTheWholeHistory)
{
    // One bad session refuses its good neighbours too, as the list holding an empty object and a 3
    // shows. A count must be a whole number, so 1.5 is refused although it is numeric, and
    // "sessions" must be present and an array.
    for (const nlohmann::json& history : {
             nlohmann::json{{"sessions", {{{"items", "12"}}}}},
             nlohmann::json{{"sessions", {{{"command", 5}}}}},
             nlohmann::json{{"sessions", {{{"items", 1.5}}}}},
             nlohmann::json{{"sessions", {nlohmann::json::object(), 3}}},
             nlohmann::json{{"sessions", "none"}},
             nlohmann::json{{"other", nlohmann::json::array()}},
             nlohmann::json::array(),
         })
        EXPECT_EQ(DunlinService::historyEvents(history), std::nullopt) << history.dump();
    // An empty history is a valid answer and must stay distinct from a refused one; keys that are
    // not known are ignored.
    EXPECT_EQ(DunlinService::historyEvents(nlohmann::json{{"sessions", nlohmann::json::array()}, {"more", 1}}),
              QList<ActivityEvent>());
}

TEST(DunlinServiceHistory, RecentActivityReadsTheEnginesOutput)
{
    // The first row has a banner line before the JSON, which must be skipped. The row with status
    // 3 prints a usable session, so its exit status alone has to empty the result.
    const struct {
        QByteArray output;
        int status;
        QStringList ids;
    } cases[] = {
        {"Dunlin 2.1\n{\"sessions\": [{\"command\": \"clean\", \"started_at\": \"2025-03-01T10:00:00Z\"},"
         " {\"command\": \"purge\", \"started_at\": \"2025-02-01T10:00:00Z\"}]}\n",
         0, {QStringLiteral("clean-2025-03-01T10:00:00Z"), QStringLiteral("purge-2025-02-01T10:00:00Z")}},
        {"{\"sessions\": []}", 0, {}},
        {"{}", 0, {}},
        {"no json here", 0, {}},
        {"{\"sessions\": [{\"items\": \"12\"}]}", 0, {}},
        {"{\"sessions\": [{\"command\": \"clean\", \"started_at\": \"x\"}]}", 3, {}},
        {"{\"sessions\": [", 0, {}},
        // Far deeper than any history: refused before it is decoded, by recursion, off the stack.
        {"{\"sessions\": " + QByteArray(200'000, '[') + QByteArray(200'000, ']') + "}", 0, {}},
    };
    for (const auto& c : cases) {
        // A new home for each row means that no engine or output is left from the row before.
        TempHome home;
        installEngine(home, c.output, c.status);
        QStringList ids;
        for (const ActivityEvent& event : DunlinService::recentActivityNow())
            ids << event.id;
        // The deeply nested row is over 400,000 characters long, so a failure prints just its
        // start.
        EXPECT_EQ(ids, c.ids) << c.output.left(80).toStdString();
    }
}

TEST(DunlinServiceHistory, WithoutAnEngineThereIsNoHistory)
{
    TempHome home;
    const QByteArray saved = qgetenv("BRIMLET_RESOURCES");
    const QTemporaryDir empty;
    // With an empty resources folder there is no bundled engine to unpack, and the new home holds
    // none either. The variable belongs to the whole process, so the saved value is put back for
    // the tests that follow.
    qputenv("BRIMLET_RESOURCES", empty.path().toLocal8Bit());
    EXPECT_TRUE(DunlinService::recentActivityNow().isEmpty());
    qputenv("BRIMLET_RESOURCES", saved);
}

// The bundled engine itself, with a history it wrote in an earlier run.
TEST(DunlinServiceHistory, TheBundledEnginesHistoryBecomesEvents)
{
    TempHome home;
    // The file runs from older to newer while the events are expected newest first, so the clean
    // of 10:00 comes before the scan of 09:00. The third line has no tabs and must be dropped
    // without spoiling the other two.
    home.write(QStringLiteral(".config/dunlin/history"),
               "2025-03-01T09:00:00Z\tscan\t4\n2025-03-01T10:00:00Z\tclean\t1\nnot a line of ours\n");
    const auto executor = std::make_shared<ManualExecutor>();
    std::optional<QList<ActivityEvent>> events;
    DunlinService::recentActivity(executor).then([&](const QList<ActivityEvent>& list) { events = list; });
    // The manual executor does its work here, on this thread, so the events are in place right
    // after the call and need no waiting or locking.
    executor->runAll();
    ASSERT_TRUE(events);
    ASSERT_EQ(events->size(), 2);
    EXPECT_EQ((*events)[0], (ActivityEvent{QStringLiteral("clean-2025-03-01T10:00:00Z"), QStringLiteral("Cleaned junk"),
                                           QStringLiteral("1 item"), TkIcon::sparkles,
                                           QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC), std::nullopt}));
    EXPECT_EQ((*events)[1].title, QStringLiteral("Scan"));
    EXPECT_EQ((*events)[1].subtitle, QStringLiteral("4 items"));
}

TEST(DunlinServiceHistory, DamagedHistoriesGiveEventsOrNothing)
{
    FuzzMutator fuzz(12);
    const QList<QByteArray> samples{
        R"({"sessions":[{"command":"clean","started_at":"2025-03-01T10:00:00Z","items":12,"size":"1.5 GB"},)"
        R"({"command":"analyze","started_at":"2025-03-01 10:00:00","items":3},{"command":"new thing","size":"9 B"},{}]})",
        R"({"sessions":[]})"};
    QList<QByteArray> inputs = fuzz.inputs(samples, 3000);
    // Two hand-made inputs join the mutated ones: nesting of 100,000 levels, and an item count of
    // 2^64, one more than an unsigned 64-bit number holds, beside a size far beyond qint64.
    inputs << R"({"sessions":)" + FuzzMutator::deepNesting("[", "]", 100'000) + "}"
           << R"({"sessions":[{"items":18446744073709551616,"size":"99999999999999999999 TB"}]})";
    for (const QByteArray& input : inputs) {
        const auto json = Json::parse(input);
        if (!json)
            continue;
        // Refusing a damaged input is fine. What must hold is that an event which does come out
        // has a valid date and an id.
        if (const auto events = DunlinService::historyEvents(*json)) {
            for (const ActivityEvent& event : *events) {
                ASSERT_TRUE(event.date.isValid() && !event.id.isEmpty()) << input.toStdString();
            }
        }
    }
}
