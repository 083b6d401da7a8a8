/*
 * Turns the store's storage summary, scan date and activity list into texts, chart numbers and
 * list rows for the overview page. The observed store signals are funnelled into the one signal
 * changed, which notifies the bound properties and also rebuilds the three row lists. The getters
 * compute from the store at each call and fall back to empty defaults while there is none. User
 * actions go the other way, as calls on the store whose results come back through those same
 * signals.
 */
#include "Pages/Overview/OverviewPageModel.h"

#include "Formatters/Formatters.h"
#include "Formatters/RelativeTime.h"
#include "Models/EnumCoding.h"
#include "Models/L10n.h"
#include "Pages/Overview/OverviewFigures.h"
#include "State/AppState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Every store change the page draws.
constexpr void (AppState::*observedSignals[])() = {
    &AppState::storageChanged,  &AppState::lastScanDateChanged, &AppState::activityChanged,
    &AppState::refreshingStorageChanged, &AppState::prefsChanged,
};

// The newest-entries list is cut to this many rows; the Activity stat still counts the whole
// history.
constexpr int shownEntries = 5;

// The translated title doubles as the row's key, so a change of language gives the cards new keys.
KeyedListModel::Row statRow(const QString& title, const QString& value, const QString& delta, bool deltaUp, TkIcon icon, int slot)
{
    // The values must stay in the order of the role names given to m_stats in the constructor.
    return {title, {title, value, delta, deltaUp, rawValue(icon), slot}};
}

}  // namespace

OverviewPageModel::OverviewPageModel(QObject* parent)
    : StoreModel(parent),
      m_stats({"title", "value", "delta", "deltaUp", "symbol", "slot"}, {"overview", this}),
      m_slices({"label", "sizeText", "slot"}, {"overview", this}),
      m_activity({"title", "subtitle", "symbol", "slot", "freedText", "timeText", "divided"}, {"overview", this})
{
    // A replaced store is treated like a change within it, so properties and lists are read afresh
    // from the new one.
    connect(this, &StoreModel::appStateChanged, this, &OverviewPageModel::changed);
    // The lists are constant properties without a notify signal of their own, so their rows have
    // to be refilled here whenever changed fires.
    connect(this, &OverviewPageModel::changed, this, &OverviewPageModel::refreshLists);
}

void OverviewPageModel::follow(AppState& store)
{
    // prefsChanged belongs in the table because the texts depend on the language, even when no
    // figure has moved.
    for (const auto signal : observedSignals)
        connect(&store, signal, this, &OverviewPageModel::changed);
}

void OverviewPageModel::refreshLists()
{
    m_stats.setRows(statRows());
    m_slices.setRows(sliceRows());
    m_activity.setRows(activityRows());
}

QString OverviewPageModel::language() const { return store() ? store()->language() : L10n::language(); }

// ---- Header ----

QString OverviewPageModel::lastScanLabel(const std::optional<QDateTime>& lastScan, const QDateTime& now, const QString& language)
{
    if (!lastScan)
        return L10n::tr("No scans yet");
    return RelativeTime::shortText(*lastScan, now, language);
}

QString OverviewPageModel::subtitle() const
{
    // The date is read at the moment of the call, so the relative wording moves on only when the
    // property is read again.
    const auto lastScan = store() ? store()->lastScanDate() : std::nullopt;
    return L10n::format("Last scan · %@", lastScanLabel(lastScan, QDateTime::currentDateTime(), language()));
}

bool OverviewPageModel::refreshing() const { return store() && store()->refreshingStorage(); }

QString OverviewPageModel::refreshLabel() const { return refreshing() ? L10n::tr("Refreshing…") : L10n::tr("Refresh"); }

QString OverviewPageModel::refreshSymbol() const
{
    return refreshing() ? QStringLiteral("arrow.triangle.2.circlepath") : QStringLiteral("arrow.clockwise");
}

void OverviewPageModel::refresh()
{
    // Checked here as well as shown through refreshing, so a second click during a measurement
    // starts nothing.
    if (store() && !store()->refreshingStorage())
        store()->refreshOverview();
}

void OverviewPageModel::viewAll()
{
    if (store())
        store()->setPage(Page::activity);
}

void OverviewPageModel::appeared()
{
    if (store())
        store()->activityIfNeeded(false);  // the rows follow the store's list; the reply is not needed
}

// ---- Stats ----

QString OverviewPageModel::percentText() const
{
    return OverviewFigures::percentText(OverviewFigures::usedPercent(store() ? store()->storage() : StorageSummary{}));
}

// Without a store the cards are still built, from a default summary and an empty history, so the
// number and order of rows stay the same.
QList<KeyedListModel::Row> OverviewPageModel::statRows() const
{
    const StorageSummary storage = store() ? store()->storage() : StorageSummary{};
    const qint64 cleanable = storage.cleanableBytes;
    return {
        statRow(L10n::tr("Storage Used"), percentText(), Formatters::bytes(storage.usedBytes, 0), false, TkIcon::layers, 0),
        statRow(L10n::tr("Free Space"), Formatters::bytes(OverviewFigures::freeBytes(storage), 1),
                L10n::format("of %@", Formatters::bytes(storage.totalBytes, 1)), true, TkIcon::archive, 1),
        statRow(L10n::tr("Cleanable"), Formatters::bytes(cleanable, 0),
                cleanable >= 1 ? L10n::tr("ready to free") : L10n::tr("run a scan"), cleanable > 0, TkIcon::archive, 2),
        statRow(L10n::tr("Activity"), QString::number(history().size()), L10n::tr("recent actions"), true, TkIcon::zap, 3),
    };
}

void OverviewPageModel::enterStat(const QString& title)
{
    // Entering the card already marked emits nothing, which spares the bindings a needless update.
    if (m_hoveredStat == title)
        return;
    m_hoveredStat = title;
    Q_EMIT hoveredStatChanged();
}

void OverviewPageModel::leaveStat(const QString& title)
{
    // With A marked, entering B and then leaving A finds B here and returns. The empty check stops
    // an empty title from matching the unmarked state and emitting a signal for no change.
    if (m_hoveredStat != title || m_hoveredStat.isEmpty())
        return;
    m_hoveredStat.clear();
    Q_EMIT hoveredStatChanged();
}

// ---- Charts ----

QList<KeyedListModel::Row> OverviewPageModel::sliceRows() const
{
    QList<KeyedListModel::Row> rows;
    // The key is the untranslated id and only the label goes through the catalogue, so rows keep
    // their identity when the language changes.
    for (const OverviewFigures::Part& part : OverviewFigures::slices(store() ? store()->storage() : StorageSummary{}))
        rows.append({part.id, {L10n::tr(part.id), Formatters::bytes(part.bytes, 0), part.slot}});
    return rows;
}

namespace {

// Order is kept and zero sizes are not dropped, so a value's index still matches its label, row
// and colour slot.
QList<qreal> valuesOf(const QList<OverviewFigures::Part>& parts)
{
    QList<qreal> values;
    for (const OverviewFigures::Part& part : parts)
        values.append(qreal(part.bytes));
    return values;
}

}  // namespace

QList<qreal> OverviewPageModel::sliceValues() const { return valuesOf(OverviewFigures::slices(store() ? store()->storage() : StorageSummary{})); }

QList<qreal> OverviewPageModel::barValues() const { return valuesOf(OverviewFigures::bars(store() ? store()->storage() : StorageSummary{})); }

QStringList OverviewPageModel::barLabels() const
{
    QStringList labels;
    // The ids and their order do not depend on the sizes, so a default summary is enough to name
    // the bars.
    for (const OverviewFigures::Part& part : OverviewFigures::bars({}))
        labels.append(L10n::tr(part.id));
    return labels;
}

QString OverviewPageModel::axisText(double bytes)
{
    // 2^63 itself does not fit; anything from there on is the largest count.
    constexpr double beyond = 9223372036854775808.0;
    // Written as a negated comparison so that NaN, which fails every ordering test, is shown as
    // zero along with negative values.
    if (!(bytes > 0))
        return Formatters::bytes(0, 0);
    // The limit is tested before the cast, since converting a double outside the qint64 range is
    // undefined. Fractions are cut off: 1536.7 becomes 1536.
    return Formatters::bytes(bytes >= beyond ? std::numeric_limits<qint64>::max() : qint64(bytes), 0);
}

// ---- Activity ----

QList<ActivityEvent> OverviewPageModel::history() const
{
    // A history that has not been loaded and one that is loaded but empty look the same from here
    // on.
    return store() ? store()->activity().value_or(QList<ActivityEvent>{}) : QList<ActivityEvent>{};
}

bool OverviewPageModel::activityEmpty() const { return history().isEmpty(); }

int OverviewPageModel::activitySlot(TkIcon icon)
{
    switch (icon) {
    case TkIcon::sparkles: return 1;
    case TkIcon::zap: return 2;
    case TkIcon::trash: return 4;
    default: return 0;
    }
}

QList<KeyedListModel::Row> OverviewPageModel::activityRows() const
{
    // QList::first(n) requires n to be within the size, hence the minimum: 3 events give 3 rows, 8
    // give 5.
    const QList<ActivityEvent> events = history().first(std::min<qsizetype>(history().size(), shownEntries));
    // Taken once, so that all rows are worded against the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    QList<KeyedListModel::Row> rows;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const ActivityEvent& event = events[i];
        // The last value, divided, is true for rows with another below them: three events give
        // true, true, false.
        rows.append({event.id,
                     {event.title, event.subtitle, rawValue(event.icon), activitySlot(event.icon), Formatters::freed(event.bytesFreed),
                      Formatters::timeOrDay(event.date, now), i + 1 < events.size()}});
    }
    return rows;
}
