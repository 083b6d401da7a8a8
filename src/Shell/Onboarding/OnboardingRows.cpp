/*
 * Answers Qt's model calls from a table of values held in memory, where a role number is
 * Qt::UserRole plus the column. With a shared object, one more role follows the last column: with
 * three roles, it is Qt::UserRole + 3. The table is filled in the constructor and compared with a
 * fresh build in retranslate().
 */
#include "Shell/Onboarding/OnboardingRows.h"

// m_build must be declared before m_rows in the class, since the first rows come from calling the
// member just moved into place.
OnboardingRows::OnboardingRows(QList<QByteArray> roles, Build build, Shared shared, QObject* parent)
    : QAbstractListModel(parent),
      m_roles(std::move(roles)),
      m_build(std::move(build)),
      m_shared(std::move(shared)),
      m_rows(m_build())
{
}

int OnboardingRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant OnboardingRows::data(const QModelIndex& index, int role) const
{
    // Built-in roles such as Qt::DisplayRole lie below Qt::UserRole, so they give a negative
    // column and an empty value.
    const int column = role - Qt::UserRole;
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || column < 0)
        return {};
    if (column == m_roles.size() && m_shared.object)
        return QVariant::fromValue(m_shared.object);
    return m_rows[index.row()].value(column);
}

QHash<int, QByteArray> OnboardingRows::roleNames() const
{
    QHash<int, QByteArray> names;
    for (qsizetype i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + int(i), m_roles[i]);
    if (m_shared.object)
        names.insert(Qt::UserRole + int(m_roles.size()), m_shared.role);
    return names;
}

void OnboardingRows::retranslate()
{
    const QList<QVariantList> rows = m_build();
    Q_ASSERT(rows.size() == m_rows.size());  // the rows are fixed; only their texts change
    for (qsizetype row = 0; row < rows.size(); ++row) {
        QList<int> changed;
        for (qsizetype column = 0; column < m_roles.size(); ++column)
            if (rows[row].value(column) != m_rows[row].value(column))
                changed << Qt::UserRole + int(column);
        m_rows[row] = rows[row];
        if (!changed.isEmpty())
            Q_EMIT dataChanged(index(int(row)), index(int(row)), changed);
    }
}
