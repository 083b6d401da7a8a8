/*
 * Exercises the activity history through the file it is kept in. Each test that records entries
 * works in its own temporary home, calls ActivityLog::record, and then looks at the result either
 * as typed events, newest first, or as the raw JSON payload where the stored form itself matters.
 * Covered are the identifiers, the cap on entries, optional byte counts, unusual text, racing
 * writers, and files damaged by hand or by mutation, after which the next record must still be
 * kept.
 */
#include "Platform/Defaults.h"
#include "Services/ActivityLog.h"
#include "Services/Persistence.h"
#include "Support/FuzzMutator.h"
#include "Support/TempHome.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>
#include <gmock/gmock.h>
#include <thread>
#include <vector>

namespace {

// A history that is missing and one that cannot be loaded both come back empty, so a test that
// cares about the difference looks at the corrupted flag as well.
std::vector<ActivityEvent> history()
{
    return Persistence::load<std::vector<ActivityEvent>>(ActivityLog::cacheKey, Persistence::noMaxAge).value_or(std::vector<ActivityEvent>{});
}

// Reads the file without turning entries into events, so a test can see which keys were written
// and under what names. A file that cannot be opened gives a null value, whose size is 0.
nlohmann::json storedEntries()
{
    QFile file(Persistence::fileFor(ActivityLog::cacheKey));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return Json::parse(file.readAll()).value_or(nlohmann::json()).value("payload", nlohmann::json());
}

}  // namespace

TEST(ActivityLog, FirstEntryStartsAHistoryOfOne)
{
    TempHome home;
    // Cut to the whole second, so that the lower bound also holds for a date stored without its
    // fraction: a record made at 10.7 s may come back as 10, which is earlier than 10.7 but not
    // than 10.
    const QDateTime before = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), QTimeZone::utc());
    ActivityLog::record(QStringLiteral("Cleaned junk"), QStringLiteral("12 items"), TkIcon::archive, 4096);

    const auto entries = history();
    ASSERT_EQ(entries.size(), 1u);
    const ActivityEvent& e = entries.front();
    EXPECT_EQ(e.title, QStringLiteral("Cleaned junk"));
    EXPECT_EQ(e.subtitle, QStringLiteral("12 items"));
    EXPECT_EQ(e.icon, TkIcon::archive);
    EXPECT_EQ(e.bytesFreed, 4096);
    EXPECT_GE(e.date, before);
    EXPECT_LE(e.date, QDateTime::currentDateTimeUtc());
    EXPECT_EQ(e.id.section(QLatin1Char('-'), 0, 0), QString::number(e.date.toSecsSinceEpoch()));
    // The icon is stored under a name of its own, not that of the enumerator.
    EXPECT_EQ(storedEntries().at(0).at("icon"), "archivebox");
}

TEST(ActivityLog, IdentifierForm)
{
    const QUuid uuid(QStringLiteral("{a1b2c3d4-0000-4000-8000-000000000000}"));
    const QDateTime late = QDateTime::fromMSecsSinceEpoch(1740821400999, QTimeZone::utc());
    // The fraction of the second is dropped, not rounded: 1740821400999 ms gives 1740821400. The
    // suffix is the first six hex digits of the UUID in upper case.
    EXPECT_EQ(ActivityLog::makeId(late, uuid), QStringLiteral("1740821400-A1B2C3"));
    // Before the epoch the number is cut towards zero: -1500 ms gives -1, where rounding down
    // would give -2.
    EXPECT_EQ(ActivityLog::makeId(QDateTime::fromMSecsSinceEpoch(-1500, QTimeZone::utc()), uuid), QStringLiteral("-1-A1B2C3"));

    // Two entries of the same second share the number and draw their own random parts.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString a = ActivityLog::makeId(now, QUuid::createUuid());
    const QString b = ActivityLog::makeId(now, QUuid::createUuid());
    EXPECT_EQ(a.section(QLatin1Char('-'), 0, 0), b.section(QLatin1Char('-'), 0, 0));
    EXPECT_NE(a, b);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{10}-[0-9A-F]{6}$")).match(a).hasMatch()) << a.toStdString();
}

TEST(ActivityLog, KeepsTheHundredNewestNewestFirst)
{
    TempHome home;
    // The bound is inclusive, so one entry more than the cap is recorded, titled from "0" to the
    // cap itself, and exactly one has to go.
    for (int i = 0; i <= ActivityLog::maxEntries; ++i)
        ActivityLog::record(QString::number(i), QString(), TkIcon::trash, std::nullopt);
    const auto entries = history();
    ASSERT_EQ(entries.size(), std::size_t(ActivityLog::maxEntries));
    EXPECT_EQ(entries.front().title, QString::number(ActivityLog::maxEntries));
    EXPECT_EQ(entries.back().title, QStringLiteral("1"));  // "0" was the oldest and is gone
}

TEST(ActivityLog, BytesFreedAbsentZeroAndNegativeStayApart)
{
    TempHome home;
    ActivityLog::record(QStringLiteral("restored"), QString(), TkIcon::sparkles, -2048);
    ActivityLog::record(QStringLiteral("zero"), QString(), TkIcon::trash, 0);
    ActivityLog::record(QStringLiteral("none"), QString(), TkIcon::trash, std::nullopt);

    // The newest entry comes first, so the indexes run against the order of recording: 0 is
    // "none", 1 is "zero" and 2 is "restored". An absent count leaves the key out, while a zero is
    // written.
    const nlohmann::json stored = storedEntries();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_FALSE(stored[0].contains("bytesFreed"));
    EXPECT_EQ(stored[1].at("bytesFreed"), 0);
    EXPECT_EQ(stored[2].at("bytesFreed"), -2048);
    const auto entries = history();
    EXPECT_EQ(entries[0].bytesFreed, std::nullopt);
    EXPECT_EQ(entries[1].bytesFreed, 0);
    EXPECT_EQ(entries[2].bytesFreed, -2048);
}

TEST(ActivityLog, ADamagedHistoryIsReplacedByAFreshOne)
{
    TempHome home;
    ActivityLog::record(QStringLiteral("old"), QString(), TkIcon::trash, 1);
    QFile file(Persistence::fileFor(ActivityLog::cacheKey));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    nlohmann::json damaged = nlohmann::json::parse(file.readAll().toStdString());
    file.close();
    // The file stays valid JSON and only one value in one entry is unknown, yet that is enough to
    // give up the whole history: the next record leaves one entry, not two, and raises the
    // corrupted flag.
    damaged["payload"][0]["icon"] = "wastebasket";  // not one of the icon set
    home.write(QStringLiteral(".local/share/brimlet/activity.json"), QByteArray::fromStdString(damaged.dump()));

    ActivityLog::record(QStringLiteral("new"), QString(), TkIcon::trash, 2);
    const auto entries = history();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.front().title, QStringLiteral("new"));
    EXPECT_EQ(Defaults::standard()->boolean(Persistence::corruptedFlag), true);
}

TEST(ActivityLog, TextIsStoredAsWrittenAndTheFileStaysReadable)
{
    TempHome home;
    const QString title = QStringLiteral("Nettoyé \"junk\"\n\\ 🧹");
    // Half of a surrogate pair has no valid UTF-8 form, so the exact text cannot be expected back.
    // The test asks only that the entry loads and that the character after it survives.
    const QString loneSurrogate = QString(QChar(0xD800)) + QStringLiteral("x");
    ActivityLog::record(title, loneSurrogate, TkIcon::trash, std::nullopt);
    const auto entries = history();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.front().title, title);
    EXPECT_TRUE(entries.front().subtitle.endsWith(QLatin1Char('x')));
}

TEST(ActivityLog, ConcurrentRecordsLoseNothing)
{
    TempHome home;
    constexpr int threads = 6;
    constexpr int perThread = 20;  // 120 in all: the cap is reached while they race
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < perThread; ++i)
                ActivityLog::record(QStringLiteral("%1:%2").arg(t).arg(i), QString(), TkIcon::trash, i);
        });
    for (auto& writer : writers)
        writer.join();

    const auto entries = history();
    ASSERT_EQ(entries.size(), std::size_t(ActivityLog::maxEntries));
    QSet<QString> ids;
    // Holds the number last seen for each thread, starting one past its highest. Walking from
    // newest to oldest, a thread must show 19, then 18, and so on; a lost or reordered record
    // would break the count. Of the 120 entries 20 fall to the cap, so a thread's run need not
    // reach 0.
    std::vector<int> previous(threads, perThread);
    for (const ActivityEvent& e : entries) {
        ids.insert(e.id);
        const int t = e.title.section(QLatin1Char(':'), 0, 0).toInt();
        const int i = e.title.section(QLatin1Char(':'), 1, 1).toInt();
        EXPECT_EQ(i, previous[t] - 1) << e.title.toStdString();  // each thread's entries, none missing, newest first
        previous[t] = i;
    }
    // Many of these entries share a second, so distinct identifiers rest on their random parts.
    EXPECT_EQ(ids.size(), ActivityLog::maxEntries);
    EXPECT_FALSE(Defaults::standard()->boolean(Persistence::corruptedFlag));
}

TEST(ActivityLog, ADamagedFileIsReadWholeOrReplacedAndTheNextEntryIsKept)
{
    TempHome home;
    ActivityLog::record(QStringLiteral("Cleaned junk"), QStringLiteral("1.5 GB freed"), TkIcon::sparkles, 1'610'612'736);
    ActivityLog::record(QStringLiteral("Moved to Trash"), QString(), TkIcon::trash, std::nullopt);
    QFile file(Persistence::fileFor(ActivityLog::cacheKey));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray valid = file.readAll();
    file.close();
    FuzzMutator fuzz(16);
    for (const QByteArray& input : fuzz.inputs({valid}, 400)) {
        home.write(QStringLiteral(".local/share/brimlet/activity.json"), input);
        // Counts what can still be read from the damaged file before the new entry is added. An
        // input that is rejected counts 0 and may leave one entry; one that still loads with two
        // may leave three.
        const std::size_t before = history().size();
        ActivityLog::record(QStringLiteral("new"), QString(), TkIcon::trash, 2);
        const auto entries = history();
        ASSERT_FALSE(entries.empty()) << input.toStdString();
        ASSERT_EQ(entries.front().title, QStringLiteral("new")) << input.toStdString();
        // The cap is part of the bound, because a full history does not grow when an entry is
        // added.
        ASSERT_LE(entries.size(), std::min<std::size_t>(before + 1, 100)) << input.toStdString();
    }
}
