#pragma once

#include "Pages/Analyze/AnalyzeDesktop.h"
#include "Services/DunlinService.h"
#include "Kit/KeyedListModel.h"
#include "Shell/StoreModel.h"

#include <QVariant>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <qqmlintegration.h>

class Executor;

// The Storage Atlas page's view of the store: the children of the current level (the measured
// overview locations at the root, a walked folder's entries below it), the header's texts, the
// breadcrumb and the list rows, brought up to date on every change of the store. Its own state is
// the hovered and the selected child, shared by the list and the treemap and lost with the page.
class AnalyzePageModel : public StoreModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString language READ language NOTIFY changed)
    Q_PROPERTY(bool atRoot READ atRoot NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // What the list pane shows: "loading", "empty" or "list".
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(int childCount READ childCount NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString rescanLabel READ rescanLabel NOTIFY changed)
    Q_PROPERTY(QVariant rescanProgress READ rescanProgress NOTIFY changed)
    Q_PROPERTY(QString levelTitle READ levelTitle NOTIFY changed)
    Q_PROPERTY(QString countLine READ countLine NOTIFY changed)
    // Rows \c depth, \c label, \c isRoot, \c current (and \c analyze); the first is the overview.
    Q_PROPERTY(KeyedListModel* crumbs READ crumbs CONSTANT)
    // Rows \c path, \c name, \c isDirectory, \c sizeText, \c fraction, \c selected, \c hovered,
    // \c divider (every row but the last); each also carries this model as \c analyze.
    Q_PROPERTY(KeyedListModel* rows READ rows CONSTANT)
    Q_PROPERTY(QString selectedChildID READ selectedChildID NOTIFY viewStateChanged)
    Q_PROPERTY(QString hoveredID READ hoveredID NOTIFY viewStateChanged)

public:
    using LensNode = DunlinService::LensNode;

    explicit AnalyzePageModel(QObject* parent = nullptr);
    AnalyzePageModel(AnalyzeDesktop desktop, QObject* parent);

    QString language() const;
    bool atRoot() const;
    bool loading() const { return m_loading; }
    QString body() const;
    int childCount() const { return int(m_children.size()); }
    QString subtitle() const;
    bool busy() const;
    QString rescanLabel() const;
    QVariant rescanProgress() const;
    QString levelTitle() const;
    QString countLine() const;
    KeyedListModel* crumbs() { return &m_crumbs; }
    KeyedListModel* rows() { return &m_rows; }
    QString selectedChildID() const { return m_selected.value_or(QString()); }
    QString hoveredID() const { return m_hovered.value_or(QString()); }

    // The store's executor, for work of the page's views; none without a store.
    std::shared_ptr<Executor> executor() const;
    // The entries of the current level, largest first; what both panes show.
    const QList<LensNode>& children() const { return m_children; }
    bool isSelected(const QString& path) const { return m_selected == path; }
    bool isHovered(const QString& path) const { return m_hovered == path; }

    // Each time the page is shown: measures the overview unless it is known.
    Q_INVOKABLE void shown();
    // A click on a row or a tile: a folder is entered, a file selected or deselected.
    Q_INVOKABLE void select(const QString& path);
    // The pointer entered or left a row or a tile.
    Q_INVOKABLE void hoverEnter(const QString& path);
    Q_INVOKABLE void hoverLeave(const QString& path);
    Q_INVOKABLE void goBack();
    // Back activated by the keyboard or an assistive tool: straight to the overview.
    Q_INVOKABLE void backToOverview();
    Q_INVOKABLE void jump(int depth);
    Q_INVOKABLE void rescan();
    Q_INVOKABLE void reveal(const QString& path) const;
    Q_INVOKABLE void quickLook(const QString& path) const;
    Q_INVOKABLE void copyPath(const QString& path) const;
    Q_INVOKABLE void copySize(const QString& path) const;

    // The rules behind the page, without a store.
    // The measured locations above 0 bytes as folder nodes, largest first, ties in list order.
    static QList<LensNode> overviewChildren(const QList<DunlinService::OverviewLocation>& locations,
                                            const QHash<QString, std::optional<qint64>>& sizes);
    // "/" is the root volume's label, as the volume list names it, or the computer; otherwise the
    // last component, or the whole path when that is empty.
    static QString displayName(const QString& path, const QString& rootLabel = {});
    // A child's bar length against the largest child.
    static double fraction(qint64 bytes, qint64 largest);
    static qint64 totalBytes(const QList<LensNode>& nodes);

Q_SIGNALS:
    void changed();
    // The level's children are others (another level, or the same one walked again).
    void childrenChanged();
    void viewStateChanged();

protected:
    void follow(AppState& store) override;

private:
    void refresh();
    struct ChildRows;
    void buildRows();
    void applyRows(quint64 generation, ChildRows built);
    qsizetype rowOf(const QString& path) const;
    void markRow(const std::optional<QString>& path);
    void readRootLabel(const std::shared_ptr<Executor>& executor);
    std::optional<QString> currentFolder() const;
    bool beingWalked(const QString& folder) const;
    const LensNode* child(const QString& path) const;
    QList<KeyedListModel::Row> crumbRows() const;
    static ChildRows childRows(const QList<LensNode>& children);
    void setViewState(std::optional<QString> selected, std::optional<QString> hovered);

    AnalyzeDesktop m_desktop;
    QString m_rootLabel;
    QList<LensNode> m_children;
    bool m_loading = false;
    // The rows of a new level are built on a worker; until they arrive the list shows loading.
    bool m_rowsPending = false;
    quint64 m_rowsGeneration = 0;
    std::optional<QString> m_selected;
    std::optional<QString> m_hovered;
    KeyedListModel m_crumbs;
    KeyedListModel m_rows;
    // Each row's path hash and place, in order, so a hover or a selection finds its row without
    // going through them all; sorted on a worker, where a hash table of them would take long.
    std::vector<std::pair<std::size_t, qsizetype>> m_rowAt;
};
