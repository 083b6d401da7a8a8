#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <algorithm>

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

    // New rows arrive in one insertion per run, so a first list of any length is one insertion; a
    // long list whose order changed is reset instead of moved row by row.
    void setRows(const QList<Row>& next)
    {
        if (m_rows.isEmpty()) {  // nothing to lay over: the list is taken as it is
            if (!next.isEmpty()) {
                beginInsertRows({}, 0, int(next.size() - 1));
                m_rows = next;
                endInsertRows();
            }
            return;
        }
        removeMissing(next);
        QHash<QString, qsizetype> waiting;  // rows of the old list not yet laid over, per key
        for (const Row& row : m_rows)
            ++waiting[keyOf(row)];
        if (m_rows.size() > kMovedRowsLimit && !keepsOrder(next, waiting)) {
            beginResetModel();
            m_rows = next;
            endResetModel();
            return;
        }
        for (qsizetype i = 0; i < next.size();) {
            const QString key = keyOf(next[i]);
            if (waiting.value(key) > 0) {
                --waiting[key];
                place(i, next[i]);
                ++i;
                continue;
            }
            qsizetype end = i + 1;
            while (end < next.size() && waiting.value(keyOf(next[end])) == 0)
                ++end;
            beginInsertRows({}, int(i), int(end - 1));
            m_rows.insert(i, end - i, Row{});
            std::copy(next.begin() + i, next.begin() + end, m_rows.begin() + i);
            endInsertRows();
            i = end;
        }
        if (m_rows.size() > next.size()) {  // repeated keys leave spare rows behind
            beginRemoveRows({}, int(next.size()), int(m_rows.size() - 1));
            m_rows.resize(next.size());
            endRemoveRows();
        }
    }

    // Replaces the row at `at`, telling views the roles that changed.
    void updateRow(qsizetype at, const Row& row)
    {
        const QList<int> roles = changedRoles(m_rows[at], row);
        m_rows[at] = row;
        if (!roles.isEmpty())
            Q_EMIT this->dataChanged(this->index(int(at)), this->index(int(at)), roles);
    }

    // Lets `patch` change rows in place (it returns whether it changed the row) and tells views
    // one range of `roles` per run of changed rows: a tick of every row is one signal, not thousands.
    template <typename Patch>
    void patchRows(Patch patch, const QList<int>& roles)
    {
        for (qsizetype row = 0; row < m_rows.size();) {
            if (!patch(m_rows[row])) {
                ++row;
                continue;
            }
            qsizetype end = row + 1;
            while (end < m_rows.size() && patch(m_rows[end]))
                ++end;
            Q_EMIT this->dataChanged(this->index(int(row)), this->index(int(end - 1)), roles);
            row = end;
        }
    }

private:
    static constexpr qsizetype kMovedRowsLimit = 1000;

    // Removes the rows whose key the new list lacks, a run of neighbours at a time.
    void removeMissing(const QList<Row>& next)
    {
        if (m_rows.isEmpty())
            return;
        QSet<QString> keys;
        keys.reserve(next.size());
        for (const Row& row : next)
            keys.insert(keyOf(row));
        for (qsizetype end = m_rows.size(); end > 0;) {
            if (keys.contains(keyOf(m_rows[end - 1]))) {
                --end;
                continue;
            }
            qsizetype first = end - 1;
            while (first > 0 && !keys.contains(keyOf(m_rows[first - 1])))
                --first;
            beginRemoveRows({}, int(first), int(end - 1));
            m_rows.remove(first, end - first);
            endRemoveRows();
            end = first;
        }
    }

    // Whether the rows kept from the old list come in the same order in the new one.
    bool keepsOrder(const QList<Row>& next, QHash<QString, qsizetype> waiting) const
    {
        qsizetype at = 0;
        for (const Row& row : next) {
            const QString key = keyOf(row);
            auto it = waiting.find(key);
            if (it == waiting.end() || *it == 0)
                continue;
            --*it;
            if (keyOf(m_rows[at++]) != key)
                return false;
        }
        return true;
    }

    // Brings the row with `row`'s key, known to be at `at` or further down, to `at`.
    void place(qsizetype at, const Row& row)
    {
        const QString key = keyOf(row);
        qsizetype found = at;
        while (keyOf(m_rows[found]) != key)
            ++found;
        if (found != at) {
            beginMoveRows({}, int(found), int(found), {}, int(at));
            m_rows.move(found, at);
            endMoveRows();
        }
        updateRow(at, row);
    }

    QList<Row> m_rows;
};
