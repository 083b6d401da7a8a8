/*
 * Checks that fuzz inputs can be reproduced from their seed and that single kinds of mutation give
 * the result they promise.
 */
#include "Support/FuzzMutator.h"

#include <gtest/gtest.h>

TEST(FuzzMutator, TheSameSeedGivesTheSameInputs)
{
    const QByteArray sample = R"({"year":2030,"name":"Downloads"})";
    FuzzMutator first(42);
    FuzzMutator second(42);
    // Both objects live through all the rounds, so any state that mutate carries on must stay in
    // step too.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(first.mutate(sample), second.mutate(sample)) << "round " << i;
}

TEST(FuzzMutator, KindsDoWhatTheySay)
{
    FuzzMutator fuzz(1);
    EXPECT_EQ(FuzzMutator::truncations("abc"), (QList<QByteArray>{"", "a", "ab", "abc"}));
    EXPECT_EQ(FuzzMutator::deepNesting("[", "]", 3, "1"), QByteArray("[[[1]]]"));
    EXPECT_TRUE(fuzz.insertNul("abc").contains('\0'));
    EXPECT_FALSE(fuzz.insertInvalidUtf8("abc").isValidUtf8());
    EXPECT_NE(fuzz.hugeNumber("year 12 day"), QByteArray("year 12 day"));
}
