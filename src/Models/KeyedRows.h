#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>

// A list model whose rows carry a key. A new list is laid over the old one so a view hears only
// what happened — rows removed, inserted or moved, or roles of a row changed — and keeps its
// delegates for the rows that stayed. A key given twice keeps its first row.
template <typename Row>
class KeyedRows : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    const QList<Row>& rows() const { return m_rows; }

protected:
    virtual QString keyOf(const Row& row) const = 0;
    // The roles whose values differ between two rows of the same key.
    virtual QList<int> changedRoles(const Row& before, const Row& after) const = 0;

    const Row* rowAt(const QModelIndex& index) const
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return nullptr;
        return &m_rows[index.row()];
    }

    void setRows(const QList<Row>& next)
    {
        QSet<QString> keys;
        for (const Row& row : next)
            keys.insert(keyOf(row));
        for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
            if (keys.contains(keyOf(m_rows[i])))
                continue;
            beginRemoveRows({}, int(i), int(i));
            m_rows.removeAt(i);
            endRemoveRows();
        }
        for (qsizetype i = 0; i < next.size(); ++i)
            place(i, next[i]);
        if (m_rows.size() > next.size()) {  // repeated keys leave spare rows behind
            beginRemoveRows({}, int(next.size()), int(m_rows.size() - 1));
            m_rows.resize(next.size());
            endRemoveRows();
        }
    }

private:
    // Brings the row with `row`'s key to `at`: it is there already, further down, or new.
    void place(qsizetype at, const Row& row)
    {
        const QString key = keyOf(row);
        qsizetype found = -1;
        for (qsizetype j = at; j < m_rows.size() && found < 0; ++j)
            if (keyOf(m_rows[j]) == key)
                found = j;
        if (found < 0) {
            beginInsertRows({}, int(at), int(at));
            m_rows.insert(at, row);
            endInsertRows();
            return;
        }
        if (found != at) {
            beginMoveRows({}, int(found), int(found), {}, int(at));
            m_rows.move(found, at);
            endMoveRows();
        }
        const QList<int> roles = changedRoles(m_rows[at], row);
        m_rows[at] = row;
        if (!roles.isEmpty())
            Q_EMIT this->dataChanged(this->index(int(at)), this->index(int(at)), roles);
    }

    QList<Row> m_rows;
};
