#include "Models/Enums.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(Enums, CasesInDeclaredOrder)
{
    EXPECT_EQ(allCases<AppBackground>().size(), 13u);
    EXPECT_EQ(allCases<AppBackground>().front(), AppBackground::plain);
    EXPECT_EQ(allCases<AppBackground>().back(), AppBackground::ascii);
    EXPECT_EQ(allCases<Tone>().size(), 5u);
    EXPECT_EQ(allCases<DevStack>().size(), 9u);
    EXPECT_EQ(allCases<DevStack>().back(), DevStack::mixed);
    EXPECT_EQ(allCases<Page>().size(), 9u);
    EXPECT_EQ(allCases<LargeFileKind>().size(), 10u);
}

TEST(Enums, RawValuesAreExactAndCaseSensitive)
{
    EXPECT_EQ(enumFromRaw<Page>(QStringLiteral("aiChat")), Page::aiChat);
    EXPECT_FALSE(enumFromRaw<Page>(QStringLiteral("aichat")));
    EXPECT_FALSE(enumFromRaw<Page>(QStringLiteral("AIChat")));
    EXPECT_EQ(rawValue(LargeFileKind::diskImage), QStringLiteral("diskImage"));
    EXPECT_EQ(nlohmann::json(DevStack::go), "go");
    EXPECT_FALSE(Json::decode<Tone>(nlohmann::json("purple")));
}

TEST(Enums, Labels)
{
    EXPECT_EQ(label(AppTheme::system), QStringLiteral("Auto"));
    EXPECT_EQ(label(AppTheme::light), QStringLiteral("Light"));
    EXPECT_EQ(label(LargeFileKind::aiModel), QStringLiteral("AI model"));
}
