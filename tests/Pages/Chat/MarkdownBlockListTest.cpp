#include "Pages/Chat/MarkdownBlockList.h"
#include "Pages/Chat/MarkdownTableCells.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QVariant value(const QAbstractItemModel& model, int row, int role)
{
    return model.data(model.index(row, 0), role);
}

QString kind(const QAbstractItemModel& model, int row)
{
    return value(model, row, MarkdownBlockList::KindRole).toString();
}

MarkdownBlockList* children(const QAbstractItemModel& model, int row)
{
    return value(model, row, MarkdownBlockList::NestedRole).value<MarkdownBlockList*>();
}

// Sections of a heading, a list and a quote, and `more` (which may hold the section's number) after each.
QString sections(int count, const QString& more = {})
{
    QString text;
    for (int section = 0; section < count; ++section) {
        const QString number = QString::number(section);
        text += QStringLiteral("## Part %1\n\n- a **b**\n- c\n\n> quoted `x`\n\n").arg(number)
            + QString(more).replace(QStringLiteral("%1"), number);
    }
    return text;
}

}  // namespace

TEST(MarkdownBlockList, GivesEachBlockItsKind)
{
    MarkdownBlockList list;
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.setText(QStringLiteral("# Title\n\nSome *text*.\n\n> quoted\n\n```sh\nls\n```\n\n| a | b |\n|---|---|\n| 1 | 2 |\n\n---\n\n- one\n"));
    const QStringList kinds{"heading", "paragraph", "quote", "code", "table", "rule", "list"};
    ASSERT_EQ(list.rowCount(), kinds.size());
    for (int row = 0; row < kinds.size(); ++row)
        EXPECT_EQ(kind(list, row), kinds[row]) << row;
    EXPECT_EQ(value(list, 0, MarkdownBlockList::LevelRole).toInt(), 1);
    EXPECT_EQ(value(list, 3, MarkdownBlockList::LanguageRole).toString(), "sh");
    EXPECT_EQ(value(list, 4, MarkdownBlockList::ColumnsRole).toInt(), 2);
    const auto* cells = value(list, 4, MarkdownBlockList::CellsRole).value<MarkdownTableCells*>();
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells->rowCount(), 4);  // header and one row
    EXPECT_EQ(value(list, 1, MarkdownBlockList::BlocksRole).value<MarkdownBlockList*>(), &list);
}

TEST(MarkdownBlockList, NestsListsAndQuotesAsListsOfTheirOwn)
{
    MarkdownBlockList list;
    list.setText(QStringLiteral("3. first\n   - inner\n   - [x] done\n4. second\n"));
    ASSERT_EQ(list.rowCount(), 1);
    MarkdownBlockList* items = children(list, 0);
    ASSERT_TRUE(items);
    QAbstractItemModelTester tester(items, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(items->rowCount(), 2);
    EXPECT_EQ(kind(*items, 0), "item");
    EXPECT_EQ(value(*items, 0, MarkdownBlockList::MarkerRole).toString(), "3.");
    EXPECT_EQ(value(*items, 1, MarkdownBlockList::MarkerRole).toString(), "4.");

    MarkdownBlockList* first = children(*items, 0);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->rowCount(), 2);  // its paragraph and the inner list
    EXPECT_EQ(kind(*first, 1), "list");
    MarkdownBlockList* inner = children(*first, 1);
    ASSERT_TRUE(inner);
    EXPECT_EQ(value(*inner, 0, MarkdownBlockList::MarkerRole).toString(), "•");
    EXPECT_EQ(value(*inner, 1, MarkdownBlockList::MarkerRole).toString(), "☑");
}

TEST(MarkdownBlockList, AStreamingReplyOnlyChangesItsEnd)
{
    MarkdownBlockList list;
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.setStreaming(true);
    list.setText(QStringLiteral("First paragraph.\n\n**Bold"));
    ASSERT_EQ(list.rowCount(), 2);
    const QModelIndex first = list.index(0, 0);
    const QPersistentModelIndex kept(first);
    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);

    list.setText(QStringLiteral("First paragraph.\n\n**Bold text** and more\n\n# Title"));
    EXPECT_TRUE(kept.isValid());
    EXPECT_EQ(removed.count(), 0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().at(0).toModelIndex().row(), 1);
    ASSERT_EQ(inserted.count(), 1);  // the heading after it is new
    EXPECT_EQ(inserted.first().at(1).toInt(), 2);
}

// The open end of a reply that grows without changing its kind is the same row with new roles,
// so its view stays and a list or quote keeps its own lists and the items in them.
TEST(MarkdownBlockList, AGrowingOpenBlockChangesInPlace)
{
    struct Case {
        const char* before;
        const char* after;
        int role;
    };
    const Case cases[] = {
        {"Intro.\n\nA long par", "Intro.\n\nA long paragraph that **grows", MarkdownBlockList::SpansRole},
        {"Intro.\n\n```sh\nls\n", "Intro.\n\n```sh\nls\ncd /tmp\n", MarkdownBlockList::CodeRole},
        {"Intro.\n\n- one\n- tw", "Intro.\n\n- one\n- two and more\n- three", -1},
        {"Intro.\n\n> quo", "Intro.\n\n> quoted at length", -1},
    };
    for (const Case& c : cases) {
        MarkdownBlockList list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
        list.setStreaming(true);
        list.setText(QString::fromUtf8(c.before));
        ASSERT_EQ(list.rowCount(), 2) << c.before;
        MarkdownBlockList* nested = children(list, 1);
        const QModelIndex firstNested = nested ? nested->index(0, 0) : QModelIndex();
        const QPersistentModelIndex keptNested(firstNested);
        QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);

        list.setText(QString::fromUtf8(c.after));
        EXPECT_EQ(removed.count() + inserted.count(), 0) << c.after;
        EXPECT_EQ(children(list, 1), nested) << c.after;
        if (c.role >= 0) {
            ASSERT_EQ(changed.count(), 1) << c.after;
            EXPECT_EQ(changed.first().at(0).toModelIndex().row(), 1);
            EXPECT_TRUE(changed.first().at(2).value<QList<int>>().contains(c.role)) << c.after;
        } else {
            ASSERT_TRUE(nested);
            EXPECT_TRUE(keptNested.isValid()) << c.after;
        }
    }
}

// A reply streamed piece by piece ends with the rows of the whole text, and the rows of the
// pieces already closed are kept as they were (the same nested lists), not made again.
TEST(MarkdownBlockList, AStreamedReplyKeepsItsClosedPiecesAndEndsAsTheWhole)
{
    const QString text = sections(40, QStringLiteral("```\ncode %1\n\n```\n\n"));
    MarkdownBlockList whole;
    whole.setText(text);

    MarkdownBlockList list;
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.setStreaming(true);
    list.setText(text.first(200));
    ASSERT_GE(list.rowCount(), 3);
    MarkdownBlockList* firstList = children(list, 1);
    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    for (qsizetype end = 200; end < text.size(); end = std::min(text.size(), end + 37))
        list.setText(text.first(end));
    list.setText(text);
    EXPECT_EQ(children(list, 1), firstList);
    for (const QList<QVariant>& signal : removed)
        EXPECT_GE(signal.at(1).toInt(), 2);  // only rows of the open end went
    ASSERT_EQ(list.rowCount(), whole.rowCount());
    for (int row = 0; row < whole.rowCount(); ++row) {
        EXPECT_EQ(kind(list, row), kind(whole, row)) << row;
        EXPECT_EQ(value(list, row, MarkdownBlockList::CodeRole), value(whole, row, MarkdownBlockList::CodeRole)) << row;
    }
}

// The rows of a long finished text come from a worker; a newer text wins over a parse still
// running for an older one.
TEST(MarkdownBlockList, ALongTextIsParsedAsideAndTheLatestTextWins)
{
    const QString paragraphs = QStringLiteral("Some words of a paragraph.\n\n").repeated(4000);
    MarkdownBlockList list;
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.setText(paragraphs);
    list.setText(QStringLiteral("# Short"));
    ASSERT_EQ(list.rowCount(), 1);
    QTest::qWait(300);
    EXPECT_EQ(kind(list, 0), "heading");
    EXPECT_EQ(list.rowCount(), 1);

    list.setText(paragraphs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.rowCount() == 4000; }, 20000));
    EXPECT_EQ(kind(list, 3999), "paragraph");
    list.setText(QStringLiteral("# Short"));  // the rows that go are freed aside
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(kind(list, 0), "heading");
}

// A table's cells are a list of their own, the header's first, each with its place.
TEST(MarkdownBlockList, TableCellsAreAKeyedListWithTheirPlaces)
{
    MarkdownBlockList list;
    list.setText(QStringLiteral("| Folder | Size |\n|:--|--:|\n| Downloads | 38 GB |\n"));
    ASSERT_EQ(list.rowCount(), 1);
    auto* cells = value(list, 0, MarkdownBlockList::CellsRole).value<MarkdownTableCells*>();
    ASSERT_TRUE(cells);
    QAbstractItemModelTester tester(cells, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const struct {
        int row, column;
        const char* text;
        bool lastRow;
    } expected[] = {{0, 0, "Folder", false}, {0, 1, "Size", false}, {1, 0, "Downloads", true}, {1, 1, "38 GB", true}};
    ASSERT_EQ(cells->rowCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(value(*cells, i, MarkdownTableCells::RowRole).toInt(), expected[i].row) << i;
        EXPECT_EQ(value(*cells, i, MarkdownTableCells::ColumnRole).toInt(), expected[i].column) << i;
        EXPECT_EQ(value(*cells, i, MarkdownTableCells::LastRowRole).toBool(), expected[i].lastRow) << i;
        const auto spans = value(*cells, i, MarkdownTableCells::SpansRole).value<Markdown::Spans>();
        ASSERT_EQ(spans.size(), 1) << i;
        EXPECT_EQ(spans[0].text, QString::fromLatin1(expected[i].text)) << i;
    }
    EXPECT_EQ(cells->roleNames().value(MarkdownTableCells::SpansRole), "spans");
    EXPECT_EQ(value(*cells, 4, MarkdownTableCells::RowRole), QVariant());  // no such cell
}

// Text that comes faster than it parses joins the rows a bounded share per turn of the event loop,
// and catches up on its own once no more comes.
TEST(MarkdownBlockList, AStreamedBurstIsParsedOverSeveralTurns)
{
    const QString text = QStringLiteral("Some words of a paragraph.\n\n").repeated(20000);
    MarkdownBlockList list;
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.setStreaming(true);
    list.followText(text, 1);
    EXPECT_GT(list.rowCount(), 0);
    EXPECT_LT(list.rowCount(), 20000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.rowCount() == 20000; }, 20000));
    EXPECT_EQ(kind(list, 19999), "paragraph");
}

// A writer that says its text only grew is followed without comparing; a new revision is read as
// a new text.
TEST(MarkdownBlockList, FollowsAWritersRevisions)
{
    MarkdownBlockList list;
    list.setStreaming(true);
    list.followText(QStringLiteral("# One"), 1);
    list.followText(QStringLiteral("# One\n\nmore"), 1);
    ASSERT_EQ(list.rowCount(), 2);
    list.followText(QStringLiteral("# Two"), 2);
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.text(), "# Two");
}

// The list that shows a reply which just finished streaming gets the rows of the whole text, from
// the blocks the streaming list had parsed and the rest parsed aside.
TEST(MarkdownBlockList, AFinishedStreamEndsAsTheWholeInTheListThatShowsIt)
{
    const QString text = sections(3000);
    MarkdownBlockList whole;
    whole.setText(text);
    ASSERT_TRUE(QTest::qWaitFor([&] { return whole.rowCount() == 9000; }, 20000));

    MarkdownBlockList streaming;
    streaming.setStreaming(true);
    for (qsizetype end = 0; end < text.size(); end = std::min(text.size(), end + 20000))
        streaming.followText(text.first(end), 7);
    streaming.followText(text, 7);
    streaming.followText(QString(), 8);
    EXPECT_EQ(streaming.rowCount(), 0);

    MarkdownBlockList finished;
    QAbstractItemModelTester tester(&finished, QAbstractItemModelTester::FailureReportingMode::Fatal);
    finished.setText(text);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.rowCount() == whole.rowCount(); }, 20000));
    for (int row = 0; row < whole.rowCount(); row += 97) {
        EXPECT_EQ(kind(finished, row), kind(whole, row)) << row;
        EXPECT_EQ(value(finished, row, MarkdownBlockList::SpansRole), value(whole, row, MarkdownBlockList::SpansRole)) << row;
    }
    EXPECT_EQ(children(finished, 1)->rowCount(), 2);
}

// A writer's text in pieces, followed a few deltas at a time as the page does: the rows end as
// those of the whole, down to the last words, and the finished reply takes them over.
TEST(MarkdownBlockList, AReplyFollowedInPiecesEndsWholeDownToItsLastWords)
{
    const QString text = sections(1500, QStringLiteral("```sh\ncode %1\n```\n\nSome words %1, then more.\n\n"))
        + QStringLiteral("The last words.");
    MarkdownBlockList whole;
    whole.setText(text);
    ASSERT_TRUE(QTest::qWaitFor([&] { return whole.rowCount() == 1500 * 5 + 1; }, 20000));

    ChunkedText writer;
    MarkdownBlockList streaming;
    QAbstractItemModelTester tester(&streaming, QAbstractItemModelTester::FailureReportingMode::Fatal);
    streaming.setStreaming(true);
    for (qsizetype at = 0, delta = 0; at < text.size(); at += 4096, ++delta) {
        writer.append(QStringView(text).sliced(at, std::min<qsizetype>(4096, text.size() - at)));
        if (delta % 3 == 0)
            streaming.followText(writer, 1);
    }
    streaming.followText(writer, 1);
    EXPECT_EQ(streaming.length(), text.size());
    ASSERT_TRUE(QTest::qWaitFor([&] { return streaming.rowCount() == whole.rowCount(); }, 20000));
    for (int row = 0; row < whole.rowCount(); row += 7)
        EXPECT_EQ(value(streaming, row, MarkdownBlockList::SpansRole), value(whole, row, MarkdownBlockList::SpansRole)) << row;
    const int last = whole.rowCount() - 1;
    EXPECT_EQ(value(streaming, last, MarkdownBlockList::SpansRole), value(whole, last, MarkdownBlockList::SpansRole));
    EXPECT_EQ(streaming.text(), text);

    writer.clear();
    streaming.followText(writer, 2);
    EXPECT_EQ(streaming.rowCount(), 0);
    MarkdownBlockList finished;
    finished.setText(text);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.rowCount() == whole.rowCount(); }, 20000));
    EXPECT_EQ(value(finished, last, MarkdownBlockList::SpansRole), value(whole, last, MarkdownBlockList::SpansRole));
    EXPECT_EQ(kind(finished, last - 1), "paragraph");
}

TEST(MarkdownBlockList, CopiesCodeAsWritten)
{
    MarkdownBlockList list;
    list.setText(QStringLiteral("```\n\n  indented\n\n```\n"));
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(value(list, 0, MarkdownBlockList::CodeRole).toString(), "  indented");  // shown without the breaks
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    list.copyCode(0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "\n  indented\n\n");
    list.copyCode(5);  // no such row: the clipboard stays as it is
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "\n  indented\n\n");
}
