#pragma once

#include "Async/Executor.h"
#include "Models/ActivityEvent.h"
#include "Models/MountedVolume.h"
#include "Kit/KeyedListModel.h"
#include "Shell/StoreModel.h"

#include <QList>
#include <functional>
#include <memory>
#include <qqmlintegration.h>

// The activity page's view of the store: the health strip from the storage summary, the counters
// and the feed from the store's activity history, and the mounted volumes, which the page reads
// itself once each time it is shown, on a worker rather than the GUI thread. Besides the texts it
// holds only view state: the volumes it read and the feed row under the pointer.
class ActivityPageModel : public StoreModel {
    Q_OBJECT
    QML_ELEMENT
    // The UI language, for the page's own texts to follow.
    Q_PROPERTY(QString language READ language NOTIFY changed)
    // Health strip. Tones name theme colours ("green", "amber", "rose").
    Q_PROPERTY(QString healthLabel READ healthLabel NOTIFY changed)
    Q_PROPERTY(QString healthMessage READ healthMessage NOTIFY changed)
    Q_PROPERTY(QString healthTone READ healthTone NOTIFY changed)
    Q_PROPERTY(QString freeText READ freeText NOTIFY changed)
    Q_PROPERTY(QString ofTotalText READ ofTotalText NOTIFY changed)
    Q_PROPERTY(QString usedPercentText READ usedPercentText NOTIFY changed)
    Q_PROPERTY(double ringFraction READ ringFraction NOTIFY changed)
    // Every list's rows also carry this model as \c activity.
    // Rows \c segmentKey, \c label, \c sizeText, \c fraction (of the total), \c tone.
    Q_PROPERTY(KeyedListModel* segments READ segments CONSTANT)
    // The same shares and tones as plain lists, for the bar.
    Q_PROPERTY(QVariantList barFractions READ barFractions NOTIFY changed)
    Q_PROPERTY(QStringList barTones READ barTones NOTIFY changed)
    // Volumes strip, shown from two volumes on. Rows \c mountPath, \c name, \c filesystem,
    // \c percent (0 to 100), \c percentText, \c tone, \c badge ("startup", "external" or empty),
    // \c badgeText, \c usedText, \c ofTotalText, \c freeText.
    Q_PROPERTY(bool showsVolumes READ showsVolumes NOTIFY changed)
    Q_PROPERTY(QString volumeCountText READ volumeCountText NOTIFY changed)
    Q_PROPERTY(KeyedListModel* volumes READ volumes CONSTANT)
    // Counters. Rows \c title, \c icon, \c value, \c caption, \c tone.
    Q_PROPERTY(KeyedListModel* stats READ stats CONSTANT)
    // Feed: "loading", "empty" or "list". Rows \c eventId, \c title, \c subtitle, \c icon, \c tone,
    // \c freedText (empty: no badge), \c timeText, \c divided (a divider follows).
    Q_PROPERTY(QString feedState READ feedState NOTIFY changed)
    Q_PROPERTY(QString reclaimedText READ reclaimedText NOTIFY changed)
    Q_PROPERTY(KeyedListModel* feed READ feed CONSTANT)
    Q_PROPERTY(QString hoveringId READ hoveringId NOTIFY hoveringIdChanged)

public:
    // Where the page's read of the volumes runs and what it reads; tests give their own.
    struct Sources {
        std::shared_ptr<Executor> executor;
        std::function<QList<MountedVolume>()> volumes;
        static Sources live();
    };

    explicit ActivityPageModel(QObject* parent = nullptr);
    // Takes effect for the reads of the next store set.
    void setSources(Sources sources);

    QString language() const;
    QString healthLabel() const;
    QString healthMessage() const;
    QString healthTone() const;
    QString freeText() const;
    QString ofTotalText() const;
    QString usedPercentText() const;
    double ringFraction() const;
    KeyedListModel* segments() { return &m_segments; }
    QVariantList barFractions() const;
    QStringList barTones() const;
    bool showsVolumes() const { return m_volumeList.size() >= 2; }
    QString volumeCountText() const;
    KeyedListModel* volumes() { return &m_volumes; }
    KeyedListModel* stats() { return &m_stats; }
    QString feedState() const;
    QString reclaimedText() const;
    KeyedListModel* feed() { return &m_feed; }
    QString hoveringId() const { return m_hoveringId; }

    // The pointer entered a feed row, or left it (which clears only that row's highlight).
    Q_INVOKABLE void hoverEntered(const QString& eventId);
    Q_INVOKABLE void hoverLeft(const QString& eventId);

    // The history the counters and the feed show, newest first.
    QList<ActivityEvent> history() const;
    bool historyLoading() const;

Q_SIGNALS:
    void changed();
    void hoveringIdChanged();

protected:
    void follow(AppState& store) override;

private:
    void refreshLists();
    void readVolumes();
    QList<KeyedListModel::Row> segmentRows() const;
    QList<KeyedListModel::Row> volumeRows() const;
    QList<KeyedListModel::Row> statRows() const;
    QList<KeyedListModel::Row> feedRows() const;

    Sources m_sources;
    KeyedListModel m_segments;
    KeyedListModel m_volumes;
    KeyedListModel m_stats;
    KeyedListModel m_feed;
    QList<MountedVolume> m_volumeList;
    QString m_hoveringId;
};
