/*
 * Feeds KeyedListModel one list after another and counts the signals it sends, so that views are
 * told of the smallest change in whole ranges. Rows are matched by key, so a row can move or
 * change its values without being removed and inserted. Short lists are written as strings that
 * rows() parses and shown() prints back, which lets one comparison check the final content and
 * order.
 */
#include "Kit/KeyedListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gmock/gmock.h>

namespace {

using Rows = QList<KeyedListModel::Row>;

// The key is the first character only and the rest is the amount, so "x19" is key x with 19. The
// key is also stored as the first value, because the values follow the order of the role names
// given to the model.
Rows rows(const QString& spec)  // "a1 b2": key a with value 1, key b with value 2
{
    Rows list;
    for (const QString& word : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        list << KeyedListModel::Row{word.left(1), {word.left(1), word.mid(1).toInt()}};
    return list;
}

QString shown(const KeyedListModel& model)
{
    QStringList words;
    for (int row = 0; row < model.rowCount(); ++row)
        words << model.value(row, "key").toString() + model.value(row, "amount").toString();
    return words.join(QLatin1Char(' '));
}

}  // namespace

TEST(KeyedListModel, TellsViewsOnlyWhatChanged)
{
    // The counts are signals, not rows: going from nothing to "a1 b2" inserts two rows but counts
    // as one.
    struct Case {
        const char* from;
        const char* to;
        int inserted, removed, moved, updated;
    };
    const Case cases[] = {
        {"", "a1 b2", 1, 0, 0, 0},  // new neighbours arrive in one insertion
        {"a1 b2", "a1 b2", 0, 0, 0, 0},
        {"a1 b2", "a1 b3", 0, 0, 0, 1},
        {"a1 b2 c3", "a1 c3", 0, 1, 0, 0},
        {"a1 b2 c3", "c3 a1 b2", 0, 0, 1, 0},
        {"a1 b2", "b2 x9 a5", 1, 0, 1, 1},
        {"a1 b2 c3 d4", "x1 y2 b2 z3 d4", 2, 2, 0, 0},
        {"a1 b2", "", 0, 1, 0, 0},  // neighbours go in one removal
        {"a1", "a1 a2", 1, 0, 0, 0},  // a repeated key is a row of its own
        {"a1 a2", "a1", 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        KeyedListModel model({"key", "amount"});
        // The starting list is set before the spies exist, so they count only the second setRows.
        model.setRows(rows(QString::fromUtf8(c.from)));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy updated(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.setRows(rows(QString::fromUtf8(c.to)));
        EXPECT_EQ(shown(model), QString::fromUtf8(c.to));
        EXPECT_EQ(inserted.count(), c.inserted);
        EXPECT_EQ(removed.count(), c.removed);
        EXPECT_EQ(moved.count(), c.moved);
        EXPECT_EQ(updated.count(), c.updated);
        EXPECT_EQ(reset.count(), 0);
    }
}

TEST(KeyedListModel, AChangedRowNamesTheRolesThatChanged)
{
    KeyedListModel model({"key", "amount"});
    model.setRows(rows("a1"));
    QSignalSpy updated(&model, &QAbstractItemModel::dataChanged);
    model.setRows(rows("a7"));
    ASSERT_EQ(updated.count(), 1);
    // The third argument of dataChanged lists the roles. The key kept its value, so only the
    // second role, amount, is named.
    EXPECT_EQ(updated.first().at(2).value<QList<int>>(), QList<int>{Qt::UserRole + 1});
    EXPECT_EQ(model.roleNames().value(Qt::UserRole + 1), "amount");
    // An unknown role name and a row past the end both give an invalid value.
    EXPECT_FALSE(model.value(0, "nothing").isValid());
    EXPECT_FALSE(model.value(3, "key").isValid());
}

// A long list arrives, goes and is rearranged in a handful of signals, not one per row.
TEST(KeyedListModel, LongListsChangeInWholeRanges)
{
    const auto numbered = [](int count, bool reversed) {
        Rows list;
        for (int i = 0; i < count; ++i) {
            const int n = reversed ? count - 1 - i : i;
            list << KeyedListModel::Row{QString::number(n), {QString::number(n), n}};
        }
        return list;
    };
    KeyedListModel model({"key", "amount"});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    model.setRows(numbered(1500, false));
    EXPECT_EQ(inserted.count(), 1);
    model.setRows(numbered(1500, true));
    // A full reversal would need a move for almost every row, so the model is expected to reset
    // instead.
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.value(0, "amount").toInt(), 1499);

    Rows odd = numbered(1500, true);
    odd.removeIf([](const KeyedListModel::Row& row) { return row.values[1].toInt() % 2 == 0 || row.values[1].toInt() < 100; });
    model.setRows(odd);
    // The even values from 102 to 1498 number (1498 - 102) / 2 + 1 = 699, each between two odd
    // rows that stay.
    EXPECT_EQ(removed.count(), 699 + 1);  // each even row from 102 up alone, all from 100 down at once
    model.setRows({});
    // The spy keeps counting: 700 so far, and one more for the remaining rows, which go as a
    // single range.
    EXPECT_EQ(removed.count(), 701);
}

TEST(KeyedListModel, AnUpdatedRowTellsOnlyItsRoles)
{
    KeyedListModel model({"key", "amount"});
    model.setRows(rows("a1 b2 c3"));
    QSignalSpy updated(&model, &QAbstractItemModel::dataChanged);
    model.updateRow(1, {"b", {"b", 5}});
    // Row 2 gets the values it already has, so it must send nothing.
    model.updateRow(2, {"c", {"c", 3}});
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(updated.first().at(0).toModelIndex().row(), 1);
    EXPECT_EQ(shown(model), "a1 b5 c3");
}
