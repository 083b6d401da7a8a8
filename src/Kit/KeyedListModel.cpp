/*
 * Answers a view's queries from rows that store their values by column, where column c is served
 * as role Qt::UserRole + c. A shared object, if there is one, takes the number just past the last
 * named role.
 */
#include "Kit/KeyedListModel.h"

KeyedListModel::KeyedListModel(QList<QByteArray> roles, Shared shared, QObject* parent)
    : KeyedRows(parent), m_roles(std::move(roles)), m_shared(std::move(shared))
{
}

QVariant KeyedListModel::data(const QModelIndex& index, int role) const
{
    const Row* row = rowAt(index);
    if (!row)
        return {};
    const qsizetype column = role - Qt::UserRole;
    // Tested before the row's values, so a surplus value in a row cannot shadow the shared object.
    if (column == m_roles.size() && m_shared.object)
        return QVariant::fromValue(m_shared.object);
    return column >= 0 && column < row->values.size() ? row->values[column] : QVariant();
}

QHash<int, QByteArray> KeyedListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (qsizetype i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + int(i), m_roles[i]);
    if (m_shared.object)
        names.insert(Qt::UserRole + int(m_roles.size()), m_shared.role);
    return names;
}

QVariant KeyedListModel::value(int row, const QByteArray& role) const
{
    const qsizetype column = m_roles.indexOf(role);
    if (row < 0 || row >= rows().size() || column < 0)
        return {};
    return rows()[row].values.value(column);
}

QList<int> KeyedListModel::changedRoles(const Row& before, const Row& after) const
{
    QList<int> changed;
    // Runs to the longer row's end; value(c) is invalid past the shorter one, so a valid value
    // that only one row has counts as changed.
    for (qsizetype c = 0; c < std::max(before.values.size(), after.values.size()); ++c)
        if (before.values.value(c) != after.values.value(c))
            changed << Qt::UserRole + int(c);
    return changed;
}
