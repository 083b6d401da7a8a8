#pragma once

#include "Kit/ZestConfirmContent.h"
#include "Models/DevProject.h"
#include "Kit/KeyedListModel.h"
#include "Shell/StoreModel.h"

#include <QHash>
#include <QSet>
#include <optional>
#include <qqmlintegration.h>

// The developer tools page's view of the store: the texts, the ecosystem chips and the project
// list it draws, rebuilt on every change of the store, and the page's own view state (grid or
// list, the ecosystem filter, the open cards), which starts afresh with each page. The folder
// selection stays in the store.
class DevToolsPageModel : public StoreModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString language READ language NOTIFY changed)
    // View state: "list" or "grid"; the filter is a stack's raw value, empty for all projects.
    Q_PROPERTY(QString viewMode READ viewMode WRITE setViewMode NOTIFY changed)
    Q_PROPERTY(QString stackFilter READ stackFilter WRITE setStackFilter NOTIFY changed)
    // What stands in the content area: "loading", "empty", "filteredEmpty" or "projects".
    Q_PROPERTY(QString contentState READ contentState NOTIFY changed)
    Q_PROPERTY(bool showsStrip READ showsStrip NOTIFY changed)
    Q_PROPERTY(QString headerSubtitle READ headerSubtitle NOTIFY changed)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY changed)
    Q_PROPERTY(bool showsSelectAll READ showsSelectAll NOTIFY changed)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY changed)
    Q_PROPERTY(QString selectAllLabel READ selectAllLabel NOTIFY changed)
    Q_PROPERTY(QString selectAllSymbol READ selectAllSymbol NOTIFY changed)
    Q_PROPERTY(QString rescanLabel READ rescanLabel NOTIFY changed)
    // The scan's fraction while one runs, else null.
    Q_PROPERTY(QVariant rescanProgress READ rescanProgress NOTIFY changed)
    Q_PROPERTY(QString cleanLabel READ cleanLabel NOTIFY changed)
    Q_PROPERTY(bool cleanDisabled READ cleanDisabled NOTIFY changed)
    Q_PROPERTY(QString selectedSizeText READ selectedSizeText NOTIFY changed)
    Q_PROPERTY(QString foundText READ foundText NOTIFY changed)
    Q_PROPERTY(QString filteredEmptyTitle READ filteredEmptyTitle NOTIFY changed)
    Q_PROPERTY(bool debugMode READ debugMode NOTIFY changed)
    Q_PROPERTY(QString debugSummary READ debugSummary NOTIFY changed)
    // Rows \c chipId, \c label, \c glyph, \c count, \c selected, and this model as \c devTools.
    Q_PROPERTY(KeyedListModel* chips READ chips CONSTANT)
    // Rows \c projectId, \c name, \c displayPath, \c path, \c glyph, \c stackLabel, \c sizeText,
    // \c detailText, \c checked, \c checkOpacity, \c expanded, \c folders (a list of its own) and
    // this model as \c devTools.
    Q_PROPERTY(KeyedListModel* projects READ projects CONSTANT)

public:
    explicit DevToolsPageModel(QObject* parent = nullptr);

    QString language() const;
    QString viewMode() const { return m_viewMode; }
    void setViewMode(const QString& mode);
    QString stackFilter() const;
    void setStackFilter(const QString& raw);
    QString contentState() const;
    bool showsStrip() const;
    QString headerSubtitle() const;
    int shownCount() const { return int(shown().size()); }
    bool showsSelectAll() const { return !shown().isEmpty(); }
    bool allSelected() const;
    QString selectAllLabel() const;
    QString selectAllSymbol() const;
    QString rescanLabel() const;
    QVariant rescanProgress() const;
    QString cleanLabel() const;
    bool cleanDisabled() const;
    QString selectedSizeText() const;
    QString foundText() const;
    QString filteredEmptyTitle() const;
    bool debugMode() const;
    QString debugSummary() const;
    KeyedListModel* chips() { return &m_chips; }
    KeyedListModel* projects() { return &m_projects; }
    // The folder rows of one project's card (rows \c folderId, \c name, \c path, \c icon,
    // \c itemsText, \c sizeText, \c selected, \c last, \c accessibleName, \c accessibleValue).
    KeyedListModel* foldersOf(const QString& projectId) const { return m_folders.value(projectId); }

    // The load when the page comes on screen, and Rescan.
    Q_INVOKABLE void load();
    Q_INVOKABLE void rescan();
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void toggleAll(const QString& projectId);
    Q_INVOKABLE void toggle(const QString& folderId);
    Q_INVOKABLE void toggleExpanded(const QString& projectId);
    Q_INVOKABLE void chipAction(const QString& chipId);
    Q_INVOKABLE void clearFilter() { setStackFilter({}); }
    Q_INVOKABLE ZestConfirmContent confirmContent() const;
    Q_INVOKABLE void confirm();
    // The chip a strip arrow scrolls to from the chip it last scrolled to.
    Q_INVOKABLE QString nudgeTarget(const QString& held, bool forward) const;
    Q_INVOKABLE static bool hiddenBefore(double offset);
    Q_INVOKABLE static bool hiddenAfter(double offset, double contentLength, double containerLength);

    Q_INVOKABLE bool reveal(const QString& path) const;
    Q_INVOKABLE void open(const QString& projectId) const;
    Q_INVOKABLE void copyPath(const QString& path) const;
    Q_INVOKABLE void copySize(const QString& sizeText) const;

Q_SIGNALS:
    void changed();

protected:
    void follow(AppState& store) override;

private:
    const QList<DevProject>& all() const;
    QList<DevProject> shown() const;
    std::optional<DevProject> project(const QString& id) const;
    void refreshLists();
    QList<KeyedListModel::Row> chipRows() const;
    QList<KeyedListModel::Row> projectRows();
    KeyedListModel* folderList(const QString& projectId);
    void dropFolderLists();
    QList<KeyedListModel::Row> folderRows(const DevProject& project) const;
    void copy(const QString& text, const QString& toast) const;

    QString m_viewMode = QStringLiteral("list");
    std::optional<DevStack> m_stackFilter;
    QSet<QString> m_expanded;
    KeyedListModel m_chips;
    KeyedListModel m_projects;
    QHash<QString, KeyedListModel*> m_folders;  // by project id, owned by this model
};
