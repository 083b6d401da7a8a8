#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <qqmlintegration.h>

// A list for a view whose rows carry a key (a path, an id): each new list is laid over the old
// one so a view hears only what happened (rows removed, inserted, moved, or a changed role), and
// its delegates for unchanged rows stay as they are. Roles are named once, in the order of the
// values of every row. A shared role, the same object in every row, hands delegates the view model
// whose operations they call, so they need nothing from outside themselves.
class KeyedListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    struct Row {
        QString key;
        QVariantList values;
        bool operator==(const Row&) const = default;
    };

    struct Shared {
        QByteArray role;
        QObject* object;
    };

    explicit KeyedListModel(QList<QByteArray> roles, Shared shared = {}, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row>& rows() const { return m_rows; }
    // The value of a named role in a row, or an invalid value.
    QVariant value(int row, const QByteArray& role) const;
    void setRows(const QList<Row>& rows);

private:
    void place(qsizetype at, const Row& row);
    void update(qsizetype at, const Row& row);

    QList<QByteArray> m_roles;
    Shared m_shared;
    QList<Row> m_rows;
};
