/*
 * Flattens a parsed table into one list of cells and serves each cell's fields by role. show()
 * builds the complete list and passes it to the base class, while keyOf() and changedRoles() say
 * which cell is which and what differs between two versions of it.
 */
#include "Pages/Chat/MarkdownTableCells.h"

#include "Pages/Chat/MarkdownBlockList.h"

QVariant MarkdownTableCells::data(const QModelIndex& index, int role) const
{
    const MarkdownTableCell* cell = rowAt(index);
    if (!cell)
        return {};
    switch (role) {
    case SpansRole: return QVariant::fromValue(cell->spans);
    case RowRole: return cell->row;
    case ColumnRole: return cell->column;
    case LastRowRole: return cell->lastRow;
    default: return {};
    }
}

QHash<int, QByteArray> MarkdownTableCells::roleNames() const
{
    return {{SpansRole, "spans"}, {RowRole, "row"}, {ColumnRole, "column"}, {LastRowRole, "lastRow"}};
}

void MarkdownTableCells::show(const Markdown::Table& table)
{
    // Body rows count from 1, so the number of rows is also the last row's number: 3 for three
    // rows, and 0, the header itself, for a table without a body.
    const int lastRow = int(table.rows.size());
    QList<MarkdownTableCell> cells;
    const auto addRow = [&](const QList<Markdown::Spans>& row, int at) {
        for (qsizetype column = 0; column < row.size(); ++column)
            cells << MarkdownTableCell{row[column], at, int(column), at == lastRow};
    };
    addRow(table.header, 0);
    for (qsizetype row = 0; row < table.rows.size(); ++row)
        addRow(table.rows[row], int(row) + 1);
    setRows(cells);
}

QString MarkdownTableCells::keyOf(const MarkdownTableCell& cell) const
{
    return QStringLiteral("%1:%2").arg(cell.row).arg(cell.column);
}

QList<int> MarkdownTableCells::changedRoles(const MarkdownTableCell& before, const MarkdownTableCell& after) const
{
    // Row and column need no comparison, since they form the key.
    QList<int> changed;
    if (before.spans != after.spans)
        changed << SpansRole;
    if (before.lastRow != after.lastRow)
        changed << LastRowRole;
    return changed;
}
