/*
 * Checks how ToolActivityGroup turns a run of tool calls into labelled rows and a "Worked for"
 * footer. The static functions are tested on tables of cases: label and symbol per tool, and the
 * footer for given start and finish times. The last tests feed whole runs to a group and read its
 * row model, watching through signal spies that a run which changes updates its rows in place.
 * Expected texts are English except where a test switches the language, which is state shared by
 * the whole process.
 */
#include "Icon/SymbolCatalogue.h"
#include "Models/L10n.h"
#include "Pages/Chat/ToolActivityGroup.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <string_view>

namespace {

using Status = ToolActivity::Status;

// A fixed origin in UTC: calls are placed by milliseconds from here, so durations don't depend on
// the machine's clock or time zone.
const QDateTime ten = QDateTime(QDate(2026, 12, 19), QTime(10, 0), Qt::UTC);

// Without `finishMs` the finish time is left unset, whatever the status, so a failed call with no
// finish can be built too.
ToolActivity call(const QString& name, Status status, qint64 startMs = 0, std::optional<qint64> finishMs = {})
{
    ToolActivity activity;
    activity.name = name;
    activity.status = status;
    activity.startedAt = ten.addMSecs(startMs);
    if (finishMs)
        activity.finishedAt = ten.addMSecs(*finishMs);
    return activity;
}

// `symbol` is what a finished call shows; running and failed calls show the same symbol for every
// tool.
struct ToolCase {
    const char* name;
    const char* label;
    const char* symbol;
};

// Every tool the assistant may call, with its English label and its symbol once done.
const ToolCase tools[] = {
    {"getStorageSummary", "Reading storage", "externaldrive"},
    {"getSpaceOverview", "Reading space overview", "chart.pie"},
    {"getMountedVolumes", "Reading volumes", "externaldrive.connected.to.line.below"},
    {"getTrashSummary", "Reading Trash", "trash"},
    {"getRecentActivity", "Reading activity", "clock.arrow.circlepath"},
    {"listFiles", "Listing files", "folder"},
    {"listLargeFiles", "Finding large files", "doc.text.magnifyingglass"},
    {"inspectFolder", "Inspecting folder", "square.grid.2x2"},
    {"findFolders", "Finding folders", "folder.badge.questionmark"},
    {"searchByName", "Searching by name", "magnifyingglass"},
    {"getFileInfo", "Inspecting file", "info.circle"},
    {"listApplications", "Reading installed apps", "app.badge"},
    {"getAppUpdates", "Checking app updates", "arrow.down.app"},
    {"listDevCleanables", "Reading dev projects", "shippingbox"},
    {"getScanCategories", "Reading last scan", "sparkles"},
    {"proposeMoveToTrash", "Preparing trash review", "trash"},
    {"proposeReviewForCleanup", "Preparing review", "eye"},
    {"somethingNew", "somethingNew", "checkmark"},  // unknown: its own name and a plain tick
    {"liststorage", "liststorage", "checkmark"},    // names are compared exactly
};

}  // namespace

TEST(ToolActivityGroup, NamesEveryToolAndDrawsItsSymbolOnceDone)
{
    // Each symbol is also looked up in the catalogue, so a name misspelt in both the table and the
    // code still fails.
    for (const auto& tool : tools) {
        const QString name = QString::fromUtf8(tool.name);
        EXPECT_EQ(ToolActivityGroup::friendlyToolName(name), tool.label) << tool.name;
        EXPECT_EQ(ToolActivityGroup::iconName(call(name, Status::done)), tool.symbol) << tool.name;
        EXPECT_TRUE(SymbolCatalogue::contains(QString::fromUtf8(tool.symbol))) << tool.symbol;
        EXPECT_EQ(ToolActivityGroup::iconName(call(name, Status::running)), "hourglass") << tool.name;
        EXPECT_EQ(ToolActivityGroup::iconName(call(name, Status::failed)), "xmark.circle") << tool.name;
    }
    for (const char* symbol : {"hourglass", "xmark.circle"})
        EXPECT_TRUE(SymbolCatalogue::contains(QString::fromUtf8(symbol))) << symbol;
}

TEST(ToolActivityGroup, WorkedForRunsFromTheFirstStartToTheLatestFinish)
{
    // `nullopt` means no footer at all. The span runs from the start of the first call in the
    // list, not the earliest one: with starts at 3000 and 0 and a last finish at 5000 it is 2000
    // ms, so 2s. A running call holds the footer back even when others have finished, while a
    // failed one counts with its finish time. Spans are rounded to whole seconds, 2500 ms giving
    // 3s, and never read less than 1s: 300 ms and the negative span 1000 - 5000 both give 1s.
    const struct {
        const char* what;
        QList<ToolActivity> calls;
        std::optional<QString> footer;
    } cases[] = {
        {"an empty group", {}, std::nullopt},
        {"one call still running", {call("a", Status::done, 0, 900), call("b", Status::running, 1000), call("c", Status::done, 0, 1200)}, std::nullopt},
        {"2.5 s rounds up", {call("a", Status::done, 0, 1000), call("b", Status::done, 1000, 2500)}, "Worked for 3s"},
        {"2.4 s rounds down", {call("a", Status::done, 0, 2400), call("b", Status::done, 500, 1000)}, "Worked for 2s"},
        {"0.3 s reads 1s", {call("a", Status::done, 0, 300)}, "Worked for 1s"},
        {"a clock set back reads 1s", {call("a", Status::done, 5000, 1000)}, "Worked for 1s"},
        {"a failed call does not hold it back", {call("a", Status::done, 0, 1000), call("b", Status::failed, 1000, 12000)}, "Worked for 12s"},
        {"nothing finished", {call("a", Status::failed, 0), call("b", Status::failed, 10)}, std::nullopt},
        {"the start is the first call's", {call("a", Status::done, 3000, 4000), call("b", Status::done, 0, 5000)}, "Worked for 2s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolActivityGroup::workedFor(c.calls), c.footer) << c.what;
}

// Every label and the footer are looked up in the UI language; a rebuilt run shows the new one.
TEST(ToolActivityGroup, LabelsAndTheFooterReadInTheUiLanguage)
{
    const struct {
        const char* language;
        const char* trash;
        const char* footer;
    } cases[] = {
        {"de", "Papierkorb wird gelesen", "3 s gearbeitet"},
        {"fr", "Lecture de la Corbeille", "A travaillé 3 s"},
        {"ja", "ゴミ箱を読み取り中", "3秒間作業"},
    };
    // 2600 ms rounds up to the 3 seconds in each footer.
    const QList<ToolActivity> run{call("getTrashSummary", Status::done, 0, 2600)};
    for (const auto& c : cases) {
        L10n::setLanguage(QString::fromLatin1(c.language));
        // Both sides are truth values that must agree. For "listFiles" the translated label
        // differs from the English one and the name differs from the label, so both are false; for
        // "somethingNew" both are true. The `string_view` makes the right side compare characters,
        // not pointers.
        for (const ToolCase& tool : tools)  // a known tool's label is translated, an unknown one's name stays
            EXPECT_EQ(ToolActivityGroup::friendlyToolName(QString::fromUtf8(tool.name)) == QString::fromUtf8(tool.label),
                      std::string_view(tool.name) == tool.label) << c.language << " " << tool.name;
        // Made after the language is set, so its rows and footer are built in that language.
        ToolActivityGroup group;
        group.setActivities(run);
        EXPECT_EQ(group.rows()->value(0, "label"), QString::fromUtf8(c.trash)) << c.language;
        EXPECT_EQ(group.workedFor(), QString::fromUtf8(c.footer)) << c.language;
    }
    // The language outlives this test, and others here compare English text. The loop uses only
    // EXPECT checks, which don't return early, so a failed one still reaches this line.
    L10n::setLanguage(QStringLiteral("en"));
}

TEST(ToolActivityGroup, ARunThatGrowsOrFinishesKeepsItsRows)
{
    ToolActivityGroup group;
    // The tester and the spies are tied to this one model, so the group has to go on using it as
    // the run changes.
    KeyedListModel& rows = *group.rows();
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy footer(&group, &ToolActivityGroup::workedForChanged);

    // This object is altered and passed in again below, which keeps its id, so the group can tell
    // it is the same call.
    ToolActivity first = call("listFiles", Status::running);
    group.setActivities({first});
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, "label"), "Listing files");
    EXPECT_EQ(rows.value(0, "symbol"), "hourglass");
    EXPECT_EQ(rows.value(0, "status"), "running");
    EXPECT_EQ(rows.value(0, "last"), true);
    EXPECT_EQ(group.workedFor(), "");

    // The call finishes in place: one changed row, nothing removed or inserted.
    QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    first.status = Status::done;
    first.summary = QStringLiteral("12 items");
    // 1600 ms after the start, which rounds to the 2s expected below.
    first.finishedAt = ten.addMSecs(1600);
    group.setActivities({first});
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(rows.value(0, "symbol"), "folder");
    EXPECT_EQ(rows.value(0, "summary"), "12 items");
    EXPECT_EQ(group.workedFor(), "Worked for 2s");
    EXPECT_EQ(footer.count(), 1);

    // A further call joins the run: the first row is no longer the last, and the footer goes
    // until the new call is done.
    changed.clear();
    const ToolActivity second = call("getFileInfo", Status::running, 2000);
    group.setActivities({first, second});
    ASSERT_EQ(rows.rowCount(), 2);
    // The spies on inserted and removed rows were not cleared, so these totals cover both updates:
    // the second call's row is the only one added.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(rows.value(0, "last"), false);
    EXPECT_EQ(rows.value(1, "last"), true);
    EXPECT_EQ(rows.value(1, "activityId"), second.id.toString(QUuid::WithoutBraces));
    // With no footer the group gives an empty string, where the static `workedFor` gives
    // `nullopt`.
    EXPECT_EQ(group.workedFor(), "");
    // One signal when the footer appeared and one when it went; setting the same run again must
    // not add a third.
    EXPECT_EQ(footer.count(), 2);

    group.setActivities({first, second});  // the same run again: nothing to tell
    EXPECT_EQ(footer.count(), 2);
}
