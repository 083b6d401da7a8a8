#include "Pages/Chat/ToolActivityGroup.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

struct ToolLook {
    const char* label;
    const char* symbol;  // once the call is done
};

// The seventeen tools the assistant may call. Labels are shown as they stand, untranslated.
const QHash<QString, ToolLook>& toolLooks()
{
    static const QHash<QString, ToolLook> looks{
        {QStringLiteral("getStorageSummary"), {"Reading storage", "externaldrive"}},
        {QStringLiteral("getSpaceOverview"), {"Reading space overview", "chart.pie"}},
        {QStringLiteral("getMountedVolumes"), {"Reading volumes", "externaldrive.connected.to.line.below"}},
        {QStringLiteral("getTrashSummary"), {"Reading Trash", "trash"}},
        {QStringLiteral("getRecentActivity"), {"Reading activity", "clock.arrow.circlepath"}},
        {QStringLiteral("listFiles"), {"Listing files", "folder"}},
        {QStringLiteral("listLargeFiles"), {"Finding large files", "doc.text.magnifyingglass"}},
        {QStringLiteral("inspectFolder"), {"Inspecting folder", "square.grid.2x2"}},
        {QStringLiteral("findFolders"), {"Finding folders", "folder.badge.questionmark"}},
        {QStringLiteral("searchByName"), {"Searching by name", "magnifyingglass"}},
        {QStringLiteral("getFileInfo"), {"Inspecting file", "info.circle"}},
        {QStringLiteral("listApplications"), {"Reading installed apps", "app.badge"}},
        {QStringLiteral("getAppUpdates"), {"Checking app updates", "arrow.down.app"}},
        {QStringLiteral("listDevCleanables"), {"Reading dev projects", "shippingbox"}},
        {QStringLiteral("getScanCategories"), {"Reading last scan", "sparkles"}},
        {QStringLiteral("proposeMoveToTrash"), {"Preparing trash review", "trash"}},
        {QStringLiteral("proposeReviewForCleanup"), {"Preparing review", "eye"}},
    };
    return looks;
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
        rows.append({id, {id, friendlyToolName(activity.name), iconName(activity), activity.summary,
                             rawValue(activity.status), i == activities.size() - 1}});
    }
    m_rows.setRows(rows);
    const QString footer = workedFor(activities).value_or(QString());
    if (footer != m_workedFor) {
        m_workedFor = footer;
        Q_EMIT workedForChanged();
    }
}

QString ToolActivityGroup::friendlyToolName(const QString& name)
{
    const auto look = toolLooks().constFind(name);
    return look == toolLooks().cend() ? name : QString::fromUtf8(look->label);
}

QString ToolActivityGroup::iconName(const ToolActivity& activity)
{
    switch (activity.status) {
    case ToolActivity::Status::running: return QStringLiteral("hourglass");
    case ToolActivity::Status::failed: return QStringLiteral("xmark.circle");
    case ToolActivity::Status::done: break;
    }
    const auto look = toolLooks().constFind(activity.name);
    return look == toolLooks().cend() ? QStringLiteral("checkmark") : QString::fromUtf8(look->symbol);
}

std::optional<QString> ToolActivityGroup::workedFor(const QList<ToolActivity>& activities)
{
    if (activities.isEmpty())
        return std::nullopt;
    std::optional<QDateTime> end;
    for (const ToolActivity& activity : activities) {
        if (activity.status == ToolActivity::Status::running)
            return std::nullopt;
        if (activity.finishedAt && (!end || *activity.finishedAt > *end))
            end = activity.finishedAt;
    }
    if (!end)
        return std::nullopt;
    // Whole seconds, halves away from zero; a clock set back still reads 1s.
    const double seconds = double(activities.first().startedAt.msecsTo(*end)) / 1000.0;
    const qint64 n = std::max<qint64>(1, std::llround(seconds));
    return QStringLiteral("Worked for %1s").arg(n);
}
