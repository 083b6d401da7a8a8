#pragma once

#include "Models/JunkItem.h"
#include "Models/KeyedRows.h"

#include <QByteArray>
#include <qqmlintegration.h>

// One item of the focused category: its path (the row's key), the item and its tick.
struct CleanupItemRow {
    QString path;
    JunkItem item;
    bool selected = false;
    bool operator==(const CleanupItemRow&) const = default;
};

// The focused category's items. A row holds the item and its tick only: the texts a delegate
// shows are made when a view asks for them, so a list of 100,000 is laid without writing
// 100,000 sizes and paths that nobody scrolls to. Roles \c path, \c name, \c displayPath,
// \c sizeText, \c selected, \c accessibleName, \c accessibleValue, and \c cleanup, the page's
// model, the same object in every row.
class CleanupItemsModel : public KeyedRows<CleanupItemRow> {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using Row = CleanupItemRow;

    explicit CleanupItemsModel(QObject* cleanup, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The value of a named role in a row, or an invalid value.
    QVariant value(int row, const QByteArray& role) const;
    using KeyedRows::setRows;
    // Ticks or clears one row.
    void setSelected(qsizetype row, bool selected);
    // The ticks of every row from the selection, one change per run of rows that differ.
    void setSelection(const QSet<QString>& selected);
    // The texts are made in the UI language: a new one is a change of every row's texts.
    void retranslate();

protected:
    QString keyOf(const Row& row) const override { return row.path; }
    QList<int> changedRoles(const Row& before, const Row& after) const override;

private:
    QObject* m_cleanup;
};
