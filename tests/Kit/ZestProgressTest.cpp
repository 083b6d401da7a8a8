/*
 * Checks how a progress QVariant is read in two ways: whether it counts as busy, and how much of a
 * shape it fills, from 0 to 1.
 */
#include "Kit/ZestProgress.h"

#include <cmath>
#include <gmock/gmock.h>
#include <limits>

TEST(ZestProgress, AbsentValuesAreNotBusyAndFillNothing)
{
    for (const QVariant& value : {QVariant(), QVariant::fromValue(nullptr), QVariant(QStringLiteral("half"))}) {
        EXPECT_FALSE(ZestProgress::isBusy(value)) << qPrintable(value.typeName());
        EXPECT_EQ(ZestProgress::fill(value), 0.0);
    }
}

TEST(ZestProgress, FillIsClampedToTheShape)
{
    // NaN compares false with both bounds, so a plain comparison may let it through; here it is
    // busy but fills nothing.
    const std::vector<std::pair<double, double>> cases{
        {-0.5, 0}, {0, 0}, {0.37, 0.37}, {1, 1}, {1.7, 1},
        {std::numeric_limits<double>::infinity(), 1}, {-std::numeric_limits<double>::infinity(), 0},
        {std::nan(""), 0},
    };
    for (const auto& [progress, fill] : cases) {
        EXPECT_TRUE(ZestProgress::isBusy(progress)) << progress;
        EXPECT_EQ(ZestProgress::fill(QVariant(progress)), fill) << progress;
    }
}
