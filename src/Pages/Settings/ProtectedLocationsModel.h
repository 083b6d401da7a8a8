#pragma once

#include <QAbstractListModel>
#include <QStringList>

// The protected locations as the Quick Care tab lists them: one row per path, in the store's
// order, titled with the home folder written as "~". A new list is laid over the old one, so the
// view hears of each row removed or added rather than of a new list.
class ProtectedLocationsModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { PathRole = Qt::UserRole + 1, TitleRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QStringList& paths() const { return m_paths; }
    void setPaths(const QStringList& paths);

private:
    void removeMissing(const QStringList& paths);
    void insertNew(const QStringList& paths);

    QStringList m_paths;
};
