#include "Pages/Chat/MarkdownBlockBand.h"
#include "Pages/Chat/MarkdownBlockList.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr qreal kWidth = 600;

QString paragraphs(int count, int from = 0)
{
    QString text;
    for (int i = from; i < from + count; ++i)
        text += QStringLiteral("Paragraph %1, %2\n\n").arg(i).arg(QString(i % 7 * 40, QLatin1Char('w')));
    return text;
}

class Band : public ::testing::Test {
protected:
    Band()
    {
        band.setWidth(kWidth);
        band.setBlocks(&blocks);
    }

    // The band's later placements have run.
    static void settle() { QTest::qWait(80); }

    // The rows with views, as rows of the whole list.
    QList<int> shown() const
    {
        QList<int> rows;
        for (int i = 0; i < band.rowCount(); ++i)
            rows.append(band.data(band.index(i), MarkdownBlockBand::RowRole).toInt());
        return rows;
    }
    qreal shownTop(int row) const
    {
        const int at = int(shown().indexOf(row));
        return at < 0 ? -1 : band.data(band.index(at), MarkdownBlockBand::RowTopRole).toReal();
    }
    // Where a row lies with every row guessed, but for `measured`.
    qreal expectedTop(int row, const QHash<int, qreal>& measured = {}) const
    {
        qreal top = 0;
        for (int i = 0; i < row; ++i)
            top += measured.value(i, blocks.guessedHeight(i, kWidth));
        return top;
    }
    // The rows a band over [from, to) holds.
    QList<int> rowsOver(qreal from, qreal to, const QHash<int, qreal>& measured = {}) const
    {
        QList<int> rows;
        for (int i = 0; i < blocks.rowCount(); ++i) {
            const qreal top = expectedTop(i, measured);
            if (top + measured.value(i, blocks.guessedHeight(i, kWidth)) > from && top < to)
                rows.append(i);
        }
        return rows;
    }

    MarkdownBlockList blocks;
    MarkdownBlockBand band;
    QAbstractItemModelTester tester{&band, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

}  // namespace

// Rows are stacked by their guessed heights; only the rows over the band have views, and a band
// that moves keeps the views of the rows it still covers.
TEST_F(Band, OnlyTheRowsOverTheBandHaveViewsEachAtItsPlace)
{
    blocks.setText(paragraphs(1000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return blocks.rowCount() == 1000; }, 10000));  // parsed on a worker
    settle();
    EXPECT_TRUE(shown().isEmpty());  // no band yet
    EXPECT_DOUBLE_EQ(band.contentHeight(), expectedTop(1000));

    for (const qreal top : {5000.0, 5300.0, 40.0, 1e9}) {
        SCOPED_TRACE(top);
        band.setBand(top, top + 400, 200);
        settle();
        EXPECT_EQ(shown(), rowsOver(top - 200, top + 600));
        for (const int row : shown())
            EXPECT_DOUBLE_EQ(shownTop(row), expectedTop(row)) << row;
    }
    band.showAll();
    settle();
    EXPECT_EQ(shown().size(), 1000);
}

// A measured row moves the rows under it and the level's height. Only a row's first measure above
// the part on screen says how far it moved what is on screen; one laid out again does not.
TEST_F(Band, AMeasuredRowMovesTheRowsUnderItAndSaysSoWhenAboveTheScreen)
{
    blocks.setText(paragraphs(200));
    band.setBand(2000, 2400, 400);
    settle();
    const QList<int> rows = shown();
    ASSERT_GE(rows.size(), 4);
    QSignalSpy shifted(&band, &MarkdownBlockBand::shifted);
    QHash<int, qreal> measured;

    const int onScreen = rowsOver(2000, 2400).first() + 1;
    measured[onScreen] = 97;
    band.measure(onScreen, 97);
    settle();
    EXPECT_EQ(shifted.count(), 0);
    EXPECT_DOUBLE_EQ(band.contentHeight(), expectedTop(200, measured));
    for (const int row : shown())
        EXPECT_DOUBLE_EQ(shownTop(row), expectedTop(row, measured)) << row;

    const int above = rows.first();
    ASSERT_LE(expectedTop(above + 1, measured), 2000);
    const qreal delta = 300 - blocks.guessedHeight(above, kWidth);
    measured[above] = 300;
    band.measure(above, 300);
    ASSERT_EQ(shifted.count(), 1);
    EXPECT_DOUBLE_EQ(shifted.first().first().toReal(), delta);
    band.measure(above, 310);  // laid out again
    measured[above] = 310;
    EXPECT_EQ(shifted.count(), 1);
    settle();
    for (const int row : shown())
        EXPECT_DOUBLE_EQ(shownTop(row), expectedTop(row, measured)) << row;
}

// A streaming reply: rows come at its end and its open end changes kind; a band at the end
// follows, and every row shown is a row of the list at its place.
TEST_F(Band, AStreamingReplysRowsComeAndGoAtItsEnd)
{
    blocks.setStreaming(true);
    QString text;
    for (int piece = 0; piece < 40; ++piece) {
        text += paragraphs(20, piece * 20) + (piece % 3 == 0 ? QStringLiteral("```sh\nls") : QString());
        blocks.followText(text, 1);
        QCoreApplication::processEvents();
        const qreal end = band.contentHeight();
        band.setBand(end - 400, end, 200);
        if (piece % 3 == 0)
            text += QStringLiteral("\n```\n\n");
    }
    blocks.followText(text, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return blocks.rowCount() == 800 + 14; }, 5000)) << blocks.rowCount();
    const qreal end = band.contentHeight();
    band.setBand(end - 400, end, 200);
    settle();
    EXPECT_EQ(shown(), rowsOver(end - 600, end + 200));
    EXPECT_TRUE(shown().contains(blocks.rowCount() - 1));
    for (const int row : shown())
        EXPECT_DOUBLE_EQ(shownTop(row), expectedTop(row)) << row;
}

// The guesses: longer text is taller, a narrower level is taller, and every kind of block has
// some height.
TEST(BlockHeightGuesses, GrowWithTheTextAndAsTheWidthNarrows)
{
    MarkdownBlockList blocks;
    blocks.setText(QStringLiteral("# Title\n\nshort\n\n") + QString(2000, QLatin1Char('x')) +
                   QStringLiteral("\n\n- a\n- b\n\n> quoted\n\n```\none\ntwo\n```\n\n| a | b |\n|---|---|\n| 1 | 2 |\n\n---\n"));
    ASSERT_EQ(blocks.rowCount(), 8);
    for (int row = 0; row < blocks.rowCount(); ++row)
        EXPECT_GT(blocks.guessedHeight(row, kWidth), 0) << row;
    EXPECT_GT(blocks.guessedHeight(2, kWidth), 5 * blocks.guessedHeight(1, kWidth));
    EXPECT_GT(blocks.guessedHeight(2, kWidth / 2), 1.5 * blocks.guessedHeight(2, kWidth));
}
