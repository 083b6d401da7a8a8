#include "Formatters/DebugFormatters.h"

#include <QTimeZone>
#include <gtest/gtest.h>

TEST(DebugFormatters, AgeReadsInTheLargestWholeUnits)
{
    const QDateTime now(QDate(2026, 12, 19), QTime(12, 0), QTimeZone::utc());
    const struct {
        qint64 secondsAgo;
        const char* text;
    } cases[] = {
        {-30, "just now"}, {0, "just now"}, {4, "just now"}, {5, "5s"},      {59, "59s"},    {60, "1m"},
        {3599, "59m"},     {3600, "1h"},    {3660, "1h 1m"}, {7500, "2h 5m"}, {10800, "3h"}, {90061, "25h 1m"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DebugFormatters::age(now.addSecs(-c.secondsAgo), now), QString::fromUtf8(c.text)) << c.secondsAgo;
}
