/*
 * Pins how StorageCard turns a disk summary into a health word, fractions, free bytes and the
 * widths of a bar. The card helper builds each card through StorageCard::from, so the tests take
 * the same path from raw byte counts to the derived values. The figures include ones that
 * disagree, such as used above total.
 */
#include "MenuBar/StorageCard.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using Health = StorageCard::Health;
using Segments = StorageCard::Segments;

StorageCard card(qint64 total, qint64 used, qint64 cleanable)
{
    return StorageCard::from(StorageSummary{.totalBytes = total, .usedBytes = used, .cleanableBytes = cleanable});
}

}  // namespace

TEST(StorageCardTest, HealthByUsedFraction)
{
    // Each threshold belongs to the worse word: 0.7999 is good but 0.8 is fair, 0.9199 is fair but
    // 0.92 is low.
    const std::vector<std::pair<double, Health>> cases{
        {0, Health::good}, {0.7999, Health::good}, {0.8, Health::fair}, {0.9199, Health::fair}, {0.92, Health::low},
        {1.3, Health::low}};
    for (const auto& [fraction, health] : cases)
        EXPECT_EQ(StorageCard::healthFor(fraction), health) << fraction;
    EXPECT_EQ(StorageCard::label(Health::fair), QStringLiteral("Fair"));
    EXPECT_EQ(card(1000, 800, 0).health, Health::fair);
    EXPECT_EQ(card(100, 92, 0).health, Health::low);
}

TEST(StorageCardTest, AnUnmeasuredDiskReadsGoodWithNothingFree)
{
    // With a total of 0 there is nothing to divide by, so both fractions are 0 even though used
    // and cleanable are given.
    const StorageCard c = card(0, 500, 300);
    EXPECT_EQ(c.usedFraction, 0);
    EXPECT_EQ(c.cleanableFraction, 0);
    EXPECT_EQ(c.freeBytes, 0);
    EXPECT_EQ(c.health, Health::good);
    EXPECT_EQ(c.segments(324), (Segments{6, 0, 0}));  // the stub, and no cleanable part
}

TEST(StorageCardTest, BarSegments)
{
    struct Case {
        const char* what;
        StorageCard card;
        Segments expected;
    };
    // Expected values are the used width, the cleanable part's start and its width. On a track of
    // 100, 500 used of 1000 gives 50 and 100 cleanable gives 10, which starts at 50 - 10 = 40.
    // With tiny figures the start is 0, not 6 - 4 = 2.
    const std::vector<Case> cases{
        {"both segments end together", card(1000, 500, 100), {50, 40, 10}},
        {"minimum widths", card(100'000, 1, 1), {6, 0, 4}},
        {"cleanable larger than used starts at the edge", card(1000, 100, 300), {10, 0, 30}},
        // Figures that disagree (used above total) never draw past the track.
        {"used above the total", card(1000, 1500, 200), {100, 80, 20}},
        {"cleanable above the total", card(1000, 1000, 5000), {100, 0, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.card.segments(100), c.expected) << c.what;
    EXPECT_EQ(card(1000, 500, 0).segments(3), (Segments{3, 0, 0})) << "a track narrower than the stub";
}

TEST(StorageCardTest, FreeSpaceNeverGoesBelowZero)
{
    EXPECT_EQ(card(1000, 400, 0).freeBytes, 600);
    EXPECT_EQ(card(1000, 1400, 0).freeBytes, 0);
    EXPECT_DOUBLE_EQ(card(1000, 1400, 0).usedFraction, 1.4);  // not clamped: the health word reads it
}
