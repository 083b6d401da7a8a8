/*
 * Drives MenuCommands through its public calls and checks the command table, the menu and shortcut
 * models built on it, and the Help addresses. A Recorder supplies the four callbacks, so a command
 * that runs leaves an entry in one of two lists, and two flags stand in for the program's state.
 * The helpers turn a shortcut or an action into an index of the static table, the number that
 * trigger() and isEnabled() take. The models show a changed flag after refresh(), so a test sets
 * the flag, refreshes and then reads the rows.
 */
#include "Support/QtPrinters.h"
#include "Models/L10n.h"
#include "Shell/MenuCommands.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using Action = MenuCommands::Action;

// The callbacks capture this, so a recorder must stay where it is and outlive the MenuCommands
// made from it. The tests declare it first, which destroys it last.
struct Recorder {
    QList<Action> actions;
    QList<Page> pages;
    // With these defaults both the quick sweep and the update check are enabled.
    bool scanning = false;
    bool canCheck = true;

    MenuCommands::Handlers handlers()
    {
        return {
            .perform = [this](Action action) { actions << action; },
            .showPage = [this](Page page) { pages << page; },
            .scanning = [this] { return scanning; },
            .canCheckForUpdates = [this] { return canCheck; },
        };
    }
};

int indexOf(const QString& shortcut)
{
    const auto& table = MenuCommands::table();
    for (int i = 0; i < table.size(); ++i) {
        // Compares parsed key sequences, not text, so the spelling of the argument need not match
        // the table's.
        if (table[i].shortcut == QKeySequence(shortcut))
            return i;
    }
    return -1;
}

// The list model of the menu at `row` of the menus.
KeyedListModel* itemsOf(MenuCommands& commands, int row)
{
    // The cast gives null when the stored object is not a KeyedListModel, which is why the layout
    // test asserts the result before using it.
    return qobject_cast<KeyedListModel*>(commands.menus()->value(row, "items").value<QObject*>());
}

// The row of a list that runs the command at `command` of the table, or -1.
int rowOf(const KeyedListModel* list, int command)
{
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->value(row, "command").toInt() == command)
            return row;
    }
    return -1;
}

// The search by shortcut can't find commands such as the update check, which has none, so this one
// goes by action.
int indexOf(Action action)
{
    const auto& table = MenuCommands::table();
    for (int i = 0; i < table.size(); ++i) {
        if (table[i].action == action)
            return i;
    }
    return -1;
}

}  // namespace

TEST(ShellCommands, EveryShortcutReachesItsCommand)
{
    // A case fills either page or action, never both; the empty one states that nothing of that
    // kind may happen.
    struct Case {
        const char* shortcut;
        std::optional<Page> page;
        std::optional<Action> action;
    };
    // Twelve shortcuts reach eleven targets, because Ctrl+7 and Ctrl+, both open the settings
    // page.
    const Case cases[] = {
        {"Ctrl+1", Page::dashboard, {}}, {"Ctrl+2", Page::cleanup, {}},  {"Ctrl+3", Page::apps, {}},
        {"Ctrl+4", Page::files, {}},     {"Ctrl+5", Page::analyze, {}},  {"Ctrl+6", Page::activity, {}},
        {"Ctrl+7", Page::settings, {}},  {"Ctrl+,", Page::settings, {}}, {"Ctrl+R", {}, Action::runQuickSweep},
        {"Ctrl+K", {}, Action::askAI},   {"Ctrl+Q", {}, Action::quit},   {"Ctrl+W", {}, Action::closeWindow},
    };
    for (const Case& c : cases) {
        // A new recorder for each case keeps the lists from carrying over what an earlier shortcut
        // did.
        Recorder recorder;
        MenuCommands commands(recorder.handlers());
        const int index = indexOf(QString::fromUtf8(c.shortcut));
        ASSERT_GE(index, 0) << c.shortcut;
        commands.trigger(index);
        // Both lists are compared each time. For Ctrl+K, pages must be empty and actions must hold
        // askAI alone, so a command that also opened a page would fail.
        EXPECT_EQ(recorder.pages, c.page ? QList<Page>{*c.page} : QList<Page>{}) << c.shortcut;
        EXPECT_EQ(recorder.actions, c.action ? QList<Action>{*c.action} : QList<Action>{}) << c.shortcut;
    }
    // Every shortcut is the primary modifier and one key, and no two commands share one.
    QSet<QString> seen;
    int withShortcut = 0;
    for (const MenuCommands::Command& command : MenuCommands::table()) {
        if (command.shortcut.isEmpty())
            continue;
        ++withShortcut;
        // A count of 1 rules out sequences of several key presses, and makes element 0 the whole
        // shortcut for the next check.
        EXPECT_EQ(command.shortcut.count(), 1);
        EXPECT_EQ(command.shortcut[0].keyboardModifiers(), Qt::ControlModifier) << command.title;
        EXPECT_FALSE(seen.contains(command.shortcut.toString())) << command.title;
        seen << command.shortcut.toString();
    }
    // Ties the table to the cases above: a thirteenth shortcut in the table without a case here
    // makes the counts differ.
    EXPECT_EQ(withShortcut, int(std::size(cases)));
}

TEST(ShellCommands, MenusInOrderWithoutDeveloperPageOrNewWindow)
{
    Recorder recorder;
    MenuCommands commands(recorder.handlers());
    // The tester checks the model's consistency when it is built and again on the model's signals;
    // in Fatal mode a broken rule aborts the run.
    QAbstractItemModelTester menusTester(commands.menus(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QStringList layout;
    for (int menu = 0; menu < commands.menus()->rowCount(); ++menu) {
        KeyedListModel* items = itemsOf(commands, menu);
        ASSERT_TRUE(items);
        QAbstractItemModelTester itemsTester(items, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QStringList titles;
        for (int item = 0; item < items->rowCount(); ++item)
            titles << items->value(item, "label").toString() + QLatin1Char('|') + items->value(item, "shortcutText").toString();
        // One string per menu, with each item as label, bar, shortcut. An item without a shortcut
        // ends in the bar, as in "Ask AI|Ctrl+K, Show Menu Bar Cleaner|".
        layout << commands.menus()->value(menu, "name").toString() + QStringLiteral(": ") + titles.join(QStringLiteral(", "));
    }
    EXPECT_EQ(layout, (QStringList{
                          QStringLiteral("Brimlet: About Brimlet|, Check for Updates…|, Quit Brimlet|Ctrl+Q"),
                          QStringLiteral("File: Run Quick Sweep|Ctrl+R, Ask AI|Ctrl+K, Show Menu Bar Cleaner|, Close Window|Ctrl+W"),
                          QStringLiteral("View: Overview|Ctrl+1, Junk Cleanup|Ctrl+2, Applications|Ctrl+3, Large Files|Ctrl+4, "
                                         "Storage Atlas|Ctrl+5, My Activity|Ctrl+6, Settings|Ctrl+7, Settings|Ctrl+,"),
                          QStringLiteral("Help: Brimlet Website|, Report a Bug|, Send Feedback|"),
                      }));
    // The sidebar does list the dev page, so its absence here is a rule of the menus alone.
    for (const MenuCommands::Command& command : MenuCommands::table())
        EXPECT_NE(command.page, Page::dev);
    // The View menu ends in two rows labelled Settings, for Ctrl+7 and Ctrl+,. Only the last one
    // carries a tooltip.
    KeyedListModel* view = itemsOf(commands, 2);
    EXPECT_EQ(view->value(view->rowCount() - 1, "tooltip").toString(), QStringLiteral("Settings"));
    EXPECT_EQ(view->value(view->rowCount() - 2, "tooltip").toString(), QString());
    // Each item names the command it runs.
    for (int menu = 0; menu < commands.menus()->rowCount(); ++menu) {
        KeyedListModel* items = itemsOf(commands, menu);
        for (int item = 0; item < items->rowCount(); ++item) {
            // The number in a row is an index into the table, so the label must equal the
            // translated title found there. A row pointing at its neighbour's command would fail.
            const int command = items->value(item, "command").toInt();
            EXPECT_EQ(L10n::tr(MenuCommands::table()[command].title), items->value(item, "label").toString());
        }
    }
}

TEST(ShellCommands, QuickSweepAndUpdateCheckFollowTheirFlags)
{
    Recorder recorder;
    MenuCommands commands(recorder.handlers());
    QAbstractItemModelTester shortcutsTester(commands.shortcuts(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    KeyedListModel* file = itemsOf(commands, 1);
    KeyedListModel* app = itemsOf(commands, 0);
    QAbstractItemModelTester fileTester(file, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&commands, &MenuCommands::menusChanged);
    // A refresh only tells what changed: the rows and the menus' lists stay.
    QSignalSpy fileChanged(file, &QAbstractItemModel::dataChanged);
    QSignalSpy shortcutsChanged(commands.shortcuts(), &QAbstractItemModel::dataChanged);
    QSignalSpy shortcutsRemoved(commands.shortcuts(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy menusRemoved(commands.menus(), &QAbstractItemModel::rowsRemoved);
    const int sweep = indexOf(Action::runQuickSweep);
    const int update = indexOf(Action::checkForUpdates);
    // A row of the shortcuts list is not the same number as a table index, so it is looked up by
    // the command it holds.
    const int rowOfSweep = rowOf(commands.shortcuts(), sweep);
    ASSERT_GE(rowOfSweep, 0);

    recorder.scanning = true;
    recorder.canCheck = false;
    // Setting the recorder's flags sends no signal; refresh() is what reads them again and updates
    // the rows. Two flags changed, yet menusChanged is expected once.
    commands.refresh();
    EXPECT_EQ(changed.size(), 1);
    EXPECT_FALSE(commands.isEnabled(sweep));
    EXPECT_FALSE(commands.isEnabled(update));
    // trigger() itself refuses a disabled command, so callers need not ask isEnabled() first.
    commands.trigger(sweep);
    commands.trigger(update);
    EXPECT_TRUE(recorder.actions.isEmpty());
    EXPECT_EQ(commands.shortcuts()->value(rowOfSweep, "keys").toString(), QStringLiteral("Ctrl+R"));
    EXPECT_FALSE(commands.shortcuts()->value(rowOfSweep, "available").toBool());
    EXPECT_FALSE(file->value(0, "available").toBool());  // Run Quick Sweep
    EXPECT_TRUE(file->value(1, "available").toBool());
    EXPECT_FALSE(app->value(1, "available").toBool());  // Check for Updates…
    // The same pointer as before the refresh: the item list was updated, not replaced.
    EXPECT_EQ(itemsOf(commands, 1), file);
    EXPECT_EQ(fileChanged.size(), 1);
    // Two commands were disabled but one shortcut row changed, because the update check has no
    // shortcut.
    EXPECT_EQ(shortcutsChanged.size(), 1);
    EXPECT_TRUE(shortcutsRemoved.isEmpty());
    EXPECT_TRUE(menusRemoved.isEmpty());

    recorder.scanning = false;
    recorder.canCheck = true;
    // There is no refresh() after the flags are set back, and both commands still run: trigger()
    // goes by the flags' present values, not by those of the last refresh.
    commands.trigger(sweep);
    commands.trigger(update);
    EXPECT_EQ(recorder.actions, (QList<Action>{Action::runQuickSweep, Action::checkForUpdates}));
    // The indices just outside the table at either end are ignored, so the count stays at 2.
    commands.trigger(-1);
    commands.trigger(int(MenuCommands::table().size()));
    EXPECT_EQ(recorder.actions.size(), 2);
}

TEST(ShellCommands, HelpAddressesAreFixedWebPages)
{
    for (const QUrl* url : {&HelpDestinations::website(), &HelpDestinations::reportBug(), &HelpDestinations::feedback()}) {
        EXPECT_TRUE(url->isValid());
        EXPECT_EQ(url->scheme(), QStringLiteral("https"));
    }
    // Equal addresses show that both calls return a reference to the same object.
    EXPECT_EQ(&HelpDestinations::website(), &HelpDestinations::website());  // built once
}
