#include "Support/QtPrinters.h"
#include "Models/Json.h"
#include "Models/TkIcon.h"

#include <QTimeZone>
#include <gtest/gtest.h>

TEST(Json, DatesAreUtcWholeSecondsAndStrict)
{
    const QDateTime moment(QDate(2025, 3, 1), QTime(9, 30, 0, 750), QTimeZone(3600));
    EXPECT_EQ(nlohmann::json(moment), "2025-03-01T08:30:00Z");

    const auto back = Json::decode<QDateTime>(nlohmann::json("2025-03-01T08:30:00Z"));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, QDateTime(QDate(2025, 3, 1), QTime(8, 30), QTimeZone::utc()));

    for (const char* bad : {"2025-03-01T08:30:00", "2025-03-01T08:30:00.5Z", "2025-03-01 08:30:00Z",
                            "2025-03-01T08:30:00+01:00", "2025-02-30T08:30:00Z", ""})
        EXPECT_FALSE(Json::decode<QDateTime>(nlohmann::json(bad))) << bad;
    EXPECT_FALSE(Json::decode<QDateTime>(nlohmann::json(5)));
}

TEST(Json, UrlsAreAbsoluteText)
{
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/home/ann/a b%c.txt"));
    const nlohmann::json coded = file;
    EXPECT_EQ(coded, "file:///home/ann/a%20b%25c.txt");
    EXPECT_EQ(Json::decode<QUrl>(coded), file);
    EXPECT_FALSE(Json::decode<QUrl>(nlohmann::json("relative/path")));
    EXPECT_FALSE(Json::decode<QUrl>(nlohmann::json(1)));
}

TEST(Json, DumpRefusesInvalidUtf8)
{
    EXPECT_EQ(Json::dump(nlohmann::json{{"a", 1}}), std::string(R"({"a":1})"));
    EXPECT_FALSE(Json::dump(nlohmann::json(std::string("\xff\xfe"))));
    EXPECT_FALSE(Json::parse("{broken"));
}

TEST(Json, EnumerationsCodeByRawValue)
{
    EXPECT_EQ(nlohmann::json(TkIcon::code), "chevron.left.forwardslash.chevron.right");
    EXPECT_EQ(Json::decode<TkIcon>(nlohmann::json("staroflife.fill")), TkIcon::staroflifeFill);
    EXPECT_FALSE(Json::decode<TkIcon>(nlohmann::json("Trash")));
    EXPECT_EQ(allCases<TkIcon>().size(), 37u);
    EXPECT_EQ(allCases<TkIcon>().front(), TkIcon::appWindow);
    EXPECT_EQ(allCases<TkIcon>().back(), TkIcon::zap);
}
