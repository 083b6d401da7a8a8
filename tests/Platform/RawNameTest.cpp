/*
 * Checks the two-way mapping between file names as bytes and as QString. Valid UTF-8 is decoded as
 * usual, and each byte outside a valid sequence becomes one lone low surrogate, 0xDC00 plus the
 * byte. Valid UTF-8 never decodes to such a surrogate, so toBytes can tell the two apart and give
 * back the exact name.
 */
#include "Platform/RawName.h"

#include <QSet>
#include <gtest/gtest.h>
#include <random>
#include <string>

TEST(RawName, ValidUtf8ReadsAsUtf8AndAnyOtherByteAsItself)
{
    // In "\xc3(x" only the cut-off lead byte is escaped, to 0xDCC3, and "(" stays itself. The
    // literal for "Grüße" is split before its "e" because a hex escape would take that letter as
    // one more digit.
    const struct {
        std::string bytes;
        QString text;
    } cases[] = {
        {"plain.txt", QStringLiteral("plain.txt")},
        {"Gr\xc3\xbc\xc3\x9f" "e", QStringLiteral("Grüße")},
        {"\xf0\x9f\x93\x81", QString::fromUtf8("\xf0\x9f\x93\x81")},
        {"cut\xff", QStringLiteral("cut") + QChar(0xDCFF)},
        {"cut\xc3", QStringLiteral("cut") + QChar(0xDCC3)},
        {"\xc3(x", QChar(0xDCC3) + QStringLiteral("(x")},
        {"\xc0\xaf", QString(QChar(0xDCC0)) + QChar(0xDCAF)},                     // an overlong "/"
        {"\xed\xa0\x80", QString(QChar(0xDCED)) + QChar(0xDCA0) + QChar(0xDC80)},  // a surrogate written as UTF-8
        {"\xf4\x90\x80\x80", QString(QChar(0xDCF4)) + QChar(0xDC90) + QChar(0xDC80) + QChar(0xDC80)},  // past U+10FFFF
        {"", QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RawName::toText(c.bytes), c.text) << c.bytes;
        EXPECT_EQ(RawName::toBytes(RawName::toText(c.bytes)), QByteArray::fromStdString(c.bytes)) << c.bytes;
    }
}

TEST(RawName, NamesThatDifferInOneByteStayApart)
{
    QSet<QString> texts;
    // The last name is valid UTF-8 for U+FFFD. A decoder that put this replacement character for
    // bad bytes would turn all four names into one text.
    for (const char* name : {"cut\xff", "cut\xfe", "cut\xc3", "cut\xef\xbf\xbd"})
        texts << RawName::toText(name);
    EXPECT_EQ(texts.size(), 4);
}

// Names on disk are any bytes but "/" and NUL: seeded random names, mostly near valid UTF-8.
TEST(RawName, AnyBytesComeBackExactly)
{
    // The fixed seed gives the same names on each run, so a failure can be repeated.
    std::mt19937 random(20261219);
    const std::string samples[] = {"Grüße", "日本語", "📁 folder", "plain"};
    for (int round = 0; round < 20'000; ++round) {
        std::string bytes = samples[random() % std::size(samples)];
        // Overwrites none to three bytes with values from 1 to 255, so NUL never gets in.
        for (int flips = int(random() % 4); flips > 0 && !bytes.empty(); --flips)
            bytes[random() % bytes.size()] = char(1 + random() % 255);
        // About a third of the names are cut at a random length from 0 to the full size, often in
        // the middle of a character.
        if (random() % 3 == 0)
            bytes.resize(random() % (bytes.size() + 1));
        const QString text = RawName::toText(bytes);
        // An escaped byte takes one UTF-16 unit, and a four-byte character takes two, so the text
        // is never longer than the bytes.
        ASSERT_LE(text.size(), qsizetype(bytes.size())) << bytes;
        ASSERT_EQ(RawName::toBytes(text), QByteArray::fromStdString(bytes)) << bytes;
    }
}
