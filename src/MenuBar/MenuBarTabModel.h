#pragma once

#include "MenuBar/CleanupTab.h"
#include "Models/KeyedRows.h"

struct MenuBarTabRow {
    CleanupTab tab = CleanupTab::userJunk;
    qsizetype ticked = 0;  // listed items of the tab in the selection
    qsizetype listed = 0;
    bool active = false;
};

// The buttons of the panel's tab bar: the available tabs with their counters.
class MenuBarTabModel : public KeyedRows<MenuBarTabRow> {
    Q_OBJECT

public:
    enum Role { TabRole = Qt::UserRole, LabelRole, SymbolRole, CounterRole, ActiveRole };

    using KeyedRows::KeyedRows;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void show(const QList<MenuBarTabRow>& tabs) { setRows(tabs); }
    // Labels follow the UI language.
    void retranslate();

protected:
    QString keyOf(const MenuBarTabRow& row) const override { return rawValue(row.tab); }
    QList<int> changedRoles(const MenuBarTabRow& before, const MenuBarTabRow& after) const override;
};
