/*
 * Turns the store's storage summary and activity history, plus a list of volumes read on an
 * executor, into the texts, numbers and list rows the page binds to. Store signals are forwarded
 * to changed, which first rebuilds the four row lists and also tells bindings to read the
 * properties again. The getters keep no results: each computes from the store as it stands, or
 * from empty defaults when there is none. Only the volumes are kept here, because they arrive
 * later, and their arrival emits changed as well.
 */
#include "Pages/Activity/ActivityPageModel.h"

#include "Async/Async.h"
#include "Async/QtExecutor.h"
#include "Formatters/Formatters.h"
#include "Models/EnumCoding.h"
#include "Models/L10n.h"
#include "Pages/Activity/ActivityFigures.h"
#include "Services/DiskService.h"
#include "Services/DunlinService.h"
#include "State/AppState.h"

#include <QPointer>
#include <algorithm>

namespace {

// Every store change the page draws.
constexpr void (AppState::*observedSignals[])() = {
    &AppState::storageChanged,
    &AppState::activityChanged,
    &AppState::activityLoadingChanged,
    &AppState::prefsChanged,
};

QString wholeBytes(qint64 bytes) { return Formatters::bytes(bytes, 0); }

}  // namespace

ActivityPageModel::Sources ActivityPageModel::Sources::live()
{
    return {std::make_shared<QtExecutor>(), [] { return DiskService::mountedVolumes(); }};
}

// The role names given to each list model fix the order of the cells, so the row builders below
// must list their values in this same order. A role added or moved here needs the same change
// there.
ActivityPageModel::ActivityPageModel(QObject* parent)
    : StoreModel(parent),
      m_sources(Sources::live()),
      m_segments({"segmentKey", "label", "sizeText", "fraction", "tone"}, {"activity", this}),
      m_volumes({"mountPath", "name", "filesystem", "percent", "percentText", "tone", "badge", "badgeText", "usedText",
                 "ofTotalText", "freeText"},
                {"activity", this}),
      m_stats({"title", "symbol", "value", "caption", "tone"}, {"activity", this}),
      m_feed({"eventId", "title", "subtitle", "symbol", "tone", "freedText", "timeText", "divided"}, {"activity", this})
{
    connect(this, &StoreModel::appStateChanged, this, &ActivityPageModel::changed);
    // Connected in the constructor, before any binding can listen to changed, so the rows are
    // already rebuilt when bindings made later react to the same signal.
    connect(this, &ActivityPageModel::changed, this, &ActivityPageModel::refreshLists);
    // Fills the lists before a store is set, from an empty summary and an empty history.
    refreshLists();
}

void ActivityPageModel::setSources(Sources sources) { m_sources = std::move(sources); }

void ActivityPageModel::follow(AppState& store)
{
    for (const auto signal : observedSignals)
        connect(&store, signal, this, &ActivityPageModel::changed);
    readVolumes();
    // The history comes from the store as it publishes it; the list this returns is not needed.
    store.activityIfNeeded(false);
}

void ActivityPageModel::refreshLists()
{
    m_segments.setRows(segmentRows());
    m_volumes.setRows(volumeRows());
    m_stats.setRows(statRows());
    m_feed.setRows(feedRows());
}

// ---- The volumes, which the page reads itself ----

void ActivityPageModel::readVolumes()
{
    // Sources without an executor or a reader switch the volume read off, and the list stays as it
    // was.
    if (!m_sources.executor || !m_sources.volumes)
        return;
    // The worker gets its own copy of the reader and never touches the model, so a later
    // setSources or the model's destruction cannot disturb a read under way.
    runAsync(m_sources.executor, {}, [read = m_sources.volumes](std::stop_token) { return read(); })
        .then([self = QPointer(this)](const QList<MountedVolume>& volumes) {
            // The page may be gone by the time the read ends, hence the QPointer. An unchanged
            // list stops here too, which spares a rebuild of all rows.
            if (!self || volumes == self->m_volumeList)
                return;
            self->m_volumeList = volumes;
            Q_EMIT self->changed();
        });
}

// ---- Health strip ----

namespace {

// Without a store the figures come from a default summary, so the getters need no null check of
// their own.
StorageSummary summaryOf(const AppState* store) { return store ? store->storage() : StorageSummary{}; }

}  // namespace

QString ActivityPageModel::language() const { return store() ? store()->language() : L10n::language(); }

QString ActivityPageModel::healthLabel() const
{
    return DunlinService::MacHealth::label(DunlinService::macHealth(summaryOf(store())).level);
}

QString ActivityPageModel::healthMessage() const { return DunlinService::macHealth(summaryOf(store())).message; }

QString ActivityPageModel::healthTone() const
{
    return ActivityFigures::levelTone(DunlinService::macHealth(summaryOf(store())).level);
}

QString ActivityPageModel::freeText() const { return wholeBytes(ActivityFigures::freeBytes(summaryOf(store()))); }

QString ActivityPageModel::ofTotalText() const { return L10n::format("free of %@", wholeBytes(summaryOf(store()).totalBytes)); }

QString ActivityPageModel::usedPercentText() const
{
    // Only the text is rounded; ringFraction works from the exact percentage. At 72.5 the text
    // gets 73 while the ring keeps 72.5.
    return L10n::format("%lld%%", ActivityFigures::wholePercent(ActivityFigures::usedPercent(summaryOf(store()))));
}

double ActivityPageModel::ringFraction() const
{
    return ActivityFigures::ringFraction(ActivityFigures::usedPercent(summaryOf(store())));
}

namespace {

// A category's share of the total (at least 1 byte), the divisor of every ratio on the page.
double shareOf(qint64 bytes, const StorageSummary& summary)
{
    // With a total of 0 the divisor becomes 1, so an empty summary gives 0 / 1 = 0 instead of a
    // division by zero. For example, 25 GB of a 100 GB total gives 0.25.
    return double(bytes) / double(std::max<qint64>(summary.totalBytes, 1));
}

}  // namespace

QList<KeyedListModel::Row> ActivityPageModel::segmentRows() const
{
    const StorageSummary summary = summaryOf(store());
    QList<KeyedListModel::Row> rows;
    // The segment's key serves twice, as the row's identity and as its first cell.
    for (const ActivityFigures::Segment& segment : ActivityFigures::segments(summary))
        rows << KeyedListModel::Row{segment.key,
                                    {segment.key, segment.label, Formatters::bytes(segment.bytes, 1), shareOf(segment.bytes, summary),
                                     segment.tone}};
    return rows;
}

QVariantList ActivityPageModel::barFractions() const
{
    const StorageSummary summary = summaryOf(store());
    QVariantList fractions;
    for (const ActivityFigures::Segment& segment : ActivityFigures::segments(summary))
        fractions << shareOf(segment.bytes, summary);
    return fractions;
}

QStringList ActivityPageModel::barTones() const
{
    QStringList tones;
    // The tones are taken from an empty summary, as only the bytes should depend on the figures.
    // StackedBar pairs colours with fractions by position, so segments() must return the same
    // parts in the same order for every summary.
    for (const ActivityFigures::Segment& segment : ActivityFigures::segments({}))
        tones << segment.tone;
    return tones;
}

// ---- Volumes ----

QString ActivityPageModel::volumeCountText() const { return L10n::format("%lld", qint64(m_volumeList.size())); }

QList<KeyedListModel::Row> ActivityPageModel::volumeRows() const
{
    QList<KeyedListModel::Row> rows;
    for (const MountedVolume& volume : m_volumeList) {
        const double percent = ActivityFigures::volumePercent(volume);
        const QString badge = ActivityFigures::volumeBadge(volume);
        // The raw badge goes out next to its translation, so the view can test it in any UI
        // language. An empty badge is not sent to the translator. The mount path is the key, as
        // two volumes may share a name.
        rows << KeyedListModel::Row{
            volume.mountPath,
            {volume.mountPath, volume.name, volume.filesystem, percent, L10n::format("%lld", ActivityFigures::wholePercent(percent)),
             ActivityFigures::volumeTone(percent), badge, badge.isEmpty() ? QString() : L10n::tr(badge),
             wholeBytes(ActivityFigures::volumeUsed(volume)), L10n::format("of %@", wholeBytes(volume.totalBytes)),
             L10n::format("%@ free", wholeBytes(volume.availableBytes))}};
    }
    return rows;
}

// ---- Counters and feed ----

QList<ActivityEvent> ActivityPageModel::history() const
{
    // No store and a history that has not arrived yet both read as an empty list; historyLoading()
    // is what tells waiting from empty.
    return store() ? store()->activity().value_or(QList<ActivityEvent>{}) : QList<ActivityEvent>{};
}

bool ActivityPageModel::historyLoading() const { return store() && store()->activityLoading(); }

QList<KeyedListModel::Row> ActivityPageModel::statRows() const
{
    QList<KeyedListModel::Row> rows;
    // The title is the row's key, so two cards must not share one.
    for (const ActivityFigures::Stat& stat : ActivityFigures::stats(ActivityFigures::totals(history())))
        rows << KeyedListModel::Row{stat.title, {stat.title, rawValue(stat.icon), stat.value, stat.caption, stat.tone}};
    return rows;
}

QString ActivityPageModel::feedState() const
{
    // Entries win over the loading flag, so a reload keeps the present list on screen. "loading"
    // appears only while there is nothing to show.
    if (!history().isEmpty())
        return QStringLiteral("list");
    return historyLoading() ? QStringLiteral("loading") : QStringLiteral("empty");
}

QString ActivityPageModel::reclaimedText() const
{
    return ActivityFigures::reclaimedBadge(ActivityFigures::totals(history()).reclaimed);
}

QList<KeyedListModel::Row> ActivityPageModel::feedRows() const
{
    const QList<ActivityEvent> events = history();
    // Taken once, so all rows are worded against the same moment even if midnight passes during
    // the loop.
    const QDateTime now = QDateTime::currentDateTime();
    QList<KeyedListModel::Row> rows;
    rows.reserve(events.size());
    for (qsizetype i = 0; i < events.size(); ++i) {
        const ActivityEvent& event = events[i];
        // The last cell asks for a divider after every row but the last: three events give true,
        // true, false.
        rows << KeyedListModel::Row{event.id,
                                    {event.id, event.title, event.subtitle, rawValue(event.icon), ActivityFigures::rowTone(event.icon),
                                     Formatters::freed(event.bytesFreed), Formatters::timeOrDay(event.date, now),
                                     i + 1 < events.size()}};
    }
    return rows;
}

void ActivityPageModel::hoverEntered(const QString& eventId)
{
    // Entering the row that is already highlighted emits nothing.
    if (eventId == m_hoveringId)
        return;
    m_hoveringId = eventId;
    Q_EMIT hoveringIdChanged();
}

void ActivityPageModel::hoverLeft(const QString& eventId)
{
    // When the pointer moves from row A to row B, B's enter may come before A's leave. By then the
    // stored id is B, so A's late leave is ignored and B keeps its highlight.
    if (eventId != m_hoveringId || m_hoveringId.isEmpty())
        return;
    m_hoveringId.clear();
    Q_EMIT hoveringIdChanged();
}
