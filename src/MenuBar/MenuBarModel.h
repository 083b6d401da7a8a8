#pragma once

#include "Async/Clock.h"
#include "Async/Timers.h"
#include "MenuBar/ActionButtonState.h"
#include "MenuBar/MenuBarItemModel.h"
#include "MenuBar/MenuBarJunk.h"
#include "MenuBar/MenuBarTabModel.h"
#include "MenuBar/StorageCard.h"
#include "MenuBar/TwoTapConfirm.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <memory>

class AppState;

// The menu-bar panel's state over the store: the rows of the last scan by tab, the panel's own
// selection (never the store's), the two-tap clean, and what the storage card, the section and
// the action button show. It reads the store on every change and calls it for every change of
// shared state; the file work is the store's. Main thread only.
class MenuBarModel : public QObject {
    Q_OBJECT

public:
    // What the middle of the panel shows, first match wins.
    enum class Section { scanning, noScan, list, allClean };

    MenuBarModel(AppState& store, std::shared_ptr<Clock> clock, std::shared_ptr<Timers> timers,
                 QObject* parent = nullptr);

    AppState& store() const { return m_store; }
    const MenuBarJunk& junk() const { return m_junk; }
    MenuBarItemModel& rows() { return m_rows; }
    MenuBarTabModel& tabs() { return m_tabs; }
    const TwoTapConfirm& confirmation() const { return m_confirm; }

    // The panel's own view state.
    const QSet<QString>& selection() const { return m_selection; }
    bool didInitializeSelection() const { return m_didInitializeSelection; }
    CleanupTab activeTab() const { return m_activeTab; }
    bool cleaning() const { return m_cleaning; }

    // Listed items in the selection: their number and size.
    qsizetype selectedCount() const;
    qint64 selectedBytes() const;
    // Every listed item of the active tab is ticked (and there is at least one).
    bool activeTabFullyTicked() const;

    Section section() const;
    ActionButtonState actionButton() const;
    StorageCard storageCard() const;
    // "… more on the Cleanup page" under the list; empty when nothing is held back.
    QString heldBackNote() const;
    // What the active tab shows without rows: "… are worth reviewing …", empty when it holds nothing.
    QString tabEmptyBody() const;

    // The tab buttons; switching tabs leaves a pending confirmation armed.
    void setActiveTab(CleanupTab tab);
    // Ticks every listed item, once per item list.
    void initializeSelectionIfNeeded();
    // A row's tick; disarms.
    void toggle(const QString& id);
    // Ticks or unticks every listed item of the active tab; disarms.
    void toggleActiveTab(bool selectAll);
    // The tab bar's "Select all" / "Clear all".
    void toggleActiveTab() { toggleActiveTab(!activeTabFullyTicked()); }
    // The first tap.
    void beginConfirm();
    // The second tap: the ticked, listed items go to the store's clean.
    void performClean();
    // A click on the action button, whatever state it is in.
    void pressActionButton();
    // The panel appeared: fetch missing disk figures, then tick everything listed.
    void shown();
    // The panel went away: a pending confirmation ends.
    void hidden();
    // The links to the main window's cleanup page.
    void reviewOnCleanupPage();

Q_SIGNALS:
    // Anything the panel shows changed, other than the countdown.
    void changed();
    // The countdown moved on; while armed, at most 30 times a second.
    void countdownTicked();
    // The main window should come forward (it shows the page already set).
    void openMainWindowRequested();

private:
    void followStore();
    void rebuild();
    void listChanged();
    void repairActiveTab(const QList<CleanupTab>& before);
    void setSelection(QSet<QString> selection);
    void finishClean();
    void refreshViews();
    QList<JunkItem> cleanTargets() const;

    AppState& m_store;
    std::shared_ptr<Clock> m_clock;
    TwoTapConfirm m_confirm;
    MenuBarJunk m_junk;
    MenuBarItemModel m_rows;
    MenuBarTabModel m_tabs;
    QSet<QString> m_selection;
    bool m_didInitializeSelection = false;
    CleanupTab m_activeTab = CleanupTab::userJunk;
    bool m_cleaning = false;
    bool m_listChangedWhileCleaning = false;
};
