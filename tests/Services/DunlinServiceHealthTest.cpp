/*
 * Checks the verdict on how full the disk is, the texts that go with it and their translation. The
 * verdict depends on used and total bytes of a StorageSummary, which the tests fill in directly or
 * decode from mutated JSON.
 */
#include "Models/L10n.h"
#include "Models/StorageSummary.h"
#include "Services/DunlinService.h"
#include "Support/FuzzMutator.h"

#include <gtest/gtest.h>

using Level = DunlinService::MacHealth::Level;

TEST(DunlinServiceHealth, VerdictByTheShareUsedWithStrictBounds)
{
    // A bound belongs to the milder level: 800 of 1000 is still good and 801 needs attention, 950
    // still needs attention and 951 is critical. A total of 0 must not break the calculation: with
    // nothing used it is good, with anything used critical.
    const struct {
        qint64 used;
        qint64 total;
        Level level;
    } cases[] = {
        {800, 1000, Level::good},      {801, 1000, Level::attention}, {950, 1000, Level::attention},
        {951, 1000, Level::critical},  {0, 0, Level::good},           {5, 0, Level::critical},
        {0, 1000, Level::good},        {1000, 1000, Level::critical},
    };
    for (const auto& c : cases) {
        StorageSummary summary;
        summary.usedBytes = c.used;
        summary.totalBytes = c.total;
        EXPECT_EQ(DunlinService::macHealth(summary).level, c.level) << c.used << "/" << c.total;
    }
}

TEST(DunlinServiceHealth, LabelsAndMessagesAreInTheUiLanguage)
{
    StorageSummary full;
    full.usedBytes = 99;
    full.totalBytes = 100;
    EXPECT_EQ(DunlinService::macHealth(full).message, QStringLiteral("Startup disk is nearly full."));
    EXPECT_EQ(DunlinService::macHealth({}).message, QStringLiteral("Your computer has plenty of room."));
    EXPECT_EQ(DunlinService::MacHealth::label(Level::attention), QStringLiteral("Attention"));
    L10n::setLanguage(QStringLiteral("de"));
    EXPECT_EQ(DunlinService::MacHealth::label(Level::critical), L10n::tr("Critical"));
    // The comparison above would also pass if the translation were missing, since both sides would
    // then be the English word.
    EXPECT_NE(DunlinService::MacHealth::label(Level::critical), QStringLiteral("Critical"));
    EXPECT_NE(DunlinService::macHealth({}).message, QStringLiteral("Your computer has plenty of room."));
    // The language is shared state, so it is set back to English for the tests that follow.
    L10n::setLanguage(QStringLiteral("en"));
}

TEST(DunlinServiceHealth, AnyStoredSummaryGivesAVerdictWithItsMessage)
{
    FuzzMutator fuzz(15);
    const QList<QByteArray> samples{
        R"({"totalBytes":500000000000,"usedBytes":420000000000,"cleanableBytes":0,"systemBytes":1,"appsBytes":2,"mediaBytes":3,"documentsBytes":4})"};
    QList<QByteArray> inputs = fuzz.inputs(samples, 3000);
    for (const QByteArray& input : inputs) {
        const auto json = Json::parse(input);
        const auto summary = json ? Json::decode<StorageSummary>(*json) : std::nullopt;
        // Many mutated inputs no longer parse or decode; these are passed over. Whatever does
        // decode, however odd its numbers, must give a message.
        if (summary) {
            ASSERT_FALSE(DunlinService::macHealth(*summary).message.isEmpty()) << input.toStdString();
        }
    }
}
