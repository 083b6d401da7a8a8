/*
 * Pins the exact texts for byte counts, grouped numbers, dates and scan times. The byte and
 * grouping tables sit in shared helpers that tests call again after switching locale, so the same
 * expected text must hold under each one. The date and time tests work the other way round, with a
 * locale and its own expected text in each row. The default QLocale, the C locale and the UI
 * language are all process-wide, so a test that changes one has to have it put back before the
 * next test runs.
 */
#include "Formatters/Formatters.h"
#include "Models/L10n.h"
#include "Support/QtPrinters.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

// Sets the default QLocale for one test and puts the previous one back.
class LocaleFormatters : public testing::Test {
protected:
    // The destructor runs after a failed or skipped test too, so a changed default does not reach
    // the next one.
    ~LocaleFormatters() override { QLocale::setDefault(m_saved); }
    void use(QLocale::Language language, QLocale::Territory territory) { QLocale::setDefault(QLocale(language, territory)); }

private:
    // A default-constructed QLocale takes the current default, so this holds the old value before
    // the test body can call use().
    QLocale m_saved;
};

// Called once per locale under test; the caller sets the locale first.
void expectByteTexts()
{
    struct Case {
        qint64 count;
        int digits;
        const char* text;
    };
    // Units step by 1000 and stop at TB, so 10^15 bytes stays "1000.0 TB". Counts below zero read
    // as "0 B", and plain bytes get no fraction whatever the digits. 1250 is exactly 1.25 KB, a
    // tie that goes to the even digit and gives "1.2 KB". 999950 is 999.95 KB, below the step to
    // MB, and only then rounds up to "1000.0 KB". Digits are held between 0 and 20.
    const Case cases[] = {
        {0, 1, "0 B"},
        {-5, 1, "0 B"},
        {std::numeric_limits<qint64>::min(), 1, "0 B"},
        {1, 1, "1 B"},
        {999, 1, "999 B"},
        {999, 0, "999 B"},
        {1000, 1, "1.0 KB"},
        {1500, 1, "1.5 KB"},
        {1500, 0, "2 KB"},
        {2500, 0, "2 KB"},  // exact tie to the even digit
        {3500, 0, "4 KB"},
        {1250, 1, "1.2 KB"},
        {1234567, 1, "1.2 MB"},
        {3200000000, 1, "3.2 GB"},
        {999950, 1, "1000.0 KB"},  // the unit comes from the unrounded value
        {999999999999, 1, "1000.0 GB"},
        {1000000000000000, 1, "1000.0 TB"},
        {std::numeric_limits<qint64>::max(), 1, "9223372.0 TB"},
        // Fraction digits are bounded: a huge count neither overflows nor fills memory.
        {1500, std::numeric_limits<int>::max(), "1.50000000000000000000 KB"},
        {1500, -1, "2 KB"},
        {1500, std::numeric_limits<int>::min(), "2 KB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Formatters::bytes(c.count, c.digits), QString::fromLatin1(c.text)) << c.count << " digits " << c.digits;
    // Leaving out the digits must give the same as asking for one.
    EXPECT_EQ(Formatters::bytes(1500), QStringLiteral("1.5 KB"));
}

void expectGroupedTexts()
{
    // The smallest qint64 has no positive counterpart, so code that negated the value before
    // grouping would overflow on the last row.
    const std::pair<qint64, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1234, "1,234"}, {-1234, "-1,234"}, {12345, "12,345"}, {1234567, "1,234,567"},
        {std::numeric_limits<qint64>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Formatters::grouped(value), QString::fromLatin1(text)) << value;
}

// Without an explicit time zone QDateTime means local time, so the hours expected below hold in
// whatever zone the tests run.
QDateTime local(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

}  // namespace

TEST_F(LocaleFormatters, BytesIgnoreTheLocale)
{
    use(QLocale::English, QLocale::UnitedStates);
    expectByteTexts();
    // German writes a decimal comma, so a formatter that followed the locale would give "1,5 KB"
    // here.
    use(QLocale::German, QLocale::Germany);
    expectByteTexts();
}

// A C library locale with a decimal comma must not reach the number either.
TEST_F(LocaleFormatters, BytesIgnoreTheCLocale)
{
    // Copied into a string because the returned pointer may be overwritten by the next setlocale
    // call.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale returns null and changes nothing, so skipping here leaves nothing to
    // restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    expectByteTexts();
    // EXPECT failures do not leave the function, so this line is reached even when a text was
    // wrong.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST_F(LocaleFormatters, GroupedAlwaysUsesCommas)
{
    use(QLocale::English, QLocale::UnitedStates);
    expectGroupedTexts();
    use(QLocale::German, QLocale::Germany);  // groups with "."
    expectGroupedTexts();
    QLocale::setDefault(QLocale::c());  // groups with nothing by default
    expectGroupedTexts();
    use(QLocale::French, QLocale::France);  // groups with a narrow no-break space
    EXPECT_EQ(Formatters::grouped(1234567), QStringLiteral("1,234,567"));
    // These ask for two digits before the first separator; the count groups by three all the same.
    for (const auto& [language, territory] : {std::pair{QLocale::Spanish, QLocale::Spain}, std::pair{QLocale::Polish, QLocale::Poland},
                                              std::pair{QLocale::Portuguese, QLocale::Portugal}}) {
        use(language, territory);
        expectGroupedTexts();
    }
    use(QLocale::Arabic, QLocale::Egypt);  // the locale's own digits stay
    // The minus sign is read from the locale instead of being spelled out, so the check does not
    // depend on which sign Qt's locale data holds. Only the comma is fixed.
    EXPECT_EQ(Formatters::grouped(-1234567), QLocale().negativeSign() + QStringLiteral("\u0661,\u0662\u0663\u0664,\u0665\u0666\u0667"));
}

TEST_F(LocaleFormatters, DateInTheLocalesOrder)
{
    const QDateTime march = local(2025, 3, 4, 21, 30);
    // The order, month name and punctuation change with the locale, but the day keeps two digits
    // in each row, unlike the "Mar 3" that timeOrDay gives.
    const std::tuple<QLocale::Language, QLocale::Territory, const char*> cases[] = {
        {QLocale::English, QLocale::UnitedStates, "Mar 04, 2025"},
        {QLocale::German, QLocale::Germany, "04. März 2025"},
        {QLocale::Japanese, QLocale::Japan, "2025年3月04日"},
    };
    for (const auto& [language, territory, text] : cases) {
        use(language, territory);
        EXPECT_EQ(Formatters::date(march), QString::fromUtf8(text)) << text;
    }
}

TEST_F(LocaleFormatters, DateIsShownInLocalTime)
{
    use(QLocale::English, QLocale::UnitedStates);
    const QDateTime moment = local(2025, 3, 4, 12, 0);
    EXPECT_EQ(Formatters::date(moment.toUTC()), Formatters::date(moment));
}

TEST(Formatters, FreedShowsOnlyWhatAnEntryFreed)
{
    // Missing, zero and negative amounts all give an empty text; from 1 byte up it is a plus sign
    // and the byte text with one fraction digit.
    const struct {
        std::optional<qint64> freed;
        const char* text;
    } cases[] = {{std::nullopt, ""},      {0, ""},                 {-5'000, ""}, {1, "+1 B"},
                 {800'000, "+800.0 KB"}, {1'200'000, "+1.2 MB"}, {1'200'000'000, "+1.2 GB"}};
    // The -1 only labels a missing value in the failure message; it is not passed to the
    // formatter.
    for (const auto& c : cases)
        EXPECT_EQ(Formatters::freed(c.freed), QString::fromUtf8(c.text)) << c.freed.value_or(-1);
}

// The calendar day decides, not the time elapsed: 23:59 on March 3 is only 18 hours 31 minutes
// before now, yet shows as a date.
TEST_F(LocaleFormatters, TimeOrDayGivesTheTimeForTodayElseMonthAndDay)
{
    const QDateTime now = local(2026, 3, 4, 18, 30);
    struct Case {
        QLocale::Language language;
        QLocale::Territory territory;
        QDateTime date;
        const char* text;
    };
    const Case cases[] = {
        {QLocale::English, QLocale::UnitedStates, local(2026, 3, 4, 9, 5), "9:05 AM"},
        {QLocale::English, QLocale::UnitedStates, local(2026, 3, 4, 0, 5), "12:05 AM"},
        {QLocale::English, QLocale::UnitedStates, local(2026, 3, 4, 20, 0), "8:00 PM"},  // later than now: still today
        {QLocale::English, QLocale::UnitedStates, local(2026, 3, 3, 23, 59), "Mar 3"},   // under a day old, yet yesterday
        {QLocale::English, QLocale::UnitedStates, local(2025, 12, 24, 8, 0), "Dec 24"},  // no year
        {QLocale::German, QLocale::Germany, local(2026, 3, 4, 9, 5), "09:05"},
    };
    for (const Case& c : cases) {
        // The locale has to be set before the call, since the formatter is given only the dates
        // and works from the default locale.
        use(c.language, c.territory);
        EXPECT_EQ(Formatters::timeOrDay(c.date, now), QString::fromUtf8(c.text)) << c.text;
    }
    use(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(Formatters::timeOrDay(local(2026, 3, 4, 9, 5).toUTC(), now), QStringLiteral("9:05 AM"));  // shown in local time
}

TEST_F(LocaleFormatters, LastScanTodayOrMonthAndDay)
{
    const QDateTime now = local(2025, 3, 4, 23, 0);
    struct Case {
        QLocale::Language language;
        QLocale::Territory territory;
        QDateTime scan;
        const char* text;
    };
    // Midnight belongs to the day it starts, so a scan 23 hours old still counts as today. Only
    // the date or time follows the QLocale: the German and Japanese rows keep the English words,
    // because the UI language is set separately.
    const Case cases[] = {
        {QLocale::English, QLocale::UnitedStates, local(2025, 3, 4, 9, 5), "last scan today at 9:05 AM"},
        {QLocale::English, QLocale::UnitedStates, local(2025, 3, 4, 0, 0), "last scan today at 12:00 AM"},
        {QLocale::English, QLocale::UnitedStates, local(2025, 3, 3, 9, 5), "last scan Mar 3"},
        {QLocale::English, QLocale::UnitedStates, local(2024, 12, 31, 9, 5), "last scan Dec 31"},  // no year
        {QLocale::German, QLocale::Germany, local(2025, 3, 4, 9, 5), "last scan today at 09:05"},
        {QLocale::German, QLocale::Germany, local(2025, 3, 3, 9, 5), "last scan 3. März"},
        {QLocale::Japanese, QLocale::Japan, local(2024, 12, 31, 9, 5), "last scan 12月31日"},
    };
    for (const Case& c : cases) {
        use(c.language, c.territory);
        EXPECT_EQ(Formatters::lastScan(c.scan, now), QString::fromUtf8(c.text)) << c.text;
    }
    QLocale::setDefault(QLocale::c());  // its short time has seconds; the scan line does not
    EXPECT_EQ(Formatters::lastScan(local(2025, 3, 4, 9, 5), now), QStringLiteral("last scan today at 09:05"));
}

// The words around the date are in the UI language.
TEST_F(LocaleFormatters, LastScanIsWordedInTheUiLanguage)
{
    const QDateTime now = local(2025, 3, 4, 23, 0);
    // Both settings are needed: the QLocale gives "3. März" and "09:05", while L10n gives the
    // words around them.
    use(QLocale::German, QLocale::Germany);
    L10n::setLanguage(QStringLiteral("de"));
    EXPECT_EQ(Formatters::lastScan(local(2025, 3, 4, 9, 5), now), QStringLiteral("letzter Scan heute um 09:05"));
    EXPECT_EQ(Formatters::lastScan(local(2025, 3, 3, 9, 5), now), QStringLiteral("letzter Scan 3. März"));
    // The fixture restores only the QLocale, so without this line later tests in the same process
    // would get German words.
    L10n::setLanguage(QStringLiteral("en"));
}
