#include "Services/AI/ChunkedText.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

constexpr qsizetype kPiece = ChunkedText::pieceSize;

// Characters that say where they stand, so a piece copied to the wrong place shows.
QString numbered(qsizetype from, qsizetype length)
{
    QString text(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i)
        text[i] = QChar(char16_t(0x4e00 + (from + i) % 20000));
    return text;
}

}  // namespace

// However the text comes, it reads back whole, every piece but the last is full, and a piece
// once full stays where it is: no later append copies it.
TEST(ChunkedText, GrowsInPiecesWithoutMovingWhatItHolds)
{
    const std::vector<std::pair<const char*, std::vector<qsizetype>>> cases{
        {"single characters", std::vector<qsizetype>(3 * kPiece + 5, 1)},
        {"a piece less one", {kPiece - 1, kPiece - 1, kPiece - 1}},
        {"whole pieces", {kPiece, kPiece, kPiece}},
        {"one append of several pieces", {3 * kPiece + 7, 2}},
        {"deltas of 4 KB", std::vector<qsizetype>(200, 4096)},
    };
    for (const auto& [name, deltas] : cases) {
        SCOPED_TRACE(name);
        ChunkedText text;
        QString whole;
        QList<const QChar*> closed;
        for (const qsizetype delta : deltas) {
            const QString added = numbered(whole.size(), delta);
            text.append(added);
            whole += added;
            for (qsizetype i = 0; i < closed.size(); ++i)
                ASSERT_EQ(text.pieces()[i].constData(), closed[i]) << "piece " << i << " was copied";
            while (closed.size() < text.pieces().size() - 1)
                closed << text.pieces()[closed.size()].constData();
        }
        EXPECT_EQ(text.size(), whole.size());
        EXPECT_EQ(text.toString(), whole);
        EXPECT_TRUE(text.equals(whole));
        for (qsizetype i = 0; i + 1 < text.pieces().size(); ++i)
            EXPECT_EQ(text.pieces()[i].size(), kPiece) << i;
    }
}

TEST(ChunkedText, ReadsAnyRangeAcrossItsPieces)
{
    const QString whole = numbered(0, 4 * kPiece + 123);
    const ChunkedText text(whole);
    auto* random = QRandomGenerator::global();
    for (int round = 0; round < 200; ++round) {
        const qsizetype from = random->bounded(int(whole.size()));
        const qsizetype to = from + random->bounded(int(whole.size() - from) + 1);
        ASSERT_EQ(text.mid(from, to), whole.sliced(from, to - from)) << from << " " << to;
    }
    QString appended = QStringLiteral("head:");
    text.copyTo(appended, kPiece - 2, kPiece + 2);
    EXPECT_EQ(appended, "head:" + whole.sliced(kPiece - 2, 4));
    EXPECT_EQ(text.mid(whole.size() - 3, whole.size() + 10), whole.last(3));  // clamped at the end

    QString differs = whole;
    differs[kPiece] = QLatin1Char('x');
    EXPECT_FALSE(text.equals(differs));
    EXPECT_FALSE(text.equals(whole.chopped(1)));
    EXPECT_TRUE(ChunkedText().equals(QString()));
}

// A reader's copy shares every piece; the writer's next append copies its open piece only, and
// the reader still reads what it took.
TEST(ChunkedText, AReaderSharesThePiecesAndKeepsWhatItTook)
{
    ChunkedText writer(numbered(0, 2 * kPiece + 100));
    const ChunkedText reader = writer;
    writer.append(numbered(writer.size(), 50));
    ASSERT_EQ(writer.pieces().size(), 3);
    EXPECT_EQ(reader.pieces()[0].constData(), writer.pieces()[0].constData());
    EXPECT_EQ(reader.pieces()[1].constData(), writer.pieces()[1].constData());
    EXPECT_NE(reader.pieces()[2].constData(), writer.pieces()[2].constData());
    EXPECT_EQ(reader.size(), 2 * kPiece + 100);
    EXPECT_EQ(reader.toString(), numbered(0, 2 * kPiece + 100));
    EXPECT_EQ(writer.toString(), numbered(0, 2 * kPiece + 150));

    ChunkedText cleared = writer;
    cleared.clear();
    EXPECT_TRUE(cleared.isEmpty());
    EXPECT_EQ(writer.size(), 2 * kPiece + 150);
}
