#pragma once

#include "Kit/ZestConfirmContent.h"
#include "Models/DevProject.h"
#include "Models/TkIcon.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// What the developer tools page derives from the store's project list and folder selection, as
// pure functions: each call works from the values it is given, in the current UI language.
namespace DevToolsRules {

// An ecosystem present among the projects, with its number of projects and their total bytes.
struct StackEntry {
    DevStack stack = DevStack::mixed;
    qint64 count = 0;
    qint64 bytes = 0;
    bool operator==(const StackEntry&) const = default;
};

// The ecosystem's display name, the same in every language, and its symbol.
QString label(DevStack stack);
QString glyph(DevStack stack);
// The icon of a regenerable folder, by its exact name.
TkIcon cleanableIcon(const QString& folderName);

// The projects of one ecosystem (all of them without a filter), in the store's order.
QList<DevProject> filtered(const QList<DevProject>& all, std::optional<DevStack> filter);
qint64 totalReclaimable(const QList<DevProject>& all);
// Every ecosystem with projects, the largest byte total first (equal totals keep their order).
QList<StackEntry> availableStacks(const QList<DevProject>& all);

// The whole percentage of a fraction, the rest dropped: 0.439 reads 43.
qint64 percent(double fraction);
QString headerSubtitle(bool loading, double progress, qsizetype shown, qint64 totalBytes);
QString rescanLabel(bool loading, double progress);
QString cleanLabel(bool cleaning, double progress, qint64 selectedBytes);
bool cleanDisabled(bool cleaning, qint64 selectedBytes);
// The one-line summary of the debug ribbon; not localised.
QString debugSummary(const QList<DevProject>& all, const std::optional<QDateTime>& loadedAt, const QDateTime& now);

// The ids of every folder of these projects, project by project.
QStringList folderIds(const QList<DevProject>& projects);
// Select all's state: there are folders and every one is selected.
bool allSelected(const QStringList& ids, const QSet<QString>& selected);
// Every folder of the project is selected (a project without folders counts as all selected).
bool projectAllSelected(const DevProject& project, const QSet<QString>& selected);
bool projectSomeSelected(const DevProject& project, const QSet<QString>& selected);
// The selection after Select all (or Deselect all when everything shown is already selected).
QSet<QString> afterSelectAll(const QList<DevProject>& shown, const QSet<QString>& selected);
// The selection after a project's checkbox: all of its folders in, or all out when all were in.
QSet<QString> afterToggleAll(const DevProject& project, const QSet<QString>& selected);

// The ids of the selection that name a folder of the projects: ids left from an earlier scan
// are not counted.
qsizetype matchingSelectedCount(const QList<DevProject>& all, const QSet<QString>& selected);
ZestConfirmContent confirmContent(qsizetype folders, qint64 bytes);

// The chips of the ecosystem strip by identifier: "all", then "stack-<raw value>" per ecosystem.
QString chipId(std::optional<DevStack> stack);
QStringList chipIds(const QList<StackEntry>& stacks);
// The chip a nudge scrolls to: three chips on or back from the one held (the first when it holds
// none or one no longer there), never past either end. Empty when there are no chips.
QString nudgeTarget(const QStringList& chips, const QString& held, bool forward);
// Whether content lies hidden before the visible part of a scroll view and after it; content
// scrolled by 4 points or less from an end counts as being at that end.
bool hiddenBefore(double offset);
bool hiddenAfter(double offset, double contentLength, double containerLength);

}  // namespace DevToolsRules
