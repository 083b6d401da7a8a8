/*
 * Checks how Persistence stores values under a key, each in its own JSON file with a schema
 * number, the save time and the payload. Some tests save and load through the service; others
 * write the file by hand to give it a wrong schema, age or content. Loading may also delete the
 * file and set a flag in Defaults, so tests that touch either start with a TempHome of their own.
 */
#include "Models/ActivityEvent.h"
#include "Models/AppEntry.h"
#include "Models/DevProject.h"
#include "Models/LargeFile.h"
#include "Models/StorageSummary.h"
#include "Models/JunkCategory.h"
#include "Platform/Defaults.h"
#include "Services/Persistence.h"
#include "Support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>
#include <gmock/gmock.h>
#include <vector>

namespace {

constexpr double oneDay = 86400;

// The 789 milliseconds are there to be lost, since saved dates keep whole seconds.
QDateTime withMilliseconds() { return QDateTime(QDate(2025, 3, 1), QTime(9, 30, 0, 789), QTimeZone::utc()); }
// Cuts and does not round: 09:30:00.789 becomes 09:30:00.
QDateTime cutToSeconds(const QDateTime& date) { return QDateTime::fromSecsSinceEpoch(date.toSecsSinceEpoch(), QTimeZone::utc()); }

QString stamp(const QDateTime& date) { return Json::formatDate(date); }

// An envelope written by hand, as an older release or a damaged disk might leave it.
QByteArray envelopeText(const QString& schema, const QString& savedAt, const QString& payload)
{
    // The parts go in as raw JSON, so callers add the quotes for text themselves and can pass a
    // wrong type such as 3.0. Filling all three in one call keeps a percent sign in one part from
    // being taken for a placeholder.
    return QStringLiteral(R"({"schema":%1,"savedAt":%2,"payload":%3})").arg(schema, savedAt, payload).toUtf8();
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The flag stays set after the load that raised it, until someone removes it.
bool flagged() { return Defaults::standard()->boolean(Persistence::corruptedFlag) == true; }

// A payload whose encoding fails halfway.
struct Unencodable {};
// nlohmann::json finds this function through the type's namespace when it converts the value, so
// the exception comes before there is any text to write.
[[maybe_unused]] void to_json(nlohmann::json&, const Unencodable&) { throw std::runtime_error("cannot encode"); }
[[maybe_unused]] void from_json(const nlohmann::json&, Unencodable&) {}

// Makes an activity record whose date has milliseconds, so a comparison after loading has to cut
// the date first.
ActivityEvent event(const QString& id, std::optional<qint64> bytes)
{
    return {id, QStringLiteral("Cleaned junk"), QStringLiteral("3 items · 1.2 GB"), TkIcon::archive,
            withMilliseconds(), bytes};
}

// Saves and loads as the same type. The value was written a moment ago, so the age limit of one
// day does not get in the way.
template <typename T>
std::optional<T> roundTrip(const T& value, const QString& key)
{
    Persistence::save(value, key);
    return Persistence::load<T>(key, oneDay);
}

}  // namespace

TEST(Persistence, DirectoryIsTheDataFolderAndIsCreated)
{
    TempHome home;
    const QString expected = home.path(QStringLiteral(".local/share/brimlet"));
    // Checked before the first call to directory(), because that call creates the folder.
    ASSERT_FALSE(QDir(expected).exists());
    EXPECT_EQ(Persistence::directory(), expected);
    EXPECT_TRUE(QDir(expected).exists());
    EXPECT_EQ(Persistence::fileFor(QStringLiteral("storage")), expected + QStringLiteral("/storage.json"));

    // Without XDG_DATA_HOME the folder falls back to the home's ".local/share".
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Persistence::directory(), expected);
}

TEST(Persistence, RoundTripsPayloadsWithDatesCutToSeconds)
{
    TempHome home;
    EXPECT_EQ(roundTrip(withMilliseconds(), QStringLiteral("lastScanDate")), cutToSeconds(withMilliseconds()));
    // Covers letters outside ASCII and an empty string.
    const std::vector<QString> names{QStringLiteral("a"), QStringLiteral("ünïcödé"), QString()};
    EXPECT_EQ(roundTrip(names, QStringLiteral("names")), names);

    // A missing amount, zero and a negative one must stay distinct; a missing one must not come
    // back as 0.
    const std::vector<ActivityEvent> history{event(QStringLiteral("1-A"), std::nullopt), event(QStringLiteral("2-B"), 0),
                                             event(QStringLiteral("3-C"), -42)};
    auto expected = history;
    for (ActivityEvent& e : expected)
        e.date = cutToSeconds(e.date);
    EXPECT_EQ(roundTrip(history, QStringLiteral("activity")), expected);

    // Space, percent and hash all have a meaning in URLs, so the path survives only if it is
    // encoded and decoded consistently.
    const JunkItem cache{QUrl::fromLocalFile(QStringLiteral("/home/u/.cache/a b%#")), QStringLiteral("a b%#"),
                         QStringLiteral("User caches"), 1200, 3, true};
    // The second category has no items and must not get lost for that.
    const QList<JunkCategory> scan{{QStringLiteral("User caches"), {cache}}, {QStringLiteral("Logs"), {}}};
    EXPECT_EQ(roundTrip(scan, QStringLiteral("scanResults")), scan);
}

TEST(Persistence, RoundTripsThePagePayloads)
{
    TempHome home;
    // Has no milliseconds, so the loaded values can be compared without cutting dates.
    const QDateTime when(QDate(2025, 3, 1), QTime(9, 30), QTimeZone::utc());
    const QUrl project = QUrl::fromLocalFile(QStringLiteral("/home/u/code/app"));

    // The first entry has all fields filled, the second leaves out the date and several texts.
    const QList<AppEntry> apps{
        {QStringLiteral("/opt/A.app"), QStringLiteral("A"), QStringLiteral("Maker"), 6, 1, 2, 3, when, QStringLiteral("1.2"),
         Tone::amber, QStringLiteral("com.maker.a"), QUrl::fromLocalFile(QStringLiteral("/opt/A.app"))},
        {QStringLiteral("/opt/B.app"), QStringLiteral("B"), QString(), 0, 0, 0, 0, std::nullopt, QString(), Tone::rose,
         QString(), QUrl::fromLocalFile(QStringLiteral("/opt/B.app"))},
    };
    EXPECT_EQ(roundTrip(apps, QStringLiteral("apps")), apps);

    const QList<LargeFile> files{{QStringLiteral("/home/u/m.mkv"), QStringLiteral("m.mkv"), LargeFileKind::movie,
                                  600'000'000, when, QUrl::fromLocalFile(QStringLiteral("/home/u/m.mkv")), QStringLiteral("~")}};
    EXPECT_EQ(roundTrip(files, QStringLiteral("largeFiles")), files);

    const DevCleanable modules{project.path() + QStringLiteral("/node_modules"),
                               QUrl::fromLocalFile(project.path() + QStringLiteral("/node_modules")),
                               QStringLiteral("node_modules"), 5000, 12};
    const QList<DevProject> projects{
        {project.path(), project, QStringLiteral("app"), DevStack::node, {modules}, 5000, when}};
    EXPECT_EQ(roundTrip(projects, QStringLiteral("devProjects")), projects);

    const StorageSummary storage{1000, 600, 0, 100, 200, 150, 150};
    const auto back = roundTrip(storage, QStringLiteral("storage"));
    ASSERT_TRUE(back);
    // Compared in JSON form, field by field, instead of as two StorageSummary values.
    EXPECT_EQ(nlohmann::json(*back), nlohmann::json(storage));
}

TEST(Persistence, WritesACompactEnvelopeWithTheSaveTime)
{
    TempHome home;
    // Cut to seconds like the stored time. Otherwise a save at 09:30:00.800, stored as 09:30:00,
    // would seem to come before this moment.
    const QDateTime before = cutToSeconds(QDateTime::currentDateTimeUtc());
    Persistence::save(std::vector<int>{1, 2}, QStringLiteral("k"));
    const QDateTime after = QDateTime::currentDateTimeUtc();

    const QByteArray bytes = readAll(Persistence::fileFor(QStringLiteral("k")));
    // Neither the keys nor the values here contain a space, so one could only come from
    // formatting.
    EXPECT_FALSE(bytes.contains(' ') || bytes.contains('\n')) << bytes.toStdString();
    const auto json = Json::parse(bytes);
    ASSERT_TRUE(json);
    // Exactly the three keys checked below and nothing else.
    EXPECT_EQ(json->size(), 3u);
    EXPECT_EQ(json->at("schema"), 3);
    EXPECT_EQ(json->at("payload"), nlohmann::json::parse("[1,2]"));
    const QDateTime savedAt = Json::parseDate(QString::fromStdString(json->at("savedAt").get<std::string>()));
    EXPECT_GE(savedAt, before);
    EXPECT_LE(savedAt, after);
    // Nothing but the file itself is left behind.
    EXPECT_EQ(QDir(Persistence::directory()).entryList(QDir::Files), QStringList{QStringLiteral("k.json")});
}

// Runs hand-written files through load and checks three things for each: the value, whether the
// file is still there, and the flag.
TEST(Persistence, EachKindOfFileGetsItsOutcome)
{
    const QDateTime now = cutToSeconds(QDateTime::currentDateTimeUtc());
    const QString fresh = QLatin1Char('"') + stamp(now) + QLatin1Char('"');
    const QString twoDaysOld = QLatin1Char('"') + stamp(now.addDays(-2)) + QLatin1Char('"');
    const QString future = QLatin1Char('"') + stamp(now.addDays(30)) + QLatin1Char('"');
    const QString good = QStringLiteral(R"([{"id":"1","title":"t","subtitle":"s","icon":"trash","date":"2025-03-01T09:30:00Z"}])");
    // The second record has no subtitle. One incomplete record makes the whole payload unreadable;
    // the good one is not rescued.
    const QString lacksKey = QStringLiteral(R"([{"id":"1","title":"t","subtitle":"s","icon":"trash","date":"2025-03-01T09:30:00Z"},{"id":"2","title":"t","icon":"trash","date":"2025-03-01T09:30:00Z"}])");
    const QString foreignIcon = QStringLiteral(R"([{"id":"1","title":"t","subtitle":"s","icon":"bin","date":"2025-03-01T09:30:00Z"}])");

    // A usable value is returned and its file stays. Stale files and files of another schema give
    // nothing but stay too. Unreadable ones give nothing, are deleted and set the flag.
    enum class Outcome { value, nothingKept, nothingDeleted };
    struct Case {
        const char* name;
        QByteArray content;
        double maxAge;
        Outcome outcome;
    };
    // A foreign schema number alone leaves the file in place, older or newer. If the payload
    // cannot be decoded either, the file counts as damaged: version 2 is kept with the good
    // payload and deleted with the one that lacks a key. The number must also be a JSON integer,
    // so 3.0 and a quoted 3 are damage.
    const std::vector<Case> cases{
        {"fresh", envelopeText("3", fresh, good), oneDay, Outcome::value},
        {"old, no age limit", envelopeText("3", twoDaysOld, good), Persistence::noMaxAge, Outcome::value},
        {"saved in the future", envelopeText("3", future, good), oneDay, Outcome::value},
        {"stale", envelopeText("3", twoDaysOld, good), oneDay, Outcome::nothingKept},
        {"foreign version that still fits", envelopeText("2", fresh, good), oneDay, Outcome::nothingKept},
        {"newer version that still fits", envelopeText("4", fresh, good), Persistence::noMaxAge, Outcome::nothingKept},
        {"not JSON", "{\"schema\":3,", oneDay, Outcome::nothingDeleted},
        {"empty file", "", oneDay, Outcome::nothingDeleted},
        {"a record lacks a key", envelopeText("3", fresh, lacksKey), oneDay, Outcome::nothingDeleted},
        {"unknown enumeration value", envelopeText("3", fresh, foreignIcon), oneDay, Outcome::nothingDeleted},
        {"foreign version that no longer fits", envelopeText("2", fresh, lacksKey), oneDay, Outcome::nothingDeleted},
        {"schema missing", QStringLiteral(R"({"savedAt":%1,"payload":%2})").arg(fresh, good).toUtf8(), oneDay, Outcome::nothingDeleted},
        {"schema not an integer", envelopeText("3.0", fresh, good), oneDay, Outcome::nothingDeleted},
        {"schema a text", envelopeText("\"3\"", fresh, good), oneDay, Outcome::nothingDeleted},
        {"date with fractions", envelopeText("3", QStringLiteral("\"2025-03-01T09:30:00.000Z\""), good), oneDay, Outcome::nothingDeleted},
        {"date with an offset", envelopeText("3", QStringLiteral("\"2025-03-01T09:30:00+00:00\""), good), oneDay, Outcome::nothingDeleted},
        {"payload missing", QStringLiteral(R"({"schema":3,"savedAt":%1})").arg(fresh).toUtf8(), oneDay, Outcome::nothingDeleted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new home for each case, because a flag or file left by the one before would distort
        // the result.
        TempHome home;
        const QString file = home.write(QStringLiteral(".local/share/brimlet/activity.json"), c.content);
        const auto loaded = Persistence::load<std::vector<ActivityEvent>>(QStringLiteral("activity"), c.maxAge);
        EXPECT_EQ(loaded.has_value(), c.outcome == Outcome::value);
        EXPECT_EQ(QFile::exists(file), c.outcome != Outcome::nothingDeleted);
        EXPECT_EQ(flagged(), c.outcome == Outcome::nothingDeleted);
        if (loaded) {
            EXPECT_EQ(loaded->size(), 1u);
        }
    }
}

// The first load deletes the file and sets the flag. The second finds no file, which is no damage,
// so a flag cleared in between stays clear.
TEST(Persistence, ADamagedFileIsReportedOnlyOnce)
{
    TempHome home;
    home.write(QStringLiteral(".local/share/brimlet/storage.json"), "not json");
    EXPECT_FALSE(Persistence::load<QDateTime>(QStringLiteral("storage"), oneDay));
    EXPECT_TRUE(flagged());
    Defaults::standard()->remove(Persistence::corruptedFlag);  // the notice was shown
    EXPECT_FALSE(Persistence::load<QDateTime>(QStringLiteral("storage"), oneDay));
    EXPECT_FALSE(flagged());
}

// A key that was never saved is an ordinary state: no value, no flag, no save time, and no file
// created by asking.
TEST(Persistence, MissingFileGivesNothingQuietly)
{
    TempHome home;
    EXPECT_FALSE(Persistence::load<QDateTime>(QStringLiteral("lastScanDate"), Persistence::noMaxAge));
    EXPECT_FALSE(flagged());
    EXPECT_FALSE(Persistence::lastSaved(QStringLiteral("lastScanDate")));
    Persistence::remove(QStringLiteral("lastScanDate"));  // nothing to remove: no effect
    EXPECT_TRUE(QDir(Persistence::directory()).isEmpty());
}

// Both times are passed in, so the boundary can be tested exactly. At 86,400 seconds a file is
// stale, one millisecond less is fresh. A save time in the future counts as fresh, and with a
// maximum of 0 even a file saved this instant is stale.
TEST(Persistence, AgeMustBeBelowTheMaximum)
{
    const QDateTime now = QDateTime(QDate(2025, 3, 2), QTime(9, 30), QTimeZone::utc());
    struct Case {
        QDateTime savedAt;
        double maxAge;
        bool fresh;
    };
    const std::vector<Case> cases{
        {now.addSecs(-86400), oneDay, false},
        {now.addMSecs(-86400 * 1000 + 1), oneDay, true},
        {now.addSecs(-86401), oneDay, false},
        {now.addSecs(3600), oneDay, true},
        {now.addYears(-30), Persistence::noMaxAge, true},
        {now, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Persistence::isFresh(c.savedAt, now, c.maxAge), c.fresh) << c.savedAt.toString(Qt::ISODateWithMs).toStdString();
}

TEST(Persistence, LastSavedIsTheFileTimeAndRemoveDeletes)
{
    TempHome home;
    // One second of slack here and below allows for a recorded time that is coarser than the clock
    // read by the test.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    Persistence::save(1, QStringLiteral("k"));
    const auto saved = Persistence::lastSaved(QStringLiteral("k"));
    ASSERT_TRUE(saved);
    EXPECT_GE(*saved, before);
    EXPECT_LE(*saved, QDateTime::currentDateTimeUtc().addSecs(1));

    Persistence::remove(QStringLiteral("k"));
    EXPECT_FALSE(QFile::exists(Persistence::fileFor(QStringLiteral("k"))));
    EXPECT_FALSE(Persistence::lastSaved(QStringLiteral("k")));
}

TEST(Persistence, AFailedEncodingLeavesTheOldFileWhole)
{
    TempHome home;
    Persistence::save(std::vector<QString>{QStringLiteral("kept")}, QStringLiteral("k"));
    const QByteArray old = readAll(Persistence::fileFor(QStringLiteral("k")));

    // This value converts to JSON but fails when turned into text, because the string is not valid
    // UTF-8. The next one already fails in the conversion, so both stages are covered.
    Persistence::save(nlohmann::json(std::string("\xff\xfe broken")), QStringLiteral("k"));
    Persistence::save(Unencodable{}, QStringLiteral("k"));

    EXPECT_EQ(readAll(Persistence::fileFor(QStringLiteral("k"))), old);
    // A failed save must not leave a temporary file either.
    EXPECT_EQ(QDir(Persistence::directory()).entryList(QDir::Files), QStringList{QStringLiteral("k.json")});
}

// The key becomes part of a file name, so ../escape would end up in the folder above. For such
// keys, and for an empty one, save writes nothing, load returns nothing and fileFor gives an empty
// path.
TEST(Persistence, KeysThatAreNotPlainNamesAreRefused)
{
    TempHome home;
    for (const QString& key : {QStringLiteral("../escape"), QStringLiteral("a/b"), QStringLiteral(".."), QString()}) {
        Persistence::save(1, key);
        EXPECT_FALSE(Persistence::load<int>(key, Persistence::noMaxAge));
        EXPECT_TRUE(Persistence::fileFor(key).isEmpty());
    }
    EXPECT_FALSE(QFile::exists(home.path(QStringLiteral(".local/share/escape.json"))));
    EXPECT_TRUE(QDir(Persistence::directory()).isEmpty());
}
