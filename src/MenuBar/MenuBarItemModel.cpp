/*
 * Serves the panel's cleanup rows to QML by named roles. show pairs each item with whether its id
 * is in the selection and hands over the whole list, and changedRoles tells which roles differ
 * between two versions of a row.
 */
#include "MenuBar/MenuBarItemModel.h"

#include "Formatters/Formatters.h"

QVariant MenuBarItemModel::data(const QModelIndex& index, int role) const
{
    const MenuBarItemRow* row = rowAt(index);
    // An index without a row yields an empty value.
    if (!row)
        return {};
    const MBCleanupItem& item = row->item;
    switch (role) {
    case IdRole: return item.id;
    case LabelRole: return item.label;
    case SubtitleRole: return item.subtitle;
    // Passed as a double, QML's number type, which is exact for whole numbers up to 2^53.
    case BytesRole: return double(item.bytes);
    case SizeTextRole: return Formatters::bytes(item.bytes, 1);
    case SymbolRole: return rawValue(item.icon);
    case SelectedRole: return row->selected;
    default: return {};
    }
}

QHash<int, QByteArray> MenuBarItemModel::roleNames() const
{
    return {{IdRole, "itemId"},       {LabelRole, "label"}, {SubtitleRole, "subtitle"},
            {BytesRole, "bytes"},     {SizeTextRole, "sizeText"}, {SymbolRole, "symbol"},
            {SelectedRole, "selected"}};
}

// Rows keep the order of the items, and selected ids that match no item have no effect.
void MenuBarItemModel::show(const QList<MBCleanupItem>& items, const QSet<QString>& selection)
{
    QList<MenuBarItemRow> rows;
    rows.reserve(items.size());
    for (const MBCleanupItem& item : items)
        rows << MenuBarItemRow{item, selection.contains(item.id)};
    setRows(rows);
}

// The id is not compared, so a change of id alone reports no role. A new role in data needs a test
// here too.
QList<int> MenuBarItemModel::changedRoles(const MenuBarItemRow& before, const MenuBarItemRow& after) const
{
    QList<int> roles;
    if (before.item.label != after.item.label)
        roles << LabelRole;
    if (before.item.subtitle != after.item.subtitle)
        roles << SubtitleRole;
    // The size text is made from the bytes, so both roles change together.
    if (before.item.bytes != after.item.bytes)
        roles << BytesRole << SizeTextRole;
    if (before.item.icon != after.item.icon)
        roles << SymbolRole;
    if (before.selected != after.selected)
        roles << SelectedRole;
    return roles;
}
