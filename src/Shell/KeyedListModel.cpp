/*
 * Turns each new list into row-level model changes. setRows drops the rows whose keys are gone,
 * then walks the new list in order: place brings each row to its position, and update announces
 * the roles that differ. Roles are numbered from Qt::UserRole by their position in m_roles, with
 * the shared role right after them; data, roleNames and update all depend on that numbering.
 */
#include "Shell/KeyedListModel.h"

#include <QSet>

KeyedListModel::KeyedListModel(QList<QByteArray> roles, Shared shared, QObject* parent)
    : QAbstractListModel(parent), m_roles(std::move(roles)), m_shared(std::move(shared))
{
}

int KeyedListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant KeyedListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const qsizetype column = role - Qt::UserRole;
    // With three roles the shared object answers to Qt::UserRole + 3.
    if (column == m_roles.size() && m_shared.object)
        return QVariant::fromValue(m_shared.object);
    const QVariantList& values = m_rows[index.row()].values;
    return column >= 0 && column < values.size() ? values[column] : QVariant();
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
    if (row < 0 || row >= m_rows.size() || column < 0)
        return {};
    return m_rows[row].values.value(column);
}

void KeyedListModel::setRows(const QList<Row>& rows)
{
    QSet<QString> keys;
    for (const Row& row : rows)
        keys.insert(row.key);
    // Backwards, so a removal does not shift the rows still to be visited.
    for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
        if (keys.contains(m_rows[i].key))
            continue;
        beginRemoveRows({}, int(i), int(i));
        m_rows.removeAt(i);
        endRemoveRows();
    }
    // After step i, rows 0 to i match the new list. From A B C to C A D: B is already gone, C
    // moves from 1 to 0, A is then found at 1, and D is inserted at 2.
    for (qsizetype i = 0; i < rows.size(); ++i)
        place(i, rows[i]);
    if (m_rows.size() > rows.size()) {  // repeated keys leave spare rows behind
        beginRemoveRows({}, int(rows.size()), int(m_rows.size() - 1));
        m_rows.resize(rows.size());
        endRemoveRows();
    }
}

// Brings the row with `row`'s key to `at`: it is there already, further down, or new.
void KeyedListModel::place(qsizetype at, const Row& row)
{
    qsizetype found = -1;
    // Rows before `at` are already placed and must not be taken again, so a repeated key gets a
    // row of its own.
    for (qsizetype j = at; j < m_rows.size() && found < 0; ++j)
        if (m_rows[j].key == row.key)
            found = j;
    if (found < 0) {
        beginInsertRows({}, int(at), int(at));
        m_rows.insert(at, row);
        endInsertRows();
        return;
    }
    if (found != at) {
        // Rows only ever move up here, so the destination Qt expects is simply the final index; a
        // move down would need one more.
        beginMoveRows({}, int(found), int(found), {}, int(at));
        m_rows.move(found, at);
        endMoveRows();
    }
    update(at, row);
}

void KeyedListModel::update(qsizetype at, const Row& row)
{
    QList<int> changed;
    // Runs to the longer of the two lists; a missing value reads as invalid, so added and dropped
    // values show up as changes.
    for (qsizetype c = 0; c < std::max(row.values.size(), m_rows[at].values.size()); ++c)
        if (row.values.value(c) != m_rows[at].values.value(c))
            changed << Qt::UserRole + int(c);
    if (changed.isEmpty())
        return;
    m_rows[at] = row;
    const QModelIndex index = this->index(int(at));
    Q_EMIT dataChanged(index, index, changed);
}
