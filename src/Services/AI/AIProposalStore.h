#pragma once

#include "Services/AI/AIProposal.h"

#include <QAbstractListModel>
#include <QList>

// The pending proposals of one conversation, oldest first, as the list the chat page shows.
// Main thread. Every change comes with the model's fine-grained signals and `itemsChanged`.
class AIProposalStore : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)
public:
    enum Role { IdRole = Qt::UserRole + 1, KindRole, ReasonRole, PathsRole, TotalBytesRole, CreatedAtRole };

    explicit AIProposalStore(QObject* parent = nullptr);

    const QList<AIProposal>& items() const { return m_items; }
    int count() const { return int(m_items.size()); }

    void append(const AIProposal& proposal);
    // Removes every proposal with this id (the tools never repeat one); an unknown id does nothing.
    Q_INVOKABLE void remove(const QUuid& id);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void itemsChanged();

private:
    QList<AIProposal> m_items;
};
