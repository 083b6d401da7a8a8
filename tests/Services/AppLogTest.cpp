/*
 * Tests the application log, which sends each record both to a file and to the system log. The
 * fixture gives every test a temporary home and a handler that collects the system entries, while
 * the file is read back after a flush, since lines may still be waiting to be written. The tests
 * cover the form of a line, the split between the two places, rotation by size, a log file deleted
 * between records, and records from several threads at once.
 */
#include "Platform/SystemLog.h"
#include "Services/AppLog.h"
#include "Support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>
#include <gmock/gmock.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A file that cannot be opened reads as empty, so the two cases look alike to a caller.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct SystemEntry {
    SystemLog::Type type;
    QString text;
    bool operator==(const SystemEntry&) const = default;
};

// The handler captures the fixture, so it is removed in TearDown, while the mutex and the vector
// it uses still exist. Both are guarded together because tests log from several threads.
class AppLogTest : public testing::Test {
protected:
    void SetUp() override
    {
        SystemLog::setHandler([this](SystemLog::Type type, const QString& text) {
            std::lock_guard lock(m_mutex);
            m_system.push_back({type, text});
        });
    }
    void TearDown() override
    {
        AppLog::flush();  // nothing may land in the next test's home
        SystemLog::setHandler({});
    }
    // Returns a copy taken under the lock. Unlike fileText() it does not flush, and the tests here
    // call it after the file has been read.
    std::vector<SystemEntry> systemEntries()
    {
        std::lock_guard lock(m_mutex);
        return m_system;
    }
    QString fileText()
    {
        AppLog::flush();
        return QString::fromUtf8(contents(AppLog::filePath()));
    }

    TempHome m_home;
    std::mutex m_mutex;
    std::vector<SystemEntry> m_system;
};

}  // namespace

TEST_F(AppLogTest, LineFormat)
{
    const QDateTime time(QDate(2025, 3, 1), QTime(9, 30, 0, 123), QTimeZone::utc());
    // The same instant at an offset of 5 hours 30 minutes, where the clock shows 15:00. Its line
    // must still read 09:30 with a Z.
    const QDateTime sameElsewhere = time.toTimeZone(QTimeZone(3600 * 5 + 1800));
    struct Case {
        QDateTime time;
        AppLog::Level level;
        QString category, message, expected;
    };
    // Level names are padded to five characters so that the categories line up. An empty category
    // keeps its brackets, a line break in a message is written as it is, and zero milliseconds
    // still take three digits.
    const std::vector<Case> cases{
        {time, AppLog::Level::debug, "scan", "started", "2025-03-01T09:30:00.123Z DEBUG [scan] started\n"},
        {time, AppLog::Level::info, "app", "launched, version 1.0", "2025-03-01T09:30:00.123Z INFO  [app] launched, version 1.0\n"},
        {time, AppLog::Level::warn, "settings", "x", "2025-03-01T09:30:00.123Z WARN  [settings] x\n"},
        {time, AppLog::Level::error, "scan", "failed", "2025-03-01T09:30:00.123Z ERROR [scan] failed\n"},
        {sameElsewhere, AppLog::Level::info, "app", "utc", "2025-03-01T09:30:00.123Z INFO  [app] utc\n"},
        {time, AppLog::Level::info, "", "", "2025-03-01T09:30:00.123Z INFO  [] \n"},
        {time, AppLog::Level::info, "app", "a\nb \"%s\"", "2025-03-01T09:30:00.123Z INFO  [app] a\nb \"%s\"\n"},
        {QDateTime(QDate(2025, 3, 1), QTime(9, 30, 0, 0), QTimeZone::utc()), AppLog::Level::info, "app", "z",
         "2025-03-01T09:30:00.000Z INFO  [app] z\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppLog::line(c.time, c.level, c.category, c.message), c.expected);
}

TEST_F(AppLogTest, WritesBothPlacesAndCreatesTheDataFolder)
{
    const QString folder = m_home.path(QStringLiteral(".local/share/brimlet"));
    ASSERT_FALSE(QDir(folder).exists());

    AppLog::debug(QStringLiteral("scan"), QStringLiteral("d"));
    AppLog::info(QStringLiteral("app"), QStringLiteral("i"));
    AppLog::warn(QStringLiteral("settings"), QStringLiteral("w"));
    AppLog::error(QString(), QString());
    AppLog::info(QStringLiteral("app"), QStringLiteral("two\nlines"));

    EXPECT_EQ(AppLog::filePath(), folder + QStringLiteral("/brimlet.log"));
    const QStringList lines = fileText().split(QLatin1Char('\n'));
    const QRegularExpression stamp(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z $)"));
    // Five records make six lines, as the last message holds a line break, and the newline at the
    // end of the file leaves an empty seventh part after the split.
    ASSERT_EQ(lines.size(), 7);
    const QStringList rest{"DEBUG [scan] d", "INFO  [app] i", "WARN  [settings] w", "ERROR [] ", "INFO  [app] two"};
    for (int i = 0; i < rest.size(); ++i) {
        // The stamp takes 24 characters and the space after it one more, so the level starts at
        // 25.
        EXPECT_TRUE(stamp.match(lines[i].left(25)).hasMatch()) << lines[i].toStdString();
        EXPECT_EQ(lines[i].mid(25), rest[i]);
    }
    EXPECT_EQ(lines[5], QStringLiteral("lines"));  // a continuation line has no time stamp
    EXPECT_EQ(lines[6], QString());

    // The system log gets neither the time nor the level name in its text; the level travels as
    // the type, with a warning sent as standard. The message with a line break stays one entry
    // here.
    const std::vector<SystemEntry> expected{
        {SystemLog::Type::debug, "[scan] d"},
        {SystemLog::Type::info, "[app] i"},
        {SystemLog::Type::standard, "[settings] w"},
        {SystemLog::Type::error, "[] "},
        {SystemLog::Type::info, "[app] two\nlines"},
    };
    EXPECT_EQ(systemEntries(), expected);
}

TEST_F(AppLogTest, RotatesOnlyOnceTheFileHasReachedTheLimit)
{
    const QString path = AppLog::filePath();
    // One byte short of the limit, so the first record is still appended and carries the file past
    // it. The size is thus judged before a line is written, and only the second record causes the
    // rotation.
    const QByteArray almost(AppLog::rotationSize - 1, 'x');
    m_home.write(QStringLiteral(".local/share/brimlet/brimlet.log"), almost);
    m_home.write(QStringLiteral(".local/share/brimlet/brimlet.log.1"), "older generation");

    AppLog::info(QStringLiteral("app"), QStringLiteral("first"));
    AppLog::flush();
    const QByteArray grown = contents(path);
    EXPECT_TRUE(grown.startsWith(almost));
    EXPECT_TRUE(grown.endsWith("[app] first\n"));
    EXPECT_GT(grown.size(), AppLog::rotationSize);
    EXPECT_EQ(contents(AppLog::previousFilePath()), QByteArray("older generation"));

    AppLog::info(QStringLiteral("app"), QStringLiteral("second"));
    AppLog::flush();
    // The grown file takes the place of the older generation, whose text is gone, and the second
    // record starts a file of its own.
    EXPECT_EQ(contents(AppLog::previousFilePath()), grown);
    const QString fresh = QString::fromUtf8(contents(path));
    EXPECT_TRUE(fresh.endsWith(QStringLiteral(" INFO  [app] second\n"))) << fresh.toStdString();
    EXPECT_EQ(fresh.count(QLatin1Char('\n')), 1);
}

TEST_F(AppLogTest, ADeletedFileIsCreatedAgain)
{
    AppLog::info(QStringLiteral("app"), QStringLiteral("one"));
    // Without the flush the file might not exist yet, and removing it would fail.
    AppLog::flush();
    ASSERT_TRUE(QFile::remove(AppLog::filePath()));
    AppLog::info(QStringLiteral("app"), QStringLiteral("two"));
    const QString text = fileText();
    EXPECT_TRUE(text.endsWith(QStringLiteral("[app] two\n")));
    // A single line break shows that the first record was not written again.
    EXPECT_EQ(text.count(QLatin1Char('\n')), 1);
}

TEST_F(AppLogTest, LinesFromManyThreadsArriveWholeAndInTheirThreadsOrder)
{
    constexpr int threads = 4;
    constexpr int perThread = 200;
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < perThread; ++i)
                AppLog::info(QStringLiteral("t%1").arg(t), QString::number(i));
        });
    for (auto& writer : writers)
        writer.join();

    QStringList lines = fileText().split(QLatin1Char('\n'));
    // The text ends with a newline, so the split leaves an empty last part, which must go before
    // the lines are counted.
    ASSERT_EQ(lines.takeLast(), QString());
    ASSERT_EQ(lines.size(), threads * perThread);
    std::vector<int> next(threads, 0);
    const QRegularExpression form(QStringLiteral(R"(^\S+Z INFO  \[t(\d)\] (\d+)$)"));
    for (const QString& line : lines) {
        const auto match = form.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        const int t = match.captured(1).toInt();
        // Threads may interleave freely, but each one's numbers must run 0, 1, 2 and so on. With
        // 800 lines in all and no thread able to pass 199, none can be missing.
        EXPECT_EQ(match.captured(2).toInt(), next[t]++);
    }
    EXPECT_EQ(systemEntries().size(), std::size_t(threads * perThread));
}
