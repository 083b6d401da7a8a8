/*
 * Checks the rules behind the dev-tools page as plain functions: projects and selected ids go in
 * as values, and lists, id sets, texts and flags come out. The two helpers build projects with
 * known folder sizes, so expected figures can be worked out by hand. Several tests feed one result
 * into the next call, as one click follows another. A folder's full path is its id, and that id
 * links projects to a selection.
 */
#include "Pages/DevTools/DevToolsRules.h"

#include "Support/QtPrinters.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace DevToolsRules;

namespace {

// Powers of ten, not 1024: the texts below expect 1'234'567'890 bytes to read 1.2 GB.
constexpr qint64 GB = 1'000'000'000;

// A project under /home/u/Code with folders of the given names and sizes.
DevProject project(const QString& name, DevStack stack, const QList<std::pair<const char*, qint64>>& folders = {})
{
    const QString path = QStringLiteral("/home/u/Code/") + name;
    // Filled by position, so a member added to or moved within DevProject can shift these values.
    // The folders and the total start empty and are filled together in the loop.
    DevProject p{path, QUrl::fromLocalFile(path), name, stack, {}, 0, {}};
    for (const auto& [folder, bytes] : folders) {
        const QString id = path + QLatin1Char('/') + QLatin1String(folder);
        p.cleanables << DevCleanable{id, QUrl::fromLocalFile(id), QString::fromLatin1(folder), bytes, 1};
        p.totalCleanableBytes += bytes;
    }
    return p;
}

// One project's folder ids in the form a selection has. Folder names within a project must differ,
// or two folders would collapse into one id.
QSet<QString> ids(const DevProject& p)
{
    QSet<QString> set;
    for (const DevCleanable& c : p.cleanables)
        set.insert(c.id);
    return set;
}

}  // namespace

TEST(DevToolsRules, EcosystemsAreListedLargestFirstWithTheirProjects)
{
    const QList<DevProject> all{
        project("web", DevStack::node, {{"node_modules", 3 * GB}}), project("cli", DevStack::rust, {{"target", 5 * GB}}),
        project("ml", DevStack::python, {{".venv", 8 * GB}}),       project("app", DevStack::node, {{"dist", 2 * GB}}),
        project("empty", DevStack::go),
    };
    // Worked out by hand: python 8 GB, node 3 + 2 = 5 GB, rust 5 GB, go 0. Web and app share one
    // entry, so five projects give four.
    const QList<StackEntry> stacks = availableStacks(all);
    ASSERT_EQ(stacks.size(), 4);
    EXPECT_EQ(stacks[0], (StackEntry{DevStack::python, 1, 8 * GB}));
    // Node and Rust tie at 5 GB; their order is not fixed.
    const QList<DevStack> middle{stacks[1].stack, stacks[2].stack};
    EXPECT_TRUE(middle.contains(DevStack::node) && middle.contains(DevStack::rust));
    // The short list starts at entry 1 of the full one, hence the + 1 to get back to node's entry.
    EXPECT_EQ(stacks[middle.indexOf(DevStack::node) + 1].count, 2);
    EXPECT_EQ(stacks[3], (StackEntry{DevStack::go, 1, 0}));  // projects without bytes still count, last
    EXPECT_TRUE(availableStacks({}).isEmpty());
}

TEST(DevToolsRules, TheFilterNarrowsTheListButNotTheTotal)
{
    QList<DevProject> all;
    for (int i = 0; i < 10; ++i)
        all << project(QString::number(i), i < 3 ? DevStack::rust : DevStack::node, {{"target", 100}});
    const QList<DevProject> rust = filtered(all, DevStack::rust);
    EXPECT_EQ(rust.size(), 3);
    EXPECT_EQ(rust.first().name, "0");
    EXPECT_EQ(filtered(all, std::nullopt), all);
    EXPECT_TRUE(filtered(all, DevStack::php).isEmpty());
    EXPECT_EQ(totalReclaimable(all), 1000);
    // The count comes from the filtered list but the bytes from the full one: 10 × 100 = 1000
    // bytes read 1.0 KB, while the three Rust projects alone hold 300.
    EXPECT_EQ(headerSubtitle(false, 0, rust.size(), totalReclaimable(all)), "3 projects · 1.0 KB reclaimable");
}

TEST(DevToolsRules, HeaderAndButtonTexts)
{
    // While loading, both texts show the percentage, whatever the count. It is cut, not rounded,
    // and capped: 0.439 gives 43, 0.999 gives 99 and 1.7 gives 100. When idle, zero projects shown
    // brings the invitation to scan, even though the byte total passed in is not zero.
    const struct {
        bool loading;
        double progress;
        qsizetype shown;
        const char* subtitle;
        const char* rescan;
    } header[] = {
        {true, 0.439, 0, "Scanning · 43%", "Scanning · 43%"},
        {true, 0.999, 5, "Scanning · 99%", "Scanning · 99%"},
        {true, 1.7, 5, "Scanning · 100%", "Scanning · 100%"},
        {false, 0, 0, "Scan your code folders for build & dependency caches.", "Rescan"},
        {false, 0, 1, "1 project · 1.2 GB reclaimable", "Rescan"},
        {false, 0, 4, "4 projects · 1.2 GB reclaimable", "Rescan"},
    };
    for (const auto& c : header) {
        EXPECT_EQ(headerSubtitle(c.loading, c.progress, c.shown, 1'234'567'890), QString::fromUtf8(c.subtitle));
        EXPECT_EQ(rescanLabel(c.loading, c.progress), QString::fromUtf8(c.rescan));
    }

    // Nothing selected and the negative -5 both read Clean and disable the button. A running clean
    // disables it too, whatever is selected, and shows the cut percentage: 25 for 0.255.
    const struct {
        bool cleaning;
        double progress;
        qint64 selected;
        const char* label;
        bool disabled;
    } clean[] = {
        {false, 0, 0, "Clean", true},
        {false, 0, 1, "Clean 1 B", false},
        {false, 0, 1'234'567'890, "Clean 1.2 GB", false},
        {true, 0.255, 1'234'567'890, "Cleaning · 25%", true},
        {false, 0, -5, "Clean", true},
    };
    for (const auto& c : clean) {
        EXPECT_EQ(cleanLabel(c.cleaning, c.progress, c.selected), QString::fromUtf8(c.label));
        EXPECT_EQ(cleanDisabled(c.cleaning, c.selected), c.disabled) << c.label;
    }
}

TEST(DevToolsRules, SelectAllReplacesTheSelectionWithTheProjectsShown)
{
    const DevProject web = project("web", DevStack::node, {{"node_modules", 10}, {"dist", 5}});
    const DevProject cli = project("cli", DevStack::rust, {{"target", 20}});
    const DevProject tool = project("tool", DevStack::rust, {{"target", 30}});
    const QList<DevProject> all{web, cli, tool};

    // With a filter on Rust after both Node folders were picked, only the Rust folders stay.
    const QList<DevProject> rust = filtered(all, DevStack::rust);
    // The result is built from the shown projects alone, so web's folders, selected earlier and
    // now hidden by the filter, cannot stay in the selection unseen.
    const QSet<QString> afterSelect = afterSelectAll(rust, ids(web));
    EXPECT_EQ(afterSelect, ids(cli) + ids(tool));
    EXPECT_TRUE(allSelected(folderIds(rust), afterSelect));
    // Deselect all then empties the whole selection; the Node folders do not come back.
    EXPECT_TRUE(afterSelectAll(rust, afterSelect + ids(web)).isEmpty());

    // Projects without folders: nothing to select, the button keeps reading Select all.
    const QList<DevProject> bare{project("bare", DevStack::go)};
    // An empty folder list does not count as selected here, whereas projectAllSelected is true for
    // a single project without folders.
    EXPECT_FALSE(allSelected(folderIds(bare), {}));
    EXPECT_TRUE(afterSelectAll(bare, {}).isEmpty());
}

TEST(DevToolsRules, AProjectsCheckboxSelectsAllOfItsFoldersOrNone)
{
    const DevProject web = project("web", DevStack::node, {{"node_modules", 10}, {"dist", 5}, {".cache", 1}});
    const DevProject cli = project("cli", DevStack::rust, {{"target", 20}});
    const QString one = web.cleanables[1].id;
    const QSet<QString> partial{one, cli.cleanables[0].id};

    // The second flag is also true when every folder is selected, so a half-checked state is the
    // second flag without the first.
    const struct {
        QSet<QString> selected;
        bool all;
        bool some;
    } states[] = {{ids(web), true, true}, {partial, false, true}, {{}, false, false}};
    for (const auto& s : states) {
        EXPECT_EQ(projectAllSelected(web, s.selected), s.all);
        EXPECT_EQ(projectSomeSelected(web, s.selected), s.some);
    }
    const DevProject bare = project("bare", DevStack::go);
    EXPECT_TRUE(projectAllSelected(bare, {}));
    EXPECT_FALSE(projectSomeSelected(bare, {}));
    EXPECT_EQ(afterToggleAll(bare, partial), partial);

    // A partly selected project is completed, not cleared: web goes from one folder to three. Only
    // a toggle from the full state removes them.
    const QSet<QString> all = afterToggleAll(web, partial);
    EXPECT_EQ(all, ids(web) + ids(cli));
    EXPECT_EQ(afterToggleAll(web, all), ids(cli));  // the other project keeps its folder
}

TEST(DevToolsRules, TheConfirmationCountsOnlyFoldersThatStillExist)
{
    const DevProject web = project("web", DevStack::node, {{"node_modules", 1'000'000}, {"dist", 234'000}});
    // The third id belongs to no project in the list, as when a folder has gone since it was
    // picked. It is not counted, so three ids give 2.
    const QSet<QString> selected = ids(web) + QSet<QString>{QStringLiteral("/home/u/Code/gone/target")};
    EXPECT_EQ(matchingSelectedCount({web}, selected), 2);
    EXPECT_EQ(matchingSelectedCount({}, selected), 0);

    const ZestConfirmContent content = confirmContent(2, 1'234'000);
    EXPECT_EQ(content.title, "Purge selected build & cache folders?");
    EXPECT_EQ(content.message, "2 folders · 1.2 MB. Everything can be regenerated by rerunning your package manager.");
    EXPECT_EQ(content.confirmLabel, "Move to Trash");
    EXPECT_EQ(content.confirmSymbol, "trash");
    EXPECT_TRUE(content.destructive);
    EXPECT_EQ(content.cancelLabel, "Cancel");
    EXPECT_TRUE(content.details.isEmpty());
    EXPECT_TRUE(content.paths.isEmpty());
    EXPECT_EQ(confirmContent(1, 5).message, "1 folder · 5 B. Everything can be regenerated by rerunning your package manager.");
}

TEST(DevToolsRules, NudgesPageTheStripByThreeChips)
{
    const QList<StackEntry> five{{DevStack::node}, {DevStack::rust}, {DevStack::python}, {DevStack::go}, {DevStack::php}};
    const QStringList chips = chipIds(five);
    EXPECT_EQ(chips, (QStringList{"all", "stack-node", "stack-rust", "stack-python", "stack-go", "stack-php"}));
    const QStringList two = chipIds({{DevStack::node}, {DevStack::swift}});

    // A nudge moves three positions from the held chip and stops at the ends. Python at 3 goes
    // forward to 6, cut to 5, and back to 0; node at 1 would reach -2 and stops at 0. An empty or
    // unknown id counts as position 0, and an empty strip gives an empty target.
    const struct {
        QStringList chips;
        QString held;
        bool forward;
        QString target;
    } cases[] = {
        {chips, "", true, "stack-python"},            // a new strip: index 3
        {chips, "stack-python", true, "stack-php"},  // never past the last chip
        {chips, "stack-python", false, "all"},
        {chips, "stack-node", false, "all"},
        {chips, "stack-ruby", true, "stack-python"},  // gone since: counted from the first
        {two, "", true, "stack-swift"},
        {two, "stack-swift", true, "stack-swift"},
        {{}, "", true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nudgeTarget(c.chips, c.held, c.forward), c.target) << qPrintable(c.held) << c.forward;
}

TEST(DevToolsRules, AnEdgeWithinFourPointsCountsAsReached)
{
    EXPECT_FALSE(hiddenBefore(0));
    EXPECT_FALSE(hiddenBefore(4));
    EXPECT_TRUE(hiddenBefore(4.5));
    EXPECT_FALSE(hiddenAfter(0, 300, 400));  // everything fits
    // What is left after the view is content minus view minus offset: 500 - 400 - 96 = 4 counts as
    // reached, while 95.5 leaves 4.5 and is hidden.
    EXPECT_FALSE(hiddenAfter(96, 500, 400));
    EXPECT_TRUE(hiddenAfter(95.5, 500, 400));
    EXPECT_TRUE(hiddenAfter(0, 500, 400));
}

TEST(DevToolsRules, FolderIconsGoByTheExactName)
{
    // Upper and lower case matter, so Build does not match build; it gets the plain folder icon,
    // as tmp/cache does.
    const struct {
        const char* name;
        TkIcon icon;
    } cases[] = {
        {"node_modules", TkIcon::packageX}, {".venv", TkIcon::packageX}, {"build", TkIcon::archive},
        {"Pods", TkIcon::archive},          {".cache", TkIcon::layers},  {"__pycache__", TkIcon::layers},
        {"Build", TkIcon::folder},          {"tmp/cache", TkIcon::folder},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cleanableIcon(QString::fromUtf8(c.name)), c.icon) << c.name;
    EXPECT_EQ(label(DevStack::java), "JVM");
    EXPECT_EQ(label(DevStack::swift), "Swift / Xcode");
    EXPECT_EQ(glyph(DevStack::mixed), "shippingbox");
}

TEST(DevToolsRules, TheDebugLineCountsProjectsFoldersAndTheCacheAge)
{
    const QDateTime now(QDate(2026, 12, 19), QTime(12, 0), QTimeZone::utc());
    const QList<DevProject> all{project("web", DevStack::node, {{"node_modules", 1}, {"dist", 1}}),
                                project("cli", DevStack::rust, {{"target", 1}})};
    // 7500 seconds are 125 minutes, hence 2h 5m. The current time is an argument, so the text does
    // not depend on when the test runs.
    EXPECT_EQ(debugSummary(all, now.addSecs(-7500), now), "dev: 2 projects · 3 cleanables · cache 2h 5m");
    EXPECT_EQ(debugSummary({}, std::nullopt, now), "dev: 0 projects · 0 cleanables · cache —");
}
