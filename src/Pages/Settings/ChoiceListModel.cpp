/*
 * Serves a fixed set of rows whose texts come from functions but are cached, so views read stored
 * strings. The constructor fills the cache, data reads it and relabel refreshes it, while values,
 * symbols and row order stay as given. Callers get from a stored value to its row with indexOf and
 * back with valueAt.
 */
#include "Pages/Settings/ChoiceListModel.h"

ChoiceListModel::ChoiceListModel(QList<Choice> choices, QObject* parent) : QAbstractListModel(parent)
{
    for (Choice& choice : choices) {
        Row row{std::move(choice), {}, {}};
        // Called through the row, as the choice has been moved into it. Both functions must be
        // set: calling an empty std::function throws.
        row.label = row.choice.label();
        row.detail = row.choice.detail();
        m_rows << std::move(row);
    }
}

QList<ChoiceListModel::Choice> ChoiceListModel::numbers(const QList<qint64>& values, QString (*label)(qint64))
{
    QList<Choice> choices;
    for (qint64 value : values)
        choices << Choice{value, {}, [value, label] { return label(value); }};
    return choices;
}

int ChoiceListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant ChoiceListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows[index.row()];
    switch (role) {
    case ValueRole: return row.choice.value;
    case Qt::DisplayRole:
    case LabelRole: return row.label;
    case DetailRole: return row.detail;
    case SymbolRole: return row.choice.symbol;
    default: return {};
    }
}

QHash<int, QByteArray> ChoiceListModel::roleNames() const
{
    return {{ValueRole, "value"}, {LabelRole, "label"}, {DetailRole, "detail"}, {SymbolRole, "symbol"}};
}

int ChoiceListModel::indexOf(const QVariant& value) const
{
    // With duplicate values the first row wins.
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].choice.value == value)
            return int(i);
    return -1;
}

QVariant ChoiceListModel::valueAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].choice.value : QVariant();
}

void ChoiceListModel::relabel()
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        Row& row = m_rows[i];
        QString label = row.choice.label();
        QString detail = row.choice.detail();
        // If 2 of 20 rows have new texts, two single-row signals go out and the other 18 rows are
        // not refreshed.
        if (label == row.label && detail == row.detail)
            continue;
        row.label = std::move(label);
        row.detail = std::move(detail);
        const QModelIndex at = index(int(i));
        Q_EMIT dataChanged(at, at, {Qt::DisplayRole, LabelRole, DetailRole});
    }
}
