/*
 * Checks that a storage summary keeps its figures through JSON, and how its reserved bytes are
 * treated. Seven figures are required; the reserved one may be absent and then reads as 0.
 * userCapacity is the total less the reserve, and must stay between 0 and the total even for
 * damaged figures.
 */
#include "Models/Json.h"
#include "Models/StorageSummary.h"

#include <gtest/gtest.h>

TEST(StorageSummary, JsonUsesTheFieldNamesAndNeedsEveryOne)
{
    const StorageSummary summary{1000, 600, 50, 100, 200, 250, 50};
    const nlohmann::json json = summary;
    // The comparison is exact, so it also shows that a reserve of 0 is not written.
    EXPECT_EQ(json, nlohmann::json::parse(R"({"totalBytes":1000,"usedBytes":600,"cleanableBytes":50,
        "systemBytes":100,"appsBytes":200,"mediaBytes":250,"documentsBytes":50})"));
    const auto back = Json::decode<StorageSummary>(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(nlohmann::json(*back), json);

    for (const char* key : {"totalBytes", "usedBytes", "cleanableBytes", "systemBytes", "appsBytes", "mediaBytes",
                            "documentsBytes"}) {
        nlohmann::json missing = json;
        missing.erase(key);
        EXPECT_FALSE(Json::decode<StorageSummary>(missing)) << key;
        nlohmann::json mistyped = json;
        // A text holding a digit is not converted to a number.
        mistyped[key] = "1";
        EXPECT_FALSE(Json::decode<StorageSummary>(mistyped)) << key;
    }
}

// Older caches have no reserved figure: it reads as 0, and 0 is left out again.
TEST(StorageSummary, ReservedBytesAreOptional)
{
    StorageSummary summary{1000, 600, 50, 100, 200, 250, 50};
    summary.reservedBytes = 30;
    const nlohmann::json json = summary;
    EXPECT_EQ(json.at("reservedBytes"), 30);
    const auto decoded = Json::decode<StorageSummary>(json);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->reservedBytes, 30);
    // 1000 in total less 30 reserved leaves 970.
    EXPECT_EQ(userCapacity(summary), 970);

    nlohmann::json old = json;
    old.erase("reservedBytes");
    const auto back = Json::decode<StorageSummary>(old);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->reservedBytes, 0);
    // Only absence gives 0; a reserve of the wrong type fails the whole summary.
    old["reservedBytes"] = "1";
    EXPECT_FALSE(Json::decode<StorageSummary>(old));
}

TEST(StorageSummary, UserCapacityKeepsADamagedReserveWithinTheTotal)
{
    const struct {
        qint64 total, reserved, capacity;
    } cases[] = {{1000, 0, 1000}, {1000, 1000, 0}, {1000, 5000, 0}, {1000, -5, 1000}, {-10, 5, 0}};
    // A reserve of 5000 counts as no more than the total of 1000 and leaves 0, a reserve of -5
    // counts as 0 and leaves 1000, and a negative total gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(userCapacity({.totalBytes = c.total, .reservedBytes = c.reserved}), c.capacity) << c.total << " " << c.reserved;
}
