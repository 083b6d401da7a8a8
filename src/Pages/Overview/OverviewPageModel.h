#pragma once

#include "Models/ActivityEvent.h"
#include "Kit/KeyedListModel.h"
#include "Shell/StoreModel.h"

#include <QDateTime>
#include <QList>
#include <optional>
#include <qqmlintegration.h>

// The overview page's view of the store: the header, the four stats, the two storage charts and
// the newest activity entries, rebuilt on every change of what they show, and the page's three
// operations. It owns no data; the title of the stat card under the pointer is its only state.
class OverviewPageModel : public StoreModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString language READ language NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(QString refreshLabel READ refreshLabel NOTIFY changed)
    Q_PROPERTY(QString refreshSymbol READ refreshSymbol NOTIFY changed)
    Q_PROPERTY(QString percentText READ percentText NOTIFY changed)
    Q_PROPERTY(QString hoveredStat READ hoveredStat NOTIFY hoveredStatChanged)
    // Every list's rows also carry this model as \c overview.
    // Rows \c title, \c value, \c delta ("" for none), \c deltaUp, \c icon, \c slot.
    Q_PROPERTY(KeyedListModel* stats READ stats CONSTANT)
    // Rows \c label (in the UI language), \c sizeText, \c slot (-1: free space). The same parts, as numbers, for the charts.
    Q_PROPERTY(KeyedListModel* slices READ slices CONSTANT)
    Q_PROPERTY(QList<qreal> sliceValues READ sliceValues NOTIFY changed)
    Q_PROPERTY(QList<qreal> barValues READ barValues NOTIFY changed)
    Q_PROPERTY(QStringList barLabels READ barLabels NOTIFY changed)
    // Rows \c title, \c subtitle, \c icon, \c slot, \c freedText ("" for none), \c timeText, \c divided.
    Q_PROPERTY(KeyedListModel* activity READ activity CONSTANT)
    Q_PROPERTY(bool activityEmpty READ activityEmpty NOTIFY changed)

public:
    explicit OverviewPageModel(QObject* parent = nullptr);

    QString language() const;
    QString subtitle() const;
    bool refreshing() const;
    QString refreshLabel() const;
    QString refreshSymbol() const;
    QString percentText() const;
    QString hoveredStat() const { return m_hoveredStat; }
    KeyedListModel* stats() { return &m_stats; }
    KeyedListModel* slices() { return &m_slices; }
    QList<qreal> sliceValues() const;
    QList<qreal> barValues() const;
    QStringList barLabels() const;
    KeyedListModel* activity() { return &m_activity; }
    bool activityEmpty() const;

    // Measures the disk again; ignored while a measurement runs.
    Q_INVOKABLE void refresh();
    // The "View all" link: the activity page.
    Q_INVOKABLE void viewAll();
    // The page came on screen: the history is loaded once if the store holds none.
    Q_INVOKABLE void appeared();
    // The pointer entered or left a stat card. Leaving clears only a card still marked, so moving
    // straight from one card onto the next leaves the next marked whatever order the events take.
    Q_INVOKABLE void enterStat(const QString& title);
    Q_INVOKABLE void leaveStat(const QString& title);
    // Sizes along the bar chart's value axis.
    Q_INVOKABLE static QString axisText(double bytes);

    // The rules behind the texts, without a store.
    static QString lastScanLabel(const std::optional<QDateTime>& lastScan, const QDateTime& now, const QString& language);
    // The chart colour of an entry by its icon alone.
    static int activitySlot(TkIcon icon);

Q_SIGNALS:
    void changed();
    void hoveredStatChanged();

protected:
    void follow(AppState& store) override;

private:
    void refreshLists();
    QList<KeyedListModel::Row> statRows() const;
    QList<KeyedListModel::Row> sliceRows() const;
    QList<KeyedListModel::Row> activityRows() const;
    QList<ActivityEvent> history() const;

    QString m_hoveredStat;
    KeyedListModel m_stats;
    KeyedListModel m_slices;
    KeyedListModel m_activity;
};
