#include "Models/L10n.h"
#include "Pages/Overview/OverviewFigures.h"
#include "Support/QtPrinters.h"

#include <gmock/gmock.h>
#include <limits>

TEST(OverviewFigures, UsedShareAndFreeSpaceFromTheSummary)
{
    constexpr qint64 big = std::numeric_limits<qint64>::max();
    const struct {
        qint64 total;
        qint64 used;
        QString percent;
        qint64 free;
    } cases[] = {
        {512'000'000'000, 361'800'000'000, "71%", 150'200'000'000},
        {0, 0, "0%", 0},              // an empty summary divides by 1
        {0, 5, "500%", 0},
        {100, 250, "250%", 0},        // over-full: the share as measured, nothing free
        {200, 1, "1%", 199},          // 0.5 rounds away from zero
        {1000, 5, "1%", 995},
        {1000, 4, "0%", 996},
        {100, -5, "-5%", 100},        // a damaged figure frees no more than the disk holds
        {big, big, "100%", 0},
        {1, big, "922337203685477580800%", 0},
    };
    for (const auto& c : cases) {
        const StorageSummary storage{.totalBytes = c.total, .usedBytes = c.used};
        EXPECT_EQ(OverviewFigures::percentText(OverviewFigures::usedPercent(storage)), c.percent) << c.total << " " << c.used;
        EXPECT_EQ(OverviewFigures::freeBytes(storage), c.free) << c.total << " " << c.used;
    }
}

// The donut's percentage is written as the UI language writes it, as the activity ring's is.
TEST(OverviewFigures, ThePercentageFollowsTheUiLanguage)
{
    const struct {
        const char* language;
        const char* text;
    } cases[] = {{"en", "79%"}, {"de", "79 %"}, {"ja", "79%"}};
    for (const auto& c : cases) {
        L10n::setLanguage(QString::fromLatin1(c.language));
        EXPECT_EQ(OverviewFigures::percentText(79.4), QString::fromUtf8(c.text)) << c.language;
    }
    L10n::setLanguage(QStringLiteral("en"));
}

// As df: the blocks kept for root are neither used nor free, so the share is used over the rest.
TEST(OverviewFigures, ReservedBlocksAreNeitherUsedNorFree)
{
    const struct {
        qint64 total, used, reserved;
        QString percent;
        qint64 free;
    } cases[] = {
        {270'000'000'000, 28'000'000'000, 167'000'000'000, "27%", 75'000'000'000},
        {1000, 500, 500, "100%", 0},
        {1000, 0, 2000, "0%", 0},     // a damaged reserve past the total leaves nothing free
        {1000, 100, -50, "10%", 900},  // nor does a negative one add room
    };
    for (const auto& c : cases) {
        const StorageSummary storage{.totalBytes = c.total, .usedBytes = c.used, .reservedBytes = c.reserved};
        EXPECT_EQ(OverviewFigures::percentText(OverviewFigures::usedPercent(storage)), c.percent) << c.used;
        EXPECT_EQ(OverviewFigures::freeBytes(storage), c.free) << c.used;
    }
}

TEST(OverviewFigures, TheChartsShowTheFourCategoriesAndTheDonutAlsoTheFreeSpace)
{
    const StorageSummary storage{.totalBytes = 100, .usedBytes = 60, .systemBytes = 4, .appsBytes = 1, .mediaBytes = 2, .documentsBytes = 3};
    using Part = OverviewFigures::Part;
    const QList<Part> bars{{"Apps", 1, 0}, {"Media", 2, 1}, {"Documents", 3, 2}, {"System", 4, 3}};
    EXPECT_EQ(OverviewFigures::bars(storage), bars);
    EXPECT_EQ(OverviewFigures::slices(storage), bars + QList<Part>({{"Free", 40, -1}}));
}
