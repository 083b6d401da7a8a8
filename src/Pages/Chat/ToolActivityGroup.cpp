/*
 * Turns a run of tool calls into list rows and a footer with the time the run took. Each call of
 * setActivities() builds all rows anew and gives them to the keyed model under the calls' ids,
 * then works out the footer and announces it only if its text differs. The static functions hold
 * the rules for labels, symbols and duration and touch no member.
 */
#include "Pages/Chat/ToolActivityGroup.h"

#include "Models/L10n.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

struct ToolLook {
    QString label;
    const char* symbol;  // once the call is done
};

// The seventeen tools the assistant may call, labelled in the UI language of the moment.
QHash<QString, ToolLook> toolLooks()
{
    // The table is built on every call because the labels are translated here: a table kept from
    // the first call would stay in the language of that moment.
    return {
        {QStringLiteral("getStorageSummary"), {L10n::tr("Reading storage"), "externaldrive"}},
        {QStringLiteral("getSpaceOverview"), {L10n::tr("Reading space overview"), "chart.pie"}},
        {QStringLiteral("getMountedVolumes"), {L10n::tr("Reading volumes"), "externaldrive.connected.to.line.below"}},
        {QStringLiteral("getTrashSummary"), {L10n::tr("Reading Trash"), "trash"}},
        {QStringLiteral("getRecentActivity"), {L10n::tr("Reading activity"), "clock.arrow.circlepath"}},
        {QStringLiteral("listFiles"), {L10n::tr("Listing files"), "folder"}},
        {QStringLiteral("listLargeFiles"), {L10n::tr("Finding large files"), "doc.text.magnifyingglass"}},
        {QStringLiteral("inspectFolder"), {L10n::tr("Inspecting folder"), "square.grid.2x2"}},
        {QStringLiteral("findFolders"), {L10n::tr("Finding folders"), "folder.badge.questionmark"}},
        {QStringLiteral("searchByName"), {L10n::tr("Searching by name"), "magnifyingglass"}},
        {QStringLiteral("getFileInfo"), {L10n::tr("Inspecting file"), "info.circle"}},
        {QStringLiteral("listApplications"), {L10n::tr("Reading installed apps"), "app.badge"}},
        {QStringLiteral("getAppUpdates"), {L10n::tr("Checking app updates"), "arrow.down.app"}},
        {QStringLiteral("listDevCleanables"), {L10n::tr("Reading dev projects"), "shippingbox"}},
        {QStringLiteral("getScanCategories"), {L10n::tr("Reading last scan"), "sparkles"}},
        {QStringLiteral("proposeMoveToTrash"), {L10n::tr("Preparing trash review"), "trash"}},
        {QStringLiteral("proposeReviewForCleanup"), {L10n::tr("Preparing review"), "eye"}},
    };
}

}  // namespace

ToolActivityGroup::ToolActivityGroup(QObject* parent)
    : QObject(parent)
    , m_rows({"activityId", "label", "symbol", "summary", "status", "last"})
{
}

void ToolActivityGroup::setActivities(const QList<ToolActivity>& activities)
{
    QList<KeyedListModel::Row> rows;
    rows.reserve(activities.size());
    for (qsizetype i = 0; i < activities.size(); ++i) {
        const ToolActivity& activity = activities[i];
        const QString id = activity.id.toString(QUuid::WithoutBraces);
        // The values stand in the order of the role names given to m_rows in the constructor, so a
        // role added or moved there needs the same change here. The id appears twice, as the row's
        // key and as the activityId role.
        rows.append({id, {id, friendlyToolName(activity.name), iconName(activity), activity.summary,
                             rawValue(activity.status), i == activities.size() - 1}});
    }
    m_rows.setRows(rows);
    // An empty string stands for no footer, which is the case as soon as one call of the run is
    // active again.
    const QString footer = workedFor(activities).value_or(QString());
    if (footer != m_workedFor) {
        m_workedFor = footer;
        Q_EMIT workedForChanged();
    }
}

QString ToolActivityGroup::friendlyToolName(const QString& name)
{
    // The fallback pairs an unknown name with itself as the label; its null symbol is never read,
    // since only the label is taken.
    return toolLooks().value(name, {name, nullptr}).label;
}

QString ToolActivityGroup::iconName(const ToolActivity& activity)
{
    switch (activity.status) {
    case ToolActivity::Status::running: return QStringLiteral("hourglass");
    case ToolActivity::Status::failed: return QStringLiteral("xmark.circle");
    case ToolActivity::Status::done: break;
    }
    // Reached only by finished calls. A tool missing from the table gets the plain check mark, so
    // the pointer converted below is never null.
    const char* symbol = toolLooks().value(activity.name, {{}, "checkmark"}).symbol;
    return QString::fromUtf8(symbol);
}

std::optional<QString> ToolActivityGroup::workedFor(const QList<ToolActivity>& activities)
{
    if (activities.isEmpty())
        return std::nullopt;
    std::optional<QDateTime> end;
    for (const ToolActivity& activity : activities) {
        if (activity.status == ToolActivity::Status::running)
            return std::nullopt;
        // The latest finish counts, not the last entry's: if the first call ends at second 9 and
        // the second at second 6, the run ends at 9.
        if (activity.finishedAt && (!end || *activity.finishedAt > *end))
            end = activity.finishedAt;
    }
    // Finished calls may all lack a finish time, and then there is nothing to measure.
    if (!end)
        return std::nullopt;
    // Whole seconds, halves away from zero; a clock set back still reads 1s.
    const double seconds = double(activities.first().startedAt.msecsTo(*end)) / 1000.0;
    // With the rounding above, 2500 ms reads 3s, while 400 ms rounds to 0 and is raised to 1s.
    const qint64 n = std::max<qint64>(1, std::llround(seconds));
    return L10n::format("Worked for %llds", n);
}
