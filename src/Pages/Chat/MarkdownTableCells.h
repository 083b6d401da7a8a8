#pragma once

#include "Models/KeyedRows.h"
#include "Services/AI/MarkdownBlock.h"

#include <QtQml/qqmlregistration.h>

struct MarkdownTableCell {
    Markdown::Spans spans;
    int row = 0;  // the header is row 0
    int column = 0;
    bool lastRow = false;
};

// The cells of one table, the header's first, row by row; a cell is keyed by its place.
class MarkdownTableCells : public KeyedRows<MarkdownTableCell> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A table's cells come from its block list.")

public:
    enum Role { SpansRole = Qt::UserRole, RowRole, ColumnRole, LastRowRole };

    using KeyedRows::KeyedRows;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void show(const Markdown::Table& table);

protected:
    QString keyOf(const MarkdownTableCell& cell) const override;
    QList<int> changedRoles(const MarkdownTableCell& before, const MarkdownTableCell& after) const override;
};
