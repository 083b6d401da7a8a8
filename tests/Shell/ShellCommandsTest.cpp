#include "Support/QtPrinters.h"
#include "Shell/MenuCommands.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using Action = MenuCommands::Action;

struct Recorder {
    QList<Action> actions;
    QList<Page> pages;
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
        if (table[i].shortcut == QKeySequence(shortcut))
            return i;
    }
    return -1;
}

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
    struct Case {
        const char* shortcut;
        std::optional<Page> page;
        std::optional<Action> action;
    };
    const Case cases[] = {
        {"Ctrl+1", Page::dashboard, {}}, {"Ctrl+2", Page::cleanup, {}},  {"Ctrl+3", Page::apps, {}},
        {"Ctrl+4", Page::files, {}},     {"Ctrl+5", Page::analyze, {}},  {"Ctrl+6", Page::activity, {}},
        {"Ctrl+7", Page::settings, {}},  {"Ctrl+,", Page::settings, {}}, {"Ctrl+R", {}, Action::runQuickSweep},
        {"Ctrl+K", {}, Action::askAI},   {"Ctrl+Q", {}, Action::quit},   {"Ctrl+W", {}, Action::closeWindow},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        MenuCommands commands(recorder.handlers());
        const int index = indexOf(QString::fromUtf8(c.shortcut));
        ASSERT_GE(index, 0) << c.shortcut;
        commands.trigger(index);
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
        EXPECT_EQ(command.shortcut.count(), 1);
        EXPECT_EQ(command.shortcut[0].keyboardModifiers(), Qt::ControlModifier) << command.title;
        EXPECT_FALSE(seen.contains(command.shortcut.toString())) << command.title;
        seen << command.shortcut.toString();
    }
    EXPECT_EQ(withShortcut, int(std::size(cases)));
}

TEST(ShellCommands, MenusInOrderWithoutDeveloperPageOrNewWindow)
{
    Recorder recorder;
    MenuCommands commands(recorder.handlers());
    const QVariantList menus = commands.menus();
    QStringList layout;
    for (const QVariant& menu : menus) {
        QStringList titles;
        for (const QVariant& item : menu.toMap().value(QStringLiteral("items")).toList())
            titles << item.toMap().value(QStringLiteral("title")).toString() + QLatin1Char('|')
                          + item.toMap().value(QStringLiteral("shortcutText")).toString();
        layout << menu.toMap().value(QStringLiteral("title")).toString() + QStringLiteral(": ") + titles.join(QStringLiteral(", "));
    }
    EXPECT_EQ(layout, (QStringList{
                          QStringLiteral("Brimlet: About Brimlet|, Check for Updates…|, Quit Brimlet|Ctrl+Q"),
                          QStringLiteral("File: Run Quick Sweep|Ctrl+R, Ask AI|Ctrl+K, Show Menu Bar Cleaner|, Close Window|Ctrl+W"),
                          QStringLiteral("View: Overview|Ctrl+1, Junk Cleanup|Ctrl+2, Applications|Ctrl+3, Large Files|Ctrl+4, "
                                         "Storage Atlas|Ctrl+5, My Activity|Ctrl+6, Settings|Ctrl+7, Settings|Ctrl+,"),
                          QStringLiteral("Help: Brimlet Website|, Report a Bug|, Send Feedback|"),
                      }));
    for (const MenuCommands::Command& command : MenuCommands::table())
        EXPECT_NE(command.page, Page::dev);
    const QVariantMap commaItem = menus[2].toMap().value(QStringLiteral("items")).toList().last().toMap();
    EXPECT_EQ(commaItem.value(QStringLiteral("tooltip")).toString(), QStringLiteral("Settings"));
}

TEST(ShellCommands, QuickSweepAndUpdateCheckFollowTheirFlags)
{
    Recorder recorder;
    MenuCommands commands(recorder.handlers());
    QSignalSpy changed(&commands, &MenuCommands::menusChanged);
    const int sweep = indexOf(Action::runQuickSweep);
    const int update = indexOf(Action::checkForUpdates);

    recorder.scanning = true;
    recorder.canCheck = false;
    commands.refresh();
    EXPECT_EQ(changed.size(), 1);
    EXPECT_FALSE(commands.isEnabled(sweep));
    EXPECT_FALSE(commands.isEnabled(update));
    commands.trigger(sweep);
    commands.trigger(update);
    EXPECT_TRUE(recorder.actions.isEmpty());
    QVariantMap shortcut;
    for (const QVariant& entry : commands.shortcuts()) {
        if (entry.toMap().value(QStringLiteral("index")).toInt() == sweep)
            shortcut = entry.toMap();
    }
    EXPECT_EQ(shortcut.value(QStringLiteral("shortcut")).toString(), QStringLiteral("Ctrl+R"));
    EXPECT_FALSE(shortcut.value(QStringLiteral("enabled")).toBool());

    recorder.scanning = false;
    recorder.canCheck = true;
    commands.trigger(sweep);
    commands.trigger(update);
    EXPECT_EQ(recorder.actions, (QList<Action>{Action::runQuickSweep, Action::checkForUpdates}));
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
    EXPECT_EQ(&HelpDestinations::website(), &HelpDestinations::website());  // built once
}
