#include "Formatters/DebugFormatters.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

TEST(DebugFormattersTest, AgeInSecondsMinutesAndHours)
{
    const QDateTime now(QDate(2026, 3, 4), QTime(12, 0), QTimeZone::utc());
    const struct {
        qint64 msecsAgo;
        const char* text;
    } cases[] = {
        {4'900, "just now"}, {5'000, "5s"},   {59'000, "59s"},     {60'000, "1m"},  {3'599'000, "59m"},
        {3'600'000, "1h"},   {3'660'000, "1h 1m"}, {90'000'000, "25h"}, {-60'000, "just now"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DebugFormatters::age(now.addMSecs(-c.msecsAgo), now), QString::fromUtf8(c.text)) << c.msecsAgo;
}

}  // namespace
