/*
 * Turns tab rows into the texts and flags that the tab bar shows. Labels and counters are
 * formatted on each read and not stored, so a language change needs just a signal to make views
 * read them again.
 */
#include "MenuBar/MenuBarTabModel.h"

#include "Models/L10n.h"

QVariant MenuBarTabModel::data(const QModelIndex& index, int role) const
{
    const MenuBarTabRow* row = rowAt(index);
    if (!row)
        return {};
    switch (role) {
    case TabRole: return rawValue(row->tab);
    case LabelRole: return CleanupTabs::label(row->tab);
    case SymbolRole: return CleanupTabs::symbol(row->tab);
    case CounterRole: return L10n::format("%lld/%lld", qint64(row->ticked), qint64(row->listed));
    case ActiveRole: return row->active;
    default: return {};
    }
}

QHash<int, QByteArray> MenuBarTabModel::roleNames() const
{
    return {{TabRole, "tab"}, {LabelRole, "label"}, {SymbolRole, "symbol"}, {CounterRole, "counter"},
            {ActiveRole, "active"}};
}

void MenuBarTabModel::retranslate()
{
    // With no rows the last index would be -1, which is not a valid row.
    if (!rows().isEmpty())
        Q_EMIT dataChanged(index(0), index(int(rows().size()) - 1), {LabelRole, CounterRole});
}

// The tab itself is not compared, because it is the row's key.
QList<int> MenuBarTabModel::changedRoles(const MenuBarTabRow& before, const MenuBarTabRow& after) const
{
    QList<int> roles;
    if (before.ticked != after.ticked || before.listed != after.listed)
        roles << CounterRole;
    if (before.active != after.active)
        roles << ActiveRole;
    return roles;
}
