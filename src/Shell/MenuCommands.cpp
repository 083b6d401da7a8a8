/*
 * Keeps the fixed command table and derives two row lists from it, the menus and the shortcuts. A
 * command is known by its index in table(): rebuild writes it into the rows, and trigger takes it
 * back and calls the matching handler. Titles and enabled states are worked out while rebuild
 * runs, so a new language or a changed answer from the handlers reaches the rows only through
 * refresh.
 */
#include "Shell/MenuCommands.h"

#include "Models/L10n.h"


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

// Commands of one menu must stand together, since rebuild ends a menu where the next entry names
// another one. Settings is listed twice because an entry holds one shortcut and it has two, Ctrl+7
// and Ctrl+comma. The list is built once and keeps the untranslated titles, so it stays valid when
// the language changes.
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

MenuCommands::MenuCommands(Handlers handlers, QObject* parent)
    : QObject(parent)
    , m_handlers(std::move(handlers))
    , m_menus({"name", "items"}, {}, this)
    , m_shortcuts({"command", "keys", "available"}, {}, this)
{
    // This already calls scanning and canCheckForUpdates, so both must be set by now; calling an
    // empty std::function throws.
    rebuild();
}

bool MenuCommands::isEnabled(int index) const
{
    // Checked before the table is read, as QML can pass trigger any number.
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
    // Asked afresh, because the state in the rows dates from the last rebuild and a scan may have
    // started since.
    if (!isEnabled(index))
        return;
    const Command& entry = table()[index];
    // The page decides the route, not the action: an entry with a page goes to showPage and never
    // reaches perform.
    if (entry.page)
        m_handlers.showPage(*entry.page);
    else
        m_handlers.perform(entry.action);
}

void MenuCommands::refresh()
{
    rebuild();
    Q_EMIT menusChanged();
}

// Laid over the rows before, so the menus keep their items and only changed texts and states
// reach them.
void MenuCommands::rebuild()
{
    QList<KeyedListModel::Row> menus;
    QList<KeyedListModel::Row> items;
    QList<KeyedListModel::Row> shortcuts;
    // Ends a menu: the items gathered since the last call become its list. The number of menus
    // closed so far is also this menu's place in m_items. Lists are made in the first build and
    // used again later, so the menu rows keep pointing to the same objects.
    const auto close = [&](Menu menu) {
        // Parented, so a view that holds one never takes it for its own.
        if (m_items.size() <= std::size_t(menus.size()))
            m_items.push_back(std::make_unique<KeyedListModel>(
                QList<QByteArray>{"command", "label", "shortcutText", "available", "tooltip"}, KeyedListModel::Shared{}, this));
        KeyedListModel* list = m_items[std::size_t(menus.size())].get();
        list->setRows(items);
        menus.append({QString::number(int(menu)), {menuTitle(menu), QVariant::fromValue<QObject*>(list)}});
        items.clear();
    };
    for (int index = 0; index < table().size(); ++index) {
        const Command& entry = table()[index];
        // The index is the same in every build, so a new language changes roles in the existing
        // rows instead of replacing them.
        const QString key = QString::number(index);
        items.append({key,
                      {index, L10n::tr(entry.title), entry.shortcut.toString(QKeySequence::NativeText), isEnabled(index),
                       entry.tooltip ? L10n::tr(entry.tooltip) : QString()}});
        // The shortcut goes out in two forms: native text for the label in the menu, portable text
        // for the key binding, which does not vary with platform or language.
        if (!entry.shortcut.isEmpty())
            shortcuts.append({key, {index, entry.shortcut.toString(QKeySequence::PortableText), isEnabled(index)}});
        // The end of the table is tested first, so the entry after the last is never read. Entries
        // 0 to 2 belong to the app menu; at 2 the next entry is in the file menu, so the app menu
        // is closed there.
        if (index + 1 == table().size() || table()[index + 1].menu != entry.menu)
            close(entry.menu);
    }
    m_menus.setRows(menus);
    m_shortcuts.setRows(shortcuts);
}
