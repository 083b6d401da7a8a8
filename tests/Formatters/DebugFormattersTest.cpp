/*
 * Checks age texts around the unit boundaries, with "now" passed in so the clock plays no part.
 */
#include "Formatters/DebugFormatters.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(DebugFormatters, AgeInTheShortestUnits)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    // Units round down: 59,999 ms is still "59s". Hours do not turn into days, and a future moment
    // reads "just now".
    const std::pair<qint64, const char*> cases[] = {
        {4'900, "just now"}, {5'000, "5s"},    {59'000, "59s"},      {59'999, "59s"},  {60'000, "1m"},
        {3'599'000, "59m"},  {3'600'000, "1h"}, {3'660'000, "1h 1m"}, {7'500'000, "2h 5m"},
        {90'000'000, "25h"}, {0, "just now"},   {-60'000, "just now"},
    };
    for (const auto& [agoMs, text] : cases)
        EXPECT_EQ(DebugFormatters::age(now.addMSecs(-agoMs), now), QString::fromUtf8(text)) << agoMs;
}
