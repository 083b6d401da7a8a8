#include "Pages/Chat/MarkdownBlockList.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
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
    EXPECT_EQ(value(list, 4, MarkdownBlockList::CellsRole).toList().size(), 4);  // header and one row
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

    list.setText(QStringLiteral("First paragraph.\n\n**Bold text** and more"));
    EXPECT_TRUE(kept.isValid());
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.first().at(1).toInt(), 1);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.first().at(1).toInt(), 1);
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
