/*
 * Pairs each cleanup item with its tick and serves the pairs as list rows keyed by item id, so a
 * row can be matched with its earlier self and changedRoles can tell what differs.
 */
#pragma once

#include "Models/KeyedRows.h"
#include "MenuBar/MBCleanupItem.h"

#include <QSet>

struct MenuBarItemRow {
    MBCleanupItem item;
    bool selected = false;
};

// The rows of the panel's active tab, each with its tick.
class MenuBarItemModel : public KeyedRows<MenuBarItemRow> {
    Q_OBJECT

public:
    enum Role { IdRole = Qt::UserRole, LabelRole, SubtitleRole, BytesRole, SizeTextRole, SymbolRole, SelectedRole };

    using KeyedRows::KeyedRows;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The selection may also hold ids of other tabs or of items no longer listed.
    void show(const QList<MBCleanupItem>& items, const QSet<QString>& selection);

protected:
    QString keyOf(const MenuBarItemRow& row) const override { return row.item.id; }
    QList<int> changedRoles(const MenuBarItemRow& before, const MenuBarItemRow& after) const override;
};
