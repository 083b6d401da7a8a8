#include "Shell/MenuCommands.h"

#include "Models/L10n.h"

#include <QVariantMap>
#include <algorithm>

namespace {

using Action = MenuCommands::Action;
using Menu = MenuCommands::Menu;

QKeySequence command(int key) { return QKeySequence(Qt::CTRL | key); }

}  // namespace

namespace HelpDestinations {

const QUrl& website()
{
    static const QUrl url(QStringLiteral("https://brimlet.app"));
    return url;
}

const QUrl& reportBug()
{
    static const QUrl url(QStringLiteral("https://brimlet.app/support/bug"));
    return url;
}

const QUrl& feedback()
{
    static const QUrl url(QStringLiteral("https://brimlet.app/support/feedback"));
    return url;
}

}  // namespace HelpDestinations

const QList<MenuCommands::Command>& MenuCommands::table()
{
    // No New Window item: there is only ever the one main window.
    static const QList<Command> commands = {
        {Menu::app, "About Brimlet", Action::about, {}, std::nullopt},
        {Menu::app, "Check for Updates…", Action::checkForUpdates, {}, std::nullopt},
        {Menu::app, "Quit Brimlet", Action::quit, command(Qt::Key_Q), std::nullopt, nullptr, true},
        {Menu::file, "Run Quick Sweep", Action::runQuickSweep, command(Qt::Key_R), std::nullopt},
        {Menu::file, "Ask AI", Action::askAI, command(Qt::Key_K), std::nullopt},
        {Menu::file, "Show Menu Bar Cleaner", Action::showMenuBarCleaner, {}, std::nullopt},
        {Menu::file, "Close Window", Action::closeWindow, command(Qt::Key_W), std::nullopt, nullptr, true},
        {Menu::view, "Overview", Action::showPage, command(Qt::Key_1), Page::dashboard},
        {Menu::view, "Junk Cleanup", Action::showPage, command(Qt::Key_2), Page::cleanup},
        {Menu::view, "Applications", Action::showPage, command(Qt::Key_3), Page::apps},
        {Menu::view, "Large Files", Action::showPage, command(Qt::Key_4), Page::files},
        {Menu::view, "Storage Atlas", Action::showPage, command(Qt::Key_5), Page::analyze},
        {Menu::view, "My Activity", Action::showPage, command(Qt::Key_6), Page::activity},
        {Menu::view, "Settings", Action::showPage, command(Qt::Key_7), Page::settings},
        {Menu::view, "Settings", Action::showPage, command(Qt::Key_Comma), Page::settings, "Settings"},
        {Menu::help, "Brimlet Website", Action::website, {}, std::nullopt},
        {Menu::help, "Report a Bug", Action::reportBug, {}, std::nullopt},
        {Menu::help, "Send Feedback", Action::feedback, {}, std::nullopt},
    };
    return commands;
}

QString MenuCommands::menuTitle(Menu menu)
{
    switch (menu) {
    case Menu::app: return QStringLiteral("Brimlet");
    case Menu::file: return L10n::tr("File");
    case Menu::view: return L10n::tr("View");
    case Menu::help: return L10n::tr("Help");
    }
    return {};
}

MenuCommands::MenuCommands(Handlers handlers, QObject* parent) : QObject(parent), m_handlers(std::move(handlers)) {}

bool MenuCommands::isEnabled(int index) const
{
    if (index < 0 || index >= table().size())
        return false;
    switch (table()[index].action) {
    case Action::runQuickSweep: return !m_handlers.scanning();
    case Action::checkForUpdates: return m_handlers.canCheckForUpdates();
    default: return true;
    }
}

void MenuCommands::trigger(int index)
{
    if (!isEnabled(index))
        return;
    const Command& entry = table()[index];
    if (entry.page)
        m_handlers.showPage(*entry.page);
    else
        m_handlers.perform(entry.action);
}

void MenuCommands::refresh() { Q_EMIT menusChanged(); }

QVariantList MenuCommands::menus() const
{
    QVariantList result;
    QVariantList items;
    std::optional<Menu> current;
    const auto close = [&] {
        if (current)
            result << QVariantMap{{QStringLiteral("title"), menuTitle(*current)}, {QStringLiteral("items"), items}};
        items.clear();
    };
    for (int index = 0; index < table().size(); ++index) {
        const Command& entry = table()[index];
        if (entry.menu != current) {
            close();
            current = entry.menu;
        }
        items << QVariantMap{
            {QStringLiteral("index"), index},
            {QStringLiteral("title"), L10n::tr(entry.title)},
            {QStringLiteral("shortcut"), entry.shortcut.toString(QKeySequence::PortableText)},
            {QStringLiteral("shortcutText"), entry.shortcut.toString(QKeySequence::NativeText)},
            {QStringLiteral("enabled"), isEnabled(index)},
            {QStringLiteral("tooltip"), entry.tooltip ? L10n::tr(entry.tooltip) : QString()},
            {QStringLiteral("separatorBefore"), entry.separatorBefore},
        };
    }
    close();
    return result;
}

QVariantList MenuCommands::shortcuts() const
{
    QVariantList result;
    for (int index = 0; index < table().size(); ++index) {
        const QKeySequence& shortcut = table()[index].shortcut;
        if (shortcut.isEmpty())
            continue;
        result << QVariantMap{{QStringLiteral("index"), index},
                              {QStringLiteral("shortcut"), shortcut.toString(QKeySequence::PortableText)},
                              {QStringLiteral("enabled"), isEnabled(index)}};
    }
    return result;
}

int MenuCommands::shortcutCount() const
{
    return int(std::count_if(table().begin(), table().end(), [](const Command& c) { return !c.shortcut.isEmpty(); }));
}
