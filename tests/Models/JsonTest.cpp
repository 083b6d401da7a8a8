/*
 * Pins the one JSON form each kind of value has, and checks that near misses do not decode.
 * Failure shows in two ways: decode, parse and dump come back empty, while member and
 * optionalMember throw, so the last test wraps those two in lambdas that turn the exception into
 * an empty optional.
 */
#include "Support/QtPrinters.h"
#include "Models/Json.h"
#include "Models/TkIcon.h"

#include <QTimeZone>
#include <gtest/gtest.h>

TEST(Json, DatesAreUtcWholeSecondsAndStrict)
{
    // In UTC this moment is 08:30:00.750, and the expected text ends in :00, so the fraction is
    // cut off rather than rounded up to :01.
    const QDateTime moment(QDate(2025, 3, 1), QTime(9, 30, 0, 750), QTimeZone(3600));
    EXPECT_EQ(nlohmann::json(moment), "2025-03-01T08:30:00Z");

    const auto back = Json::decode<QDateTime>(nlohmann::json("2025-03-01T08:30:00Z"));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, QDateTime(QDate(2025, 3, 1), QTime(8, 30), QTimeZone::utc()));

    // Each text breaks a single rule: no zone, a fraction, a space for the T, an offset instead of
    // Z, a day February lacks, no text, a trailing newline.
    for (const char* bad : {"2025-03-01T08:30:00", "2025-03-01T08:30:00.5Z", "2025-03-01 08:30:00Z",
                            "2025-03-01T08:30:00+01:00", "2025-02-30T08:30:00Z", "", "2025-03-01T08:30:00Z\n"})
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

TEST(Json, ParseBoundsTheNesting)
{
    // A depth of 2 gives "[[]]", so the first two calls below stand exactly on the bound and one
    // level past it.
    const auto nested = [](int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); };
    EXPECT_TRUE(Json::parse(nested(Json::maxDepth)));
    EXPECT_FALSE(Json::parse(nested(Json::maxDepth + 1)));
    EXPECT_FALSE(Json::parse("{\"a\": " + nested(5000) + "}"));
    // Brackets inside a text, escaped quotes included, are no nesting.
    EXPECT_TRUE(Json::parse("[\"" + QByteArray(5000, '[') + "\\\"{\"]"));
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

TEST(Json, IntegerMembersAreStrict)
{
    const auto read = [](nlohmann::json value) -> std::optional<qint64> {
        try {
            return Json::member<qint64>(nlohmann::json{{"n", value}}, "n");
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    // The outer optional tells whether the call threw, the inner one whether the member had a
    // value. An absent or null member is thus a success with an empty inner optional.
    const auto readOptional = [](nlohmann::json object) -> std::optional<std::optional<qint64>> {
        try {
            return Json::optionalMember<qint64>(object, "n");
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    EXPECT_EQ(read(-3), -3);
    EXPECT_EQ(read(std::numeric_limits<qint64>::max()), std::numeric_limits<qint64>::max());
    // 2.0 is refused although it is whole, because it is held as a floating-point number; 1 << 63
    // is one more than the largest qint64.
    for (const nlohmann::json& bad : {nlohmann::json(1.5), nlohmann::json(2.0), nlohmann::json(true), nlohmann::json("4"),
                                      nlohmann::json(std::uint64_t(1) << 63), nlohmann::json(nullptr)})
        EXPECT_FALSE(read(bad)) << bad.dump();

    using Read = std::optional<std::optional<qint64>>;
    EXPECT_EQ(readOptional(nlohmann::json::object()), Read(std::optional<qint64>()));  // absent: empty
    EXPECT_EQ(readOptional(nlohmann::json{{"n", nullptr}}), Read(std::optional<qint64>()));
    EXPECT_EQ(readOptional(nlohmann::json{{"n", 8}}), Read(8));
    EXPECT_EQ(readOptional(nlohmann::json{{"n", 1.5}}), Read());  // present but mistyped: fails
}
