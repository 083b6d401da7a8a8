/*
 * Keeps the proposals in one list and reports its changes to attached views. Each change to the
 * list sits between the matching begin and end calls of the model, and itemsChanged follows, so
 * its receivers already see the new count.
 */
#include "Services/AI/AIProposalStore.h"

AIProposalStore::AIProposalStore(QObject* parent)
    : QAbstractListModel(parent)
{
}

void AIProposalStore::append(const AIProposal& proposal)
{
    // The new row's index is the count before the append: with three items, row 3 is announced.
    const int row = count();
    beginInsertRows({}, row, row);
    m_items.append(proposal);
    endInsertRows();
    Q_EMIT itemsChanged();
}

void AIProposalStore::remove(const QUuid& id)
{
    bool removed = false;
    // Runs from the last row to the first, so a removal does not shift the rows still to be
    // checked.
    for (int row = count() - 1; row >= 0; --row) {
        if (m_items[row].id != id)
            continue;
        beginRemoveRows({}, row, row);
        m_items.removeAt(row);
        endRemoveRows();
        removed = true;
    }
    if (removed)
        Q_EMIT itemsChanged();
}

void AIProposalStore::clear()
{
    // Clearing an empty list causes no reset and no signal.
    if (m_items.isEmpty())
        return;
    beginResetModel();
    m_items.clear();
    endResetModel();
    Q_EMIT itemsChanged();
}

int AIProposalStore::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so an item has no child rows.
    return parent.isValid() ? 0 : count();
}

QVariant AIProposalStore::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AIProposal& proposal = m_items[index.row()];
    switch (role) {
    case IdRole: return proposal.id;
    case KindRole: return rawValue(proposal.kind);
    case ReasonRole: return proposal.reason;
    case PathsRole: return proposal.paths;
    case TotalBytesRole: return proposal.totalBytes;
    case CreatedAtRole: return proposal.createdAt;
    default: return {};
    }
}

QHash<int, QByteArray> AIProposalStore::roleNames() const
{
    return {{IdRole, "proposalId"}, {KindRole, "kind"}, {ReasonRole, "reason"},
            {PathsRole, "paths"}, {TotalBytesRole, "totalBytes"}, {CreatedAtRole, "createdAt"}};
}
