/*
 * Presents the store's page, scan flag and background to the window, and turns page choices and
 * file drops into calls on the store. Changes travel back as signals: follow() forwards the
 * store's own, and the constructor makes a change of store raise them too. The rail's rows are
 * copied into m_navItems, so they have to be rebuilt when the language may have changed, while the
 * other texts are looked up on each read. A dropped folder goes through openFolder(); a dropped
 * file goes to the preview without touching the store.
 */
#include "Shell/ShellModel.h"

#include "Models/L10n.h"
#include "Platform/QuickLookService.h"
#include "State/AppState.h"
#include "Shell/SidebarItems.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The keys match the roles of m_navItems, so the settings button and the rows of the rail are read
// by the same names.
QVariantMap toMap(const SidebarItems::Item& item)
{
    return {{QStringLiteral("page"), rawValue(item.page)},
            {QStringLiteral("label"), item.label},
            {QStringLiteral("symbol"), item.symbol}};
}

}  // namespace

ShellModel::ShellModel(QObject* parent) : StoreModel(parent), m_navItems({"page", "label", "symbol"})
{
    // The items need no store, so the rail has its buttons before one is attached.
    refreshNavItems();
    for (auto changed : {&ShellModel::pageChanged, &ShellModel::scanningChanged, &ShellModel::backgroundChanged,
                         &ShellModel::textsChanged})
        connect(this, &StoreModel::appStateChanged, this, changed);
}

void ShellModel::follow(AppState& state)
{
    connect(&state, &AppState::pageChanged, this, &ShellModel::pageChanged);
    connect(&state, &AppState::scanningChanged, this, &ShellModel::scanningChanged);
    connect(&state, &AppState::backgroundChanged, this, &ShellModel::backgroundChanged);
    connect(&state, &AppState::prefsChanged, this, &ShellModel::textsChanged);
    connect(&state, &AppState::prefsChanged, this, &ShellModel::refreshNavItems);
    // The rows date from construction or an earlier store, and prefsChanged reports only later
    // changes.
    refreshNavItems();
}

void ShellModel::refreshNavItems()
{
    QList<KeyedListModel::Row> rows;
    for (const SidebarItems::Item& item : SidebarItems::navItems()) {
        const QString page = rawValue(item.page);
        rows.append({page, {page, item.label, item.symbol}});
    }
    m_navItems.setRows(rows);
}

QString ShellModel::page() const { return rawValue(store() ? store()->page() : Page::dashboard); }

void ShellModel::setPage(const QString& raw)
{
    // An unknown raw value, or a missing store, leaves the page alone and raises no signal.
    if (const auto page = enumFromRaw<Page>(raw); page && store())
        store()->setPage(*page);
}

bool ShellModel::slideFromBottom() const { return !store() || store()->slideFromBottom(); }

bool ShellModel::scanning() const { return store() && store()->scanning(); }

QString ShellModel::background() const
{
    return rawValue(store() ? store()->background() : AppBackground::spotlight);
}

QVariantMap ShellModel::settingsItem() const { return toMap(SidebarItems::settingsItem()); }

QString ShellModel::windowTitle() const { return L10n::tr("Brimlet"); }

QString ShellModel::dropHeading() const { return L10n::tr("Drop to analyze"); }

QString ShellModel::dropLine() const
{
    return L10n::tr("Folders open in Storage Atlas \u00b7 files open in Quick Look");
}

bool ShellModel::carriesFiles(const QList<QUrl>& urls) { return !urls.isEmpty() && urls.first().isLocalFile(); }

bool ShellModel::handleDrop(const QList<QUrl>& urls)
{
    if (urls.isEmpty())
        return false;
    const QUrl first = urls.first();
    // The result tells whether anything was dropped, not whether it opened: a web link or a path
    // that no longer exists still gives true.
    if (!first.isLocalFile())
        return true;
    // cleanPath() removes a trailing slash, which the toast in openFolder() depends on:
    // "/data/Docs/" has an empty fileName(), "/data/Docs" gives "Docs".
    const QFileInfo info(QDir::cleanPath(first.toLocalFile()));
    if (!info.exists())
        return true;
    if (info.isDir())
        openFolder(info.absoluteFilePath());
    else
        QuickLookService::preview({first});
    return true;
}

void ShellModel::openFolder(const QString& path)
{
    if (!store())
        return;
    store()->setPage(Page::analyze);
    store()->lensOpen(path);
    store()->toast(L10n::format("Analyzing %@", QFileInfo(path).fileName()),
                   QStringLiteral("square.stack.3d.down.right.fill"));
}
