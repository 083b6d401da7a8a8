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
    // The UI language, for the panel's fixed texts to follow.
    Q_PROPERTY(QString language READ language NOTIFY changed)
    // The cleanup section.
    // "scanning", "noScan", "list" or "allClean".
    Q_PROPERTY(QString section READ sectionName NOTIFY changed)
    Q_PROPERTY(double scanProgress READ scanProgress NOTIFY changed)
    Q_PROPERTY(QString scanPercent READ scanPercent NOTIFY changed)
    // Rows \c tab, \c label, \c symbol, \c counter, \c active.
    Q_PROPERTY(QAbstractItemModel* tabs READ tabModel CONSTANT)
    // Rows \c itemId, \c label, \c subtitle, \c bytes, \c sizeText, \c icon, \c selected.
    Q_PROPERTY(QAbstractItemModel* rows READ rowModel CONSTANT)
    Q_PROPERTY(QString activeTab READ activeTabName WRITE selectTab NOTIFY changed)
    Q_PROPERTY(bool activeTabHasRows READ activeTabHasRows NOTIFY changed)
    Q_PROPERTY(bool activeTabFullyTicked READ activeTabFullyTicked NOTIFY changed)
    Q_PROPERTY(QString heldBackNote READ heldBackNote NOTIFY changed)
    Q_PROPERTY(QString tabEmptyBody READ tabEmptyBody NOTIFY changed)
    // The storage card.
    Q_PROPERTY(QString freeText READ freeText NOTIFY changed)
    Q_PROPERTY(QString usedText READ usedText NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString cleanableText READ cleanableText NOTIFY changed)
    Q_PROPERTY(QString health READ health NOTIFY changed)
    Q_PROPERTY(QString healthLabel READ healthLabel NOTIFY changed)
    Q_PROPERTY(double usedFraction READ usedFraction NOTIFY changed)
    Q_PROPERTY(double cleanableFraction READ cleanableFraction NOTIFY changed)
    // The action button; it also follows the countdown.
    Q_PROPERTY(QString buttonKind READ buttonKind NOTIFY buttonChanged)
    Q_PROPERTY(QString buttonTitle READ buttonTitle NOTIFY buttonChanged)
    Q_PROPERTY(QString buttonSubtitle READ buttonSubtitle NOTIFY buttonChanged)
    Q_PROPERTY(QString buttonFill READ buttonFill NOTIFY buttonChanged)
    Q_PROPERTY(QString buttonInk READ buttonInk NOTIFY buttonChanged)
    Q_PROPERTY(bool buttonBusy READ buttonBusy NOTIFY buttonChanged)
    Q_PROPERTY(bool buttonEnabled READ buttonEnabled NOTIFY buttonChanged)
    Q_PROPERTY(double buttonOpacity READ buttonOpacity NOTIFY buttonChanged)
    // The fraction of the countdown still to run; below 0 when none runs.
    Q_PROPERTY(double countdownProgress READ countdownProgress NOTIFY buttonChanged)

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

    // The same for QML, as text.
    QString language() const;
    QString sectionName() const;
    double scanProgress() const;
    QString scanPercent() const;
    QAbstractItemModel* tabModel() { return &m_tabs; }
    QAbstractItemModel* rowModel() { return &m_rows; }
    QString activeTabName() const { return rawValue(m_activeTab); }
    bool activeTabHasRows() const { return !m_junk.itemsFor(m_activeTab).isEmpty(); }
    QString freeText() const;
    QString usedText() const;
    QString totalText() const;
    QString cleanableText() const;
    QString health() const;
    QString healthLabel() const;
    double usedFraction() const { return storageCard().usedFraction; }
    double cleanableFraction() const { return storageCard().cleanableFraction; }
    QString buttonKind() const;
    QString buttonTitle() const { return actionButton().title; }
    QString buttonSubtitle() const { return actionButton().subtitle; }
    QString buttonFill() const;
    QString buttonInk() const;
    bool buttonBusy() const { return actionButton().busy; }
    bool buttonEnabled() const { return actionButton().enabled; }
    double buttonOpacity() const { return actionButton().opacity(); }
    double countdownProgress() const { return actionButton().countdownProgress.value_or(-1); }

    // The tab buttons; switching tabs leaves a pending confirmation armed.
    void setActiveTab(CleanupTab tab);
    // The same by the tab's raw value; any other text picks no tab.
    Q_INVOKABLE void selectTab(const QString& tab);
    // Ticks every listed item, once per item list.
    void initializeSelectionIfNeeded();
    // A row's tick; disarms.
    Q_INVOKABLE void toggle(const QString& id);
    // Ticks or unticks every listed item of the active tab; disarms.
    void toggleActiveTab(bool selectAll);
    // The tab bar's "Select all" / "Clear all".
    Q_INVOKABLE void toggleActiveTab() { toggleActiveTab(!activeTabFullyTicked()); }
    // The first tap.
    void beginConfirm();
    // The second tap: the ticked, listed items go to the store's clean.
    void performClean();
    // A click on the action button, whatever state it is in.
    Q_INVOKABLE void pressActionButton();
    // The panel appeared: fetch missing disk figures, then tick everything listed.
    Q_INVOKABLE void shown();
    // The panel went away: a pending confirmation ends.
    Q_INVOKABLE void hidden();
    // The links to the main window's cleanup page.
    Q_INVOKABLE void reviewOnCleanupPage();
    // The footer's "Open Brimlet".
    Q_INVOKABLE void openMainWindow() { Q_EMIT openMainWindowRequested(); }

Q_SIGNALS:
    // Anything the panel shows changed, other than the countdown.
    void changed();
    // The countdown moved on; while armed, at most 30 times a second.
    void countdownTicked();
    // What the action button shows changed, the countdown included.
    void buttonChanged();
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

template <>
struct EnumNames<MenuBarModel::Section> {
    using S = MenuBarModel::Section;
    static constexpr std::array<std::pair<S, const char*>, 4> table{
        {{S::scanning, "scanning"}, {S::noScan, "noScan"}, {S::list, "list"}, {S::allClean, "allClean"}}};
};
