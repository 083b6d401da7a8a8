/*
 * Checks strings that are slices of one shared UTF-16 block: they point into it, end in a null,
 * detach when written to and keep it alive after the block's own string is dropped. The last test
 * compares the name writer with RawName's decoding on valid and broken UTF-8.
 */
#include "Services/SharedText.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// "ab\0cde\0" with a part for each word, as the folder walk lays out its children's paths.
struct TwoParts {
    // The length of 7 is given because the text holds a null at index 2, where a search for the
    // end would stop.
    QString block = QStringView(u"ab\0cde\0", 7).toString();
    QString first = SharedText::part(block, 0, 2);
    QString second = SharedText::part(block, 3, 3);
};

}  // namespace

TEST(SharedText, PartsShareTheBufferAndEndInANull)
{
    TwoParts parts;
    EXPECT_EQ(parts.first, QStringLiteral("ab"));
    EXPECT_EQ(parts.second, QStringLiteral("cde"));
    // constData() does not detach, so equal pointers prove that nothing was copied.
    EXPECT_EQ(parts.first.constData(), parts.block.constData());
    EXPECT_EQ(parts.second.constData(), parts.block.constData() + 3);
    EXPECT_EQ(parts.first.utf16()[2], u'\0');
    EXPECT_EQ(parts.second.utf16()[3], u'\0');
    const QString path = QStringLiteral("/home/ann/notes.txt");
    EXPECT_EQ(SharedText::tail(path, 10), QStringLiteral("notes.txt"));
}

TEST(SharedText, WritingToAPartLeavesTheOthersAlone)
{
    TwoParts parts;
    parts.first.append(QStringLiteral("XYZ"));
    EXPECT_EQ(parts.first, QStringLiteral("abXYZ"));
    EXPECT_EQ(parts.second, QStringLiteral("cde"));
    // Indexing a non-const QString detaches it first, so the block still reads "cde" below.
    parts.second[0] = u'C';
    EXPECT_EQ(parts.second, QStringLiteral("Cde"));
    EXPECT_EQ(parts.block.left(6), QStringView(u"ab\0cde", 6));
}

TEST(SharedText, APartOutlivesTheBlockItCameFrom)
{
    TwoParts parts;
    parts.block = QString();
    parts.second = QString();
    parts.first.append(QStringLiteral("-and-more"));  // the last owner may grow in place
    EXPECT_EQ(parts.first, QStringLiteral("ab-and-more"));
    EXPECT_EQ(parts.first.utf16()[parts.first.size()], u'\0');
}

TEST(SharedText, WritesNamesAsRawNameReadsThem)
{
    // The folder emoji needs a surrogate pair; the last three names hold a stray byte, a sequence
    // cut off at the end and one broken by "(".
    for (const std::string& utf8 : {std::string("plain.txt"), std::string("Gr\xc3\xbc\xc3\x9f" "e"),
                                    std::string("\xe6\x97\xa5\xe6\x9c\xac"), std::string("\xf0\x9f\x93\x81"),
                                    std::string("bad\xff"), std::string("cut\xc3"), std::string("\xc3(x")}) {
        char16_t out[32] = {};
        const char16_t* end = SharedText::writeName(out, utf8);
        ASSERT_LE(end - out, SharedText::utf16Bound(utf8)) << utf8;
        EXPECT_EQ(QString(reinterpret_cast<const QChar*>(out), end - out), RawName::toText(utf8)) << utf8;
    }
}
