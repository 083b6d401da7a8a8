#include "Models/Json.h"
#include "Models/StorageSummary.h"

#include <gtest/gtest.h>

TEST(StorageSummary, JsonUsesTheFieldNamesAndNeedsEveryOne)
{
    const StorageSummary summary{1000, 600, 50, 100, 200, 250, 50};
    const nlohmann::json json = summary;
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
        mistyped[key] = "1";
        EXPECT_FALSE(Json::decode<StorageSummary>(mistyped)) << key;
    }
}
