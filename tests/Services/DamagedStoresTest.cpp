// Every file the program keeps, damaged in turn: reading it never crashes, the file is set aside
// (the settings, the pending notifications) or removed (a cache file, which the next scan makes
// again), and the log names it.
#include "Models/ActivityEvent.h"
#include "Platform/Defaults.h"
#include "Platform/DesktopUserNotificationCenter.h"
#include "Platform/Paths.h"
#include "Platform/SystemLog.h"
#include "Services/ActivityLog.h"
#include "Services/Persistence.h"
#include "Support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <random>

namespace {

// An unreadable file gives a marker text instead of empty bytes, so a missing file cannot pass for
// an empty one in a comparison.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Returns void because the ASSERT macros leave the function with a plain return. A failure here
// ends only this helper, not the test that called it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

struct Damage {
    const char* name;
    // Receives the bytes the store itself wrote, so damage can be derived from a real file, as
    // truncation does by keeping the first half. The other kinds ignore them.
    std::function<QByteArray(const QByteArray& valid)> make;
    bool settingsToo = true;  // false: a JSON object, which is a settings file as far as anyone can tell
};

// Without this, gtest would print the parameter as a dump of its raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

QByteArray randomBytes(qsizetype size)
{
    // A fixed seed gives the same bytes in each run, so a failure can be repeated. The cast to
    // char below keeps the low eight bits of each number.
    std::mt19937 random(11);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(random());
    return bytes;
}

const Damage kDamages[] = {
    {"truncated", [](const QByteArray& valid) { return valid.left(valid.size() / 2); }},
    {"random bytes", [](const QByteArray&) { return randomBytes(4096); }},
    {"JSON of the wrong type", [](const QByteArray&) { return QByteArray(R"(["a", 1, null])"); }},
    {"an envelope around the wrong type", [](const QByteArray&) {
         return QByteArray(R"({"schema": 3, "savedAt": "2026-01-01T00:00:00Z", "payload": {"not": "a list"}})");
     }, false},
    {"100 MB", [](const QByteArray&) { return QByteArray(100'000'000, '['); }},
};

class DamagedStores : public testing::TestWithParam<Damage> {
protected:
    void SetUp() override
    {
        // The handler captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed; a later message would otherwise write to a dead object.
        SystemLog::setHandler([this](SystemLog::Type, const QString& text) { logged << text; });
    }
    void TearDown() override { SystemLog::setHandler({}); }

    // Matches the path as a substring, so a message naming the ".damaged" copy counts too. A size
    // of 1 means the damage was reported once, not once per step.
    QStringList loggedAbout(const QString& path) const { return logged.filter(path); }

    TempHome home;
    QStringList logged;
};

}  // namespace

TEST_P(DamagedStores, TheSettingsFileIsSetAsideAndTheStoreStartsEmpty)
{
    if (!GetParam().settingsToo)
        GTEST_SKIP() << "a valid settings file";
    const QString path = Paths::configFolder() + QStringLiteral("/defaults.json");
    // The temporary store is gone at the end of the statement, and the next line damages the valid
    // file it left behind.
    Defaults(path).set(QStringLiteral("tk:onboarded"), true);
    const QByteArray damaged = GetParam().make(readFile(path));
    writeFile(path, damaged);

    Defaults reopened(path);
    EXPECT_EQ(reopened.keys(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(path));
    // Compared with == inside EXPECT_TRUE because EXPECT_EQ would print both values on failure,
    // which for one kind of damage is 100 MB each.
    EXPECT_TRUE(readFile(path + QStringLiteral(".damaged")) == damaged) << "kept whole for the user";
    EXPECT_EQ(loggedAbout(path).size(), 1);
    // Setting the damaged file aside must leave the store usable: a new value is written to the
    // original path and a second store reads it back.
    reopened.set(QStringLiteral("tk:onboarded"), true);
    EXPECT_EQ(Defaults(path).boolean(QStringLiteral("tk:onboarded")), true);
}

TEST_P(DamagedStores, ACacheFileIsRemovedAndReadsAsMissing)
{
    // The activity history stands for every cache file: they share one reader.
    ActivityLog::record(QStringLiteral("Cleaned junk"), {}, TkIcon::sparkles, 1);
    const QString path = Persistence::fileFor(ActivityLog::cacheKey);
    writeFile(path, GetParam().make(readFile(path)));

    // With no age limit the entry cannot be refused for being old, so nullopt here comes from the
    // damage.
    EXPECT_EQ(Persistence::load<QList<ActivityEvent>>(ActivityLog::cacheKey, Persistence::noMaxAge), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(loggedAbout(path).size(), 1);
    // Recording again starts from an empty history, so the list holds one event and not two: the
    // one from before the damage is gone.
    ActivityLog::record(QStringLiteral("Cleaned junk"), {}, TkIcon::sparkles, 2);
    EXPECT_EQ(Persistence::load<QList<ActivityEvent>>(ActivityLog::cacheKey, Persistence::noMaxAge)->size(), 1);
}

TEST_P(DamagedStores, TheNotificationsFileIsSetAsideAndNothingIsPending)
{
    const QString path = Paths::dataFolder() + QStringLiteral("/notifications.json");
    // A date ahead of the clock, so that the request counts as pending when the last check reads
    // it back.
    const CalendarTrigger future{2030, 2, 28, 23, 59};
    DesktopUserNotificationCenter(path).add({QStringLiteral("tk.weekly-digest"), QStringLiteral("Weekly digest"), {}, false, future});
    const QByteArray damaged = GetParam().make(readFile(path));
    writeFile(path, damaged);

    DesktopUserNotificationCenter reopened(path);
    EXPECT_TRUE(reopened.pending().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(readFile(path + QStringLiteral(".damaged")) == damaged) << "kept whole for the user";
    EXPECT_EQ(loggedAbout(path).size(), 1);
    reopened.add({QStringLiteral("tk.weekly-digest"), QStringLiteral("Weekly digest"), {}, false, future});
    EXPECT_EQ(DesktopUserNotificationCenter(path).pending().size(), 1);
}

// Test names may hold only letters, digits and underscores, so "100 MB" becomes "100_MB". Two
// damages must not end up with the same name after this, because gtest refuses duplicates.
INSTANTIATE_TEST_SUITE_P(EachDamage, DamagedStores, testing::ValuesIn(kDamages), [](const testing::TestParamInfo<Damage>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});
