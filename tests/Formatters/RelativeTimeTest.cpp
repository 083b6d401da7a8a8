/*
 * Checks the short relative time text against a fixed UTC instant, so neither the clock nor the
 * time zone of the machine can change a result. One test walks through the units in English, the
 * other asks for the same three-hour gap in five languages.
 */
#include "Formatters/RelativeTime.h"
#include "Support/QtPrinters.h"

#include <QTimeZone>
#include <gmock/gmock.h>

TEST(RelativeTime, CountsInTheLargestUnitThatFits)
{
    const QDateTime now(QDate(2026, 3, 4), QTime(12, 0), QTimeZone::utc());
    // A started unit is dropped, not rounded up: 2 hours 59 minutes reads "2 hr. ago", and 15
    // days, a day over two weeks, reads "2 wk. ago".
    const struct {
        qint64 offset;
        QString text;
    } cases[] = {
        {0, "in 0 sec."},
        {-45, "45 sec. ago"},
        {-59 * 60, "59 min. ago"},
        {-2 * 3600 - 59 * 60, "2 hr. ago"},
        {-86'400, "1 day ago"},
        {-6 * 86'400, "6 days ago"},
        {-15 * 86'400, "2 wk. ago"},
        {-65 * 86'400, "2 mo. ago"},
        {-800 * 86'400, "2 yr. ago"},
        {5 * 60, "in 5 min."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RelativeTime::shortText(now.addSecs(c.offset), now, "en"), c.text) << c.offset;
}

TEST(RelativeTime, SpeaksTheGivenLanguage)
{
    const QDateTime now(QDate(2026, 3, 4), QTime(12, 0), QTimeZone::utc());
    const QDateTime earlier = now.addSecs(-3 * 3600);
    EXPECT_EQ(RelativeTime::shortText(earlier, now, "de"), "vor 3 Std.");
    EXPECT_EQ(RelativeTime::shortText(earlier, now, "fr"), QString::fromUtf8("il y a 3\u00a0h"));
    EXPECT_EQ(RelativeTime::shortText(earlier, now, "ja"), "3 時間前");
    EXPECT_EQ(RelativeTime::shortText(earlier, now, "zh-Hans"), "3小时前");
    EXPECT_EQ(RelativeTime::shortText(earlier, now, "pt-BR"), "há 3 h");
}
