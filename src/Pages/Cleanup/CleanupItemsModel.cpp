/*
 * Serves the items of one category to a view, with a tick for each. Rows hold plain data, and
 * data() makes the display texts on request. Ticks change apart from the items: setSelected()
 * replaces one row, setSelection() patches all of them, and both leave the item's own texts alone.
 * As no row stores a translated text, a change of language is announced by retranslate().
 */
#include "Pages/Cleanup/CleanupItemsModel.h"

#include "Formatters/Formatters.h"
#include "Models/L10n.h"
#include "Services/FS.h"

namespace {

enum Role { path = Qt::UserRole, name, displayPath, sizeText, selected, accessibleName, accessibleValue, cleanup };

// These roles depend on the item alone and the tick roles below on the tick alone, so ticking a
// row does not make a view fetch its path and size again.
const QList<int> kItemRoles{path, name, displayPath, sizeText, accessibleName};
const QList<int> kTickRoles{selected, accessibleValue};

QString tickText(bool selected) { return selected ? L10n::tr("selected") : L10n::tr("not selected"); }

}  // namespace

CleanupItemsModel::CleanupItemsModel(QObject* cleanup, QObject* parent) : KeyedRows(parent), m_cleanup(cleanup) {}

QVariant CleanupItemsModel::data(const QModelIndex& index, int role) const
{
    const Row* row = rowAt(index);
    if (!row)
        return {};
    // Lambdas, so that a request for another role, such as the tick, formats neither the path nor
    // the size.
    const auto shown = [&] { return FS::displayPath(row->item.path.toLocalFile()); };
    const auto size = [&] { return Formatters::bytes(row->item.sizeBytes, 1); };
    switch (role) {
    case path: return row->path;
    case name: return row->item.name;
    case displayPath: return shown();
    case sizeText: return size();
    case selected: return row->selected;
    case accessibleName: return L10n::format("%1$@, %2$@, %3$@", row->item.name, shown(), size());
    case accessibleValue: return tickText(row->selected);
    case cleanup: return QVariant::fromValue(m_cleanup);
    }
    return {};
}

QHash<int, QByteArray> CleanupItemsModel::roleNames() const
{
    return {{path, "path"},
            {name, "name"},
            {displayPath, "displayPath"},
            {sizeText, "sizeText"},
            {selected, "selected"},
            {accessibleName, "accessibleName"},
            {accessibleValue, "accessibleValue"},
            {cleanup, "cleanup"}};
}

QVariant CleanupItemsModel::value(int row, const QByteArray& role) const
{
    // Role numbers start at Qt::UserRole, so -1 can only mean an unknown name.
    const int key = roleNames().key(role, -1);
    return key < 0 ? QVariant() : data(index(row), key);
}

void CleanupItemsModel::setSelected(qsizetype row, bool ticked)
{
    Row next = rows()[row];
    next.selected = ticked;
    updateRow(row, next);
}

void CleanupItemsModel::setSelection(const QSet<QString>& ticks)
{
    patchRows(
        [&](Row& row) {
            const bool ticked = ticks.contains(row.path);
            // The exchange stores the new tick and returns the old one, so the result is true just
            // for rows whose tick really changed.
            return std::exchange(row.selected, ticked) != ticked;
        },
        kTickRoles);
}

void CleanupItemsModel::retranslate()
{
    // An empty model has no first or last row to name in the signal.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {accessibleName, accessibleValue});
}

QList<int> CleanupItemsModel::changedRoles(const Row& before, const Row& after) const
{
    QList<int> changed;
    if (before.path != after.path || !(before.item == after.item))
        changed << kItemRoles;
    if (before.selected != after.selected)
        changed << kTickRoles;
    return changed;
}
