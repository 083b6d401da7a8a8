#pragma once

#include "Kit/KeyedListModel.h"
#include "Models/Enums.h"

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <qqmlintegration.h>
#include <vector>

// The web addresses of the Help menu.
namespace HelpDestinations {
const QUrl& website();
const QUrl& reportBug();
const QUrl& feedback();
}  // namespace HelpDestinations

// The application's menu commands with their keyboard shortcuts, as data: the menu bar the main
// window shows on Alt and the shortcuts of every window are built from it. Titles are looked up
// in the UI language each time the menus are built.
class MenuCommands : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // Rows: name, items (a list of its own with rows command (the index in table()), label,
    // shortcutText, available, tooltip, keyed by the command's index).
    Q_PROPERTY(KeyedListModel* menus READ menus CONSTANT)
    // Rows command, keys (portable text), available for every command that has a shortcut; always
    // the same rows, in the same order, so a window keeps its shortcut objects and only their
    // states follow.
    Q_PROPERTY(KeyedListModel* shortcuts READ shortcuts CONSTANT)

public:
    enum class Action {
        about, checkForUpdates, quit,
        runQuickSweep, askAI, showMenuBarCleaner, closeWindow,
        showPage,
        website, reportBug, feedback,
    };
    enum class Menu { app, file, view, help };

    struct Command {
        Menu menu;
        const char* title;
        Action action;
        QKeySequence shortcut;
        std::optional<Page> page;
        const char* tooltip = nullptr;
        bool separatorBefore = false;
    };

    // What the commands act on; every handler runs on the main thread.
    struct Handlers {
        std::function<void(Action)> perform;           // every action but showPage
        std::function<void(Page)> showPage;
        std::function<bool()> scanning;                 // "Run Quick Sweep" is off meanwhile
        std::function<bool()> canCheckForUpdates;
    };

    static const QList<Command>& table();
    static QString menuTitle(Menu menu);

    explicit MenuCommands(Handlers handlers, QObject* parent = nullptr);

    bool isEnabled(int index) const;
    // Runs the command at `index` of table() when it is enabled.
    Q_INVOKABLE void trigger(int index);
    // Rebuilds the menus (new language, a scan started or ended, the updater's flag changed).
    void refresh();

    KeyedListModel* menus() { return &m_menus; }
    KeyedListModel* shortcuts() { return &m_shortcuts; }

Q_SIGNALS:
    void menusChanged();

private:
    void rebuild();

    Handlers m_handlers;
    KeyedListModel m_menus;
    std::vector<std::unique_ptr<KeyedListModel>> m_items;  // one per menu, in menu order
    KeyedListModel m_shortcuts;
};
