/*
 * Checks that cutting Markdown text into pieces changes neither the blocks it parses to nor, while
 * the text still grows, where the cuts fall. One test compares two parses of texts whose blocks
 * span blank lines, one bounds the size of a piece on long input, and one feeds a text bit by bit
 * to two scanners whose cuts must equal those pieces() makes in the finished text.
 */
#include "Services/AI/MarkdownBlock.h"
#include "Services/AI/MarkdownChunks.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace Markdown;

namespace {

// Texts whose pieces must parse to exactly the blocks of the whole.
const QStringList kTexts{
    QStringLiteral("# Title\n\nOne paragraph\nwith a soft break.\n\nAnother.\n"),
    QStringLiteral("- loose\n\n- list\n\n  continued item\n\n1. one\n\n2. two\n\nafter\n"),
    QStringLiteral("```\ncode\n\nwith a blank\n\n```\n\ntext\n\n~~~~\n```\n\nstill code\n~~~~\n\ndone\n"),
    QStringLiteral("> quote\n\n> another quote\n\nplain\n\n    indented code\n\n    more code\n\nend\n"),
    QStringLiteral("<!--\n\nhidden\n\n-->\n\n<pre>\n\nkept\n\n</pre>\n\nafter\n"),
    QStringLiteral("| a | b |\n|---|---|\n| 1 | 2 |\n\n| c |\n|---|\n| 3 |\n\n***\n\nSetext\n===\n"),
    QStringLiteral("* item\n\n  ```\n  fenced in an item\n\n  ```\n\nnext\n"),
};

}  // namespace

TEST(MarkdownChunks, PiecesParseToTheBlocksOfTheWhole)
{
    for (const QString& text : kTexts) {
        SCOPED_TRACE(text.toStdString());
        // A text left in one piece would put no cut to the test in the comparison below.
        EXPECT_GT(pieces(text).size(), 1);
        EXPECT_EQ(parse(text), parsePiece(text));
    }
}

TEST(MarkdownChunks, NoPieceOutgrowsTheBound)
{
    const QString word = QStringLiteral("lorem ");
    const std::vector<std::pair<const char*, QString>> cases{
        {"one endless line", word.repeated(100'000)},
        {"one line without blanks", QString(300'000, QLatin1Char('x'))},
        {"a list of a thousand loose items", QStringLiteral("- item ").append(word.repeated(20)).append("\n\n").repeated(1000)},
        {"lines without a blank", word.repeated(30).append('\n').repeated(2000)},
        {"an open html comment", QStringLiteral("<!--\n\n").append(word.repeated(30).append("\n\n").repeated(2000))},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        qsizetype total = 0;
        for (const QStringView piece : pieces(text)) {
            EXPECT_LE(piece.size(), 8 * ChunkScanner::maxPiece + 256);
            total += piece.size();
        }
        // Sizes that add up to the text's rule out a bound that is met by dropping text.
        EXPECT_EQ(total, text.size());
    }
}

// However the text arrives, the scanner cuts it where it cuts the whole, so the pieces parsed
// while a reply streams are the pieces of the finished reply.
TEST(MarkdownChunks, AGrowingTextIsCutWhereTheWholeIs)
{
    QString text;
    for (const QString& each : kTexts)
        text += each + QStringLiteral("\n");
    text += QStringLiteral("tail ").repeated(10'000) + QStringLiteral("\n\nend");
    QList<qsizetype> whole;
    qsizetype at = 0;
    // The running sum turns sizes into end offsets: pieces of 5, 3 and 4 give 5, 8 and 12. The
    // last one is the end of the text, which the scanners do not report as a cut, so it is
    // removed.
    for (const QStringView piece : pieces(text))
        whole.append(at += piece.size());
    whole.removeLast();
    ASSERT_GT(whole.size(), 10);

    QRandomGenerator random(7);
    ChunkScanner scanner;
    ChunkScanner windowed;  // given only the text from where it reads next, as a streaming list keeps it
    QList<qsizetype> streamed;
    QList<qsizetype> fromWindows;
    for (qsizetype end = 0; end < text.size();) {
        // Each step adds 1 to 300 characters, since bounded(300) gives 0 to 299, so the loop
        // advances every time and ends exactly at the end of the text.
        end = std::min(text.size(), end + 1 + qsizetype(random.bounded(300)));
        streamed += scanner.scan(QStringView(text).first(end));
        // Read before the scan, which may move the position. The same offset starts the window and
        // is passed along with it, so the cuts come back as offsets in the whole text.
        const qsizetype from = windowed.position();
        fromWindows += windowed.scan(QStringView(text).first(end).sliced(from), from);
    }
    EXPECT_EQ(streamed, whole);
    EXPECT_EQ(fromWindows, whole);
}
