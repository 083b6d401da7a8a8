/*
 * Keeps a flat list of paths and turns each new list into the smallest row changes it can.
 * setPaths() first removes the rows that are gone, then checks that the remaining ones stand in
 * the new order, and only then inserts what is missing. If the order differs, it falls back to a
 * model reset.
 */
#include "Pages/Settings/ProtectedLocationsModel.h"

#include "Services/FS.h"

#include <QSet>

int ProtectedLocationsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_paths.size()); }

QVariant ProtectedLocationsModel::data(const QModelIndex& index, int role) const
{
    // Rejects rows out of range as well, so the lookup below cannot run past the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QString& path = m_paths[index.row()];
    switch (role) {
    case PathRole: return path;
    case Qt::DisplayRole:
    case TitleRole: return FS::displayPath(path);
    default: return {};
    }
}

QHash<int, QByteArray> ProtectedLocationsModel::roleNames() const { return {{PathRole, "path"}, {TitleRole, "title"}}; }

void ProtectedLocationsModel::setPaths(const QStringList& paths)
{
    if (paths == m_paths)
        return;
    removeMissing(paths);
    // The rows left must keep their order among the new ones for insertions alone to finish the
    // job; the store keeps its list sorted, so anything else is a new list altogether.
    const QSet<QString> kept(m_paths.begin(), m_paths.end());
    QStringList survivors;
    for (const QString& path : paths)
        if (kept.contains(path))
            survivors << path;
    // From [a, c, d] to [a, b, d], removal leaves [a, d], the survivors match and b is inserted at
    // row 1. From [a, b] to [b, a] they differ, so the model is reset.
    if (survivors != m_paths) {
        beginResetModel();
        m_paths = paths;
        endResetModel();
        return;
    }
    insertNew(paths);
}

void ProtectedLocationsModel::removeMissing(const QStringList& paths)
{
    const QSet<QString> wanted(paths.begin(), paths.end());
    // Runs backwards, so removing a row does not shift the ones still to be visited.
    for (qsizetype i = m_paths.size() - 1; i >= 0; --i) {
        if (wanted.contains(m_paths[i]))
            continue;
        beginRemoveRows({}, int(i), int(i));
        m_paths.removeAt(i);
        endRemoveRows();
    }
}

void ProtectedLocationsModel::insertNew(const QStringList& paths)
{
    // Needs m_paths to hold only wanted paths in their new order. After step i the first i + 1
    // rows equal those of `paths`, so a mismatch always means a missing row.
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (i < m_paths.size() && m_paths[i] == paths[i])
            continue;
        beginInsertRows({}, int(i), int(i));
        m_paths.insert(i, paths[i]);
        endInsertRows();
    }
}
