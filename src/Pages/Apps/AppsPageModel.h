#pragma once

#include "Async/Executor.h"
#include "Async/Timers.h"
#include "Models/AppEntry.h"
#include "Pages/Apps/AppsBrowse.h"
#include "Kit/KeyedListModel.h"
#include "Shell/StoreModel.h"

#include <QSet>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qqmlintegration.h>

// The applications page's view of the store: the applications it shows (searched through the
// store's query, sorted by size or last use) as tiles or rows, the keyboard focus of the grid, the
// selected application's details, and the uninstall, which it runs itself through the store. It
// keeps only view state; the set of running applications it reads itself, off the GUI thread.
class AppsPageModel : public StoreModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString language READ language NOTIFY changed)
    Q_PROPERTY(bool sortBySize READ sortBySize NOTIFY changed)
    Q_PROPERTY(bool isGrid READ isGrid NOTIFY changed)
    // "loading", "none" (the store holds no application), "noMatch", "grid" or "list".
    Q_PROPERTY(QString contentState READ contentState NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // A reload of a list already shown.
    Q_PROPERTY(bool reloading READ reloading NOTIFY changed)
    Q_PROPERTY(QString debugSummary READ debugSummary NOTIFY changed)
    // Rows \c appId, \c index, \c name, \c path, \c tone, \c tileSizeText, \c sizeText, \c usedText,
    // \c subtitle, \c badge ("update", "running" or empty), \c badgeText, \c accessibleName,
    // \c divided (a hairline follows), and the model as \c apps.
    Q_PROPERTY(KeyedListModel* apps READ apps CONSTANT)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY viewChanged)
    Q_PROPERTY(QString hoveredId READ hoveredId NOTIFY viewChanged)
    Q_PROPERTY(int focusedIndex READ focusedIndex NOTIFY viewChanged)
    Q_PROPERTY(int gridColumns READ gridColumns NOTIFY viewChanged)
    Q_PROPERTY(QString uninstallingId READ uninstallingId NOTIFY viewChanged)
    Q_PROPERTY(bool confirmingUninstall READ confirmingUninstall NOTIFY viewChanged)
    Q_PROPERTY(bool uninstallFailed READ uninstallFailed NOTIFY viewChanged)
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY viewChanged)
    Q_PROPERTY(bool openingStore READ openingStore NOTIFY viewChanged)
    // The detail panel of the selected application, while the search shows it.
    Q_PROPERTY(bool hasDetail READ hasDetail NOTIFY changed)
    Q_PROPERTY(QVariantMap detail READ detail NOTIFY changed)

public:
    // What the page reaches outside the store; tests give their own.
    struct Sources {
        std::shared_ptr<Executor> executor;  // the running check and launches run here
        std::function<bool(const AppEntry&)> isRunning;
        std::function<void(const QUrl&)> reveal;
        std::function<void(const QUrl&)> launch;  // blocking, run on the executor
        std::function<void(const QString&)> copyText;
        std::function<void(const QUrl&)> openUrl;
        static Sources live();
    };
    // How often the running set is read again while the page is shown.
    static constexpr std::chrono::milliseconds runningRefresh{5000};

    explicit AppsPageModel(QObject* parent = nullptr);
    ~AppsPageModel() override;
    // Takes effect for the reads of the next store set.
    void setSources(Sources sources);

    QString language() const;
    bool sortBySize() const { return m_sortBySize; }
    bool isGrid() const { return m_isGrid; }
    QString contentState() const;
    QString subtitle() const;
    bool reloading() const;
    QString debugSummary() const;
    KeyedListModel* apps() { return &m_apps; }
    QString selectedId() const { return m_selectedId; }
    QString hoveredId() const { return m_hoveredId; }
    int focusedIndex() const { return m_focusedIndex; }
    int gridColumns() const { return m_gridColumns; }
    QString uninstallingId() const { return m_uninstallingId; }
    bool confirmingUninstall() const { return m_confirmingUninstall; }
    bool uninstallFailed() const { return m_uninstallFailed; }
    QString failureMessage() const;
    bool openingStore() const { return m_openingStore; }
    bool hasDetail() const { return selected().has_value(); }
    QVariantMap detail() const;

    // The applications shown, in their order; the one selected among them.
    QList<AppEntry> visible() const;
    std::optional<AppEntry> selected() const;
    const QSet<QString>& runningBundleIDs() const { return m_running; }

    Q_INVOKABLE void toggleSort();
    Q_INVOKABLE void setGridMode(bool grid);
    // Selects the application, or clears the selection when it is the selected one.
    Q_INVOKABLE void select(const QString& id);
    Q_INVOKABLE void clickTile(const QString& id, int index);
    Q_INVOKABLE void moveFocus(int dx, int dy);
    // Return: selects (or deselects) the focused tile, if it is in the list.
    Q_INVOKABLE void activateFocused();
    // Escape: clears the selection; false (the key goes on) when there was none.
    Q_INVOKABLE bool clearSelection();
    Q_INVOKABLE void hoverEntered(const QString& id, int index);
    Q_INVOKABLE void hoverLeft(const QString& id);
    Q_INVOKABLE void setGridWidth(double width);

    Q_INVOKABLE void askUninstall();
    Q_INVOKABLE void cancelUninstall();
    Q_INVOKABLE void confirmUninstall();
    Q_INVOKABLE void dismissFailure();
    Q_INVOKABLE void openStore();

    Q_INVOKABLE void reveal(const QString& id);
    Q_INVOKABLE void open(const QString& id);
    Q_INVOKABLE void copyPath(const QString& id);
    Q_INVOKABLE void copySize(const QString& id);

    // Reads the running set again in the background.
    void refreshRunning();

Q_SIGNALS:
    // The store's data or the selection changed: the rows and the details are built again.
    void changed();
    // Only view state changed (hover, focus, columns, the uninstall's progress, the busy look).
    void viewChanged();

protected:
    void follow(AppState& store) override;

private:
    struct Finishing {
        AppEntry entry;
        bool ok = false;
        Timers::Handle timer = 0;
    };

    QList<AppEntry> entries() const;
    std::optional<AppEntry> entry(const QString& id) const;
    void refreshList();
    QList<KeyedListModel::Row> rows() const;
    void scheduleRunningRefresh();
    void finishUninstall();
    void setViewFlag(bool& field, bool value);

    Sources m_sources;
    KeyedListModel m_apps;
    bool m_sortBySize = true;
    bool m_isGrid = true;
    QString m_selectedId;
    QString m_hoveredId;
    int m_focusedIndex = 0;
    int m_gridColumns = 6;
    QString m_uninstallingId;
    QString m_failedName;  // the application whose uninstall failed, named by the alert
    bool m_confirmingUninstall = false;
    bool m_uninstallFailed = false;
    bool m_openingStore = false;
    QSet<QString> m_running;
    std::optional<Finishing> m_finishing;
    Timers::Handle m_runningTimer = 0;
    QList<Timers::Handle> m_storeTimers;
};
