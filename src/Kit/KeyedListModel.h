#pragma once

#include "Models/KeyedRows.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <qqmlintegration.h>

// One row of a KeyedListModel: its key and the values of its roles, in their order.
struct KeyedListRow {
    QString key;
    QVariantList values;
    bool operator==(const KeyedListRow&) const = default;
};

// A list for a view whose rows carry a key (a path, an id): each new list is laid over the old
// one so a view hears only what happened (rows removed, inserted, moved, or a changed role), and
// its delegates for unchanged rows stay as they are. Roles are named once, in the order of the
// values of every row. A shared role, the same object in every row, hands delegates the view model
// whose operations they call, so they need nothing from outside themselves.
class KeyedListModel : public KeyedRows<KeyedListRow> {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using Row = KeyedListRow;

    struct Shared {
        QByteArray role;
        QObject* object;
    };

    explicit KeyedListModel(QList<QByteArray> roles, Shared shared = {}, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The value of a named role in a row, or an invalid value.
    QVariant value(int row, const QByteArray& role) const;
    using KeyedRows::setRows;
    using KeyedRows::updateRow;
    using KeyedRows::patchRows;

protected:
    QString keyOf(const Row& row) const override { return row.key; }
    QList<int> changedRoles(const Row& before, const Row& after) const override;

private:
    QList<QByteArray> m_roles;
    Shared m_shared;
};
