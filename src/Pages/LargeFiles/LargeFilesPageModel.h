#pragma once

#include "Pages/LargeFiles/LargeFilesConfirm.h"
#include "Pages/LargeFiles/LargeFilesFilter.h"
#include "Pages/LargeFiles/LargeFilesSelection.h"
#include "Kit/KeyedListModel.h"
#include "Shell/StoreModel.h"

#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <qqmlintegration.h>

// The large files page's view state (filters, sort, view mode, selection, hover, the pending
// one-file move) over the store's list, the texts and lists it draws, and the operations of its
// controls. The files, their date and the search text stay the store's.
class LargeFilesPageModel : public StoreModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString language READ language NOTIFY changed)
    // Header.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool rescanning READ rescanning NOTIFY changed)
    Q_PROPERTY(QString typeLabel READ typeLabel NOTIFY changed)
    Q_PROPERTY(bool typeActive READ typeActive NOTIFY changed)
    Q_PROPERTY(QString ageLabel READ ageLabel NOTIFY changed)
    Q_PROPERTY(bool ageActive READ ageActive NOTIFY changed)
    Q_PROPERTY(QString sortLabel READ sortLabel NOTIFY changed)
    Q_PROPERTY(QString sortIcon READ sortIcon NOTIFY changed)
    Q_PROPERTY(QString viewMode READ viewMode NOTIFY changed)
    // Menu rows \c group ("kind", "age" or "sort"), \c value, \c title, \c marked; the kinds' rows
    // only for kinds in the list.
    Q_PROPERTY(KeyedListModel* kinds READ kinds CONSTANT)
    Q_PROPERTY(KeyedListModel* ages READ ages CONSTANT)
    Q_PROPERTY(KeyedListModel* sorts READ sorts CONSTANT)
    // File area: "loading", "empty", "noMatch", "grid" or "list".
    Q_PROPERTY(QString area READ area NOTIFY changed)
    // The visible files; rows also carry this model as \c largeFiles.
    Q_PROPERTY(KeyedListModel* files READ files CONSTANT)
    Q_PROPERTY(QString hoveredId READ hoveredId NOTIFY hoveredIdChanged)
    Q_PROPERTY(QString pendingId READ pendingId NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    // Selection bar.
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    Q_PROPERTY(QString barTitle READ barTitle NOTIFY changed)
    Q_PROPERTY(QString barNote READ barNote NOTIFY changed)
    Q_PROPERTY(QString moveLabel READ moveLabel NOTIFY changed)
    Q_PROPERTY(bool moveDisabled READ moveDisabled NOTIFY changed)
    Q_PROPERTY(QVariant moveProgress READ moveProgress NOTIFY changed)
    // Debug ribbon.
    Q_PROPERTY(bool debugMode READ debugMode NOTIFY changed)
    Q_PROPERTY(QString debugSummary READ debugSummary NOTIFY changed)

public:
    enum class ViewMode { grid, list };

    explicit LargeFilesPageModel(QObject* parent = nullptr);

    QString language() const;
    QString query() const;
    void setQuery(const QString& query);
    QString subtitle() const;
    bool rescanning() const;
    QString typeLabel() const;
    bool typeActive() const { return !m_filter.kinds.isEmpty(); }
    QString ageLabel() const { return LargeFilesFilter::label(m_filter.age); }
    bool ageActive() const { return m_filter.age != LargeFilesFilter::AgeFilter::any; }
    QString sortLabel() const { return LargeFilesFilter::label(m_filter.sort); }
    QString sortIcon() const { return LargeFilesFilter::icon(m_filter.sort); }
    QString viewMode() const;
    KeyedListModel* kinds() { return &m_kinds; }
    KeyedListModel* ages() { return &m_ages; }
    KeyedListModel* sorts() { return &m_sorts; }
    QString area() const;
    KeyedListModel* files() { return &m_files; }
    QString hoveredId() const { return m_hoveredId; }
    QString pendingId() const { return m_pendingId.value_or(QString()); }
    bool hasSelection() const { return !m_selection.isEmpty(); }
    int selectedCount() const { return int(selectedVisible().size()); }
    QString barTitle() const;
    QString barNote() const;
    QString moveLabel() const;
    bool moveDisabled() const;
    QVariant moveProgress() const;
    bool debugMode() const;
    QString debugSummary() const;

    const LargeFilesSelection& selection() const { return m_selection; }
    // The visible files in display order, and those of them selected.
    const QList<LargeFile>& visible() const { return m_visible; }
    QList<LargeFile> selectedVisible() const;
    QList<LargeFile> selectedTrashable() const;

    // Asks the store for its list, once for the life of the page.
    Q_INVOKABLE void load();
    // Filters, order and presentation.
    Q_INVOKABLE void toggleKind(const QString& kind);
    Q_INVOKABLE void clearKinds();
    Q_INVOKABLE void setAge(const QString& age);
    Q_INVOKABLE void setSort(const QString& sort);
    // A menu row's action: toggles a kind, or sets the age filter or the order.
    Q_INVOKABLE void choose(const QString& group, const QString& value);
    Q_INVOKABLE void setViewMode(const QString& mode);
    // Hover: leaving clears only the file that is still marked.
    Q_INVOKABLE void hover(const QString& id);
    Q_INVOKABLE void unhover(const QString& id);
    // Selection; a click is plain, with Shift (extends) or with Ctrl (toggles).
    Q_INVOKABLE void click(const QString& id, int modifiers);
    Q_INVOKABLE void toggle(const QString& id);
    Q_INVOKABLE void selectAllVisible();
    Q_INVOKABLE void clearSelection();
    // Requests for the overlay (null when nothing can be moved): one file, the selection, and the
    // context menu's choice between them.
    Q_INVOKABLE QVariant requestFile(const QString& id) const;
    Q_INVOKABLE QVariant requestSelection() const;
    // The context menu of a file as it is built: texts, which items show, the trash item's request.
    Q_INVOKABLE QVariantMap menuFor(const QString& id) const;
    // A tile or row asks the page to confirm a request, or to open the menu of a file.
    Q_INVOKABLE void ask(const QVariant& request);
    Q_INVOKABLE void openMenu(const QString& id);
    Q_INVOKABLE ZestConfirmContent confirmContent(const QVariant& request) const;
    Q_INVOKABLE void trash(const QVariant& request);
    // The file itself is never opened: the file manager shows it, our window previews it.
    Q_INVOKABLE void reveal(const QString& id) const;
    Q_INVOKABLE void preview(const QString& id) const;
    Q_INVOKABLE void copyPath(const QString& id) const;
    Q_INVOKABLE void copySize(const QString& id) const;

    // The rules behind the texts, without a store.
    static QString subtitleText(bool loading, qsizetype listed, const QList<LargeFile>& visible);
    static QString typeText(const QSet<LargeFileKind>& kinds);
    static QString moveButtonLabel(bool trashing, double progress, qsizetype trashable);
    static QString debugText(qsizetype total, qsizetype shown, const std::optional<QDateTime>& loadedAt, const QDateTime& now);

Q_SIGNALS:
    void changed();
    void hoveredIdChanged();
    void confirmRequested(const QVariant& request);
    void menuRequested(const QString& id);

protected:
    void follow(AppState& store) override;

private:
    QDateTime now() const;
    QList<LargeFile> storeFiles() const;
    std::optional<LargeFile> visibleFile(const QString& id) const;
    std::optional<LargeFile> listedFile(const QString& id) const;
    QStringList visibleIds() const;
    QVariant requestFor(const QList<LargeFile>& files) const;
    void refresh();
    void setFilter(const LargeFilesFilter& filter);
    void setSelection(const LargeFilesSelection& selection);
    void finishTrash(const QSet<QString>& requested);
    void toastCopied(const QString& text, const QString& message) const;
    QList<KeyedListModel::Row> fileRows() const;
    QList<KeyedListModel::Row> kindRows() const;
    QList<KeyedListModel::Row> ageRows() const;
    QList<KeyedListModel::Row> sortRows() const;

    LargeFilesFilter m_filter;
    ViewMode m_viewMode = ViewMode::grid;
    LargeFilesSelection m_selection;
    QString m_hoveredId;
    std::optional<QString> m_pendingId;
    bool m_hasLoaded = false;
    QList<LargeFile> m_visible;
    std::optional<QStringList> m_shownIds;  // none until the first list is drawn
    KeyedListModel m_files;
    KeyedListModel m_kinds;
    KeyedListModel m_ages;
    KeyedListModel m_sorts;
};
