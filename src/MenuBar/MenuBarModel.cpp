/*
 * Keeps the panel's rows, ticks and button in step with the store. A change of results or cleaned
 * paths goes through rebuild, which replaces the junk, repairs the active tab and re-ticks the
 * list if its ids changed; other store signals just announce changed. Ticks pass through
 * setSelection, which refreshes both row models before it signals. A press runs the action that
 * the button state currently names, and a clean goes from performClean through the store to
 * finishClean. While it runs, m_cleaning postpones the re-ticking.
 */
#include "MenuBar/MenuBarModel.h"

#include "Formatters/Formatters.h"
#include "Models/L10n.h"
#include "State/AppState.h"

#include <algorithm>

// The clock is copied into m_clock before it is moved into m_confirm, because members are
// initialised in the order of their declaration.
MenuBarModel::MenuBarModel(AppState& store, std::shared_ptr<Clock> clock, std::shared_ptr<Timers> timers,
                           QObject* parent)
    : QObject(parent), m_store(store), m_clock(clock), m_confirm(std::move(clock), std::move(timers))
{
    // The store may already hold results, and its signals report later changes alone, so the first
    // state is read here. Nothing is ticked until shown or a changed list asks for it.
    m_junk = MenuBarJunk::from(m_store.scanResults(), m_store.cleaned());
    refreshViews();
    followStore();
    connect(&m_confirm, &TwoTapConfirm::armedChanged, this, &MenuBarModel::changed);
    connect(&m_confirm, &TwoTapConfirm::ticked, this, &MenuBarModel::countdownTicked);
    // The button is computed from panel state and countdown, so both signals feed buttonChanged; a
    // tick alone leaves the other properties' bindings untouched.
    connect(this, &MenuBarModel::changed, this, &MenuBarModel::buttonChanged);
    connect(this, &MenuBarModel::countdownTicked, this, &MenuBarModel::buttonChanged);
}

void MenuBarModel::followStore()
{
    connect(&m_store, &AppState::scanResultsChanged, this, &MenuBarModel::rebuild);
    connect(&m_store, &AppState::cleanedChanged, this, &MenuBarModel::rebuild);
    // These signals don't affect which items are listed, so the bindings are told to read again
    // and no rebuild is made.
    for (auto signal : {&AppState::scanningChanged, &AppState::scanProgressChanged, &AppState::hasScannedChanged,
                        &AppState::lastScanDateChanged, &AppState::storageChanged})
        connect(&m_store, signal, this, &MenuBarModel::changed);
    connect(&m_store, &AppState::prefsChanged, this, [this] {
        m_tabs.retranslate();
        Q_EMIT changed();
    });
}

// Counts over the list instead of taking the size of the selection, which can hold ids that are no
// longer listed.
qsizetype MenuBarModel::selectedCount() const
{
    return std::count_if(m_junk.allItems.begin(), m_junk.allItems.end(),
                         [&](const MBCleanupItem& item) { return m_selection.contains(item.id); });
}

qint64 MenuBarModel::selectedBytes() const
{
    qint64 total = 0;
    for (const MBCleanupItem& item : m_junk.allItems)
        if (m_selection.contains(item.id))
            total = saturatingAdd(total, item.bytes);
    return total;
}

bool MenuBarModel::activeTabFullyTicked() const
{
    const QList<MBCleanupItem> items = m_junk.itemsFor(m_activeTab);
    // std::all_of is true for an empty range, so without the first test a tab with no rows would
    // count as fully ticked.
    return !items.isEmpty() && std::all_of(items.begin(), items.end(), [&](const MBCleanupItem& item) {
        return m_selection.contains(item.id);
    });
}

MenuBarModel::Section MenuBarModel::section() const
{
    if (m_store.scanning())
        return Section::scanning;
    if (!m_store.hasScanned())
        return Section::noScan;
    return m_junk.availableTabs().isEmpty() ? Section::allClean : Section::list;
}

ActionButtonState MenuBarModel::actionButton() const
{
    ActionButtonState::Inputs in;
    in.cleaning = m_cleaning;
    in.scanning = m_store.scanning();
    in.scanProgress = m_store.scanProgress();
    in.hasScanned = m_store.hasScanned();
    in.lastScanDate = m_store.lastScanDate();
    in.now = m_clock->now();
    in.hasListedItems = !m_junk.allItems.isEmpty();
    in.heldBackCount = m_junk.heldBackCount;
    // The countdown input is filled in just while armed, which keeps an idle button apart from one
    // whose countdown has reached 0.
    if (m_confirm.isArmed())
        in.countdownRemaining = m_confirm.remaining();
    in.selectedCount = selectedCount();
    in.selectedBytes = selectedBytes();
    return ActionButtonState::choose(in);
}

StorageCard MenuBarModel::storageCard() const { return StorageCard::from(m_store.storage()); }

QString MenuBarModel::heldBackNote() const
{
    if (m_junk.heldBackCount < 1)
        return {};
    return L10n::format("%1$@ more on the Cleanup page", Formatters::bytes(m_junk.heldBackBytes, 1));
}

QString MenuBarModel::tabEmptyBody() const
{
    // Counts remaining items, so one of 0 bytes is left out here although heldBackCount includes
    // it.
    const QList<JunkItem> held = m_junk.heldBackItems(m_activeTab);
    if (held.isEmpty())
        return {};
    qint64 bytes = 0;
    for (const JunkItem& item : held)
        bytes = saturatingAdd(bytes, item.sizeBytes);
    return L10n::formatPlural("%1$lld items · %2$@ are worth reviewing on the Cleanup page first.", held.size(),
                              qint64(held.size()), Formatters::bytes(bytes, 1));
}

QString MenuBarModel::language() const { return m_store.language(); }

QString MenuBarModel::sectionName() const { return rawValue(section()); }

double MenuBarModel::scanProgress() const { return m_store.scanProgress(); }

QString MenuBarModel::scanPercent() const
{
    return QString::number(ActionButtonState::percent(m_store.scanProgress())) + QLatin1Char('%');
}

QString MenuBarModel::freeText() const
{
    return L10n::format("%@ free", Formatters::bytes(storageCard().freeBytes, 1));
}

QString MenuBarModel::usedText() const { return Formatters::bytes(m_store.storage().usedBytes, 1); }

QString MenuBarModel::totalText() const
{
    return L10n::format("of %@", Formatters::bytes(m_store.storage().totalBytes, 1));
}

QString MenuBarModel::cleanableText() const
{
    const qint64 cleanable = m_store.storage().cleanableBytes;
    return cleanable < 1 ? QString() : L10n::format("%@ cleanable", Formatters::bytes(cleanable, 1));
}

QString MenuBarModel::health() const { return rawValue(storageCard().health); }

QString MenuBarModel::healthLabel() const { return StorageCard::label(storageCard().health); }

QString MenuBarModel::buttonKind() const { return rawValue(actionButton().kind); }

QString MenuBarModel::buttonFill() const { return rawValue(actionButton().fill); }

QString MenuBarModel::buttonInk() const { return rawValue(actionButton().ink); }

void MenuBarModel::selectTab(const QString& tab)
{
    if (const auto chosen = enumFromRaw<CleanupTab>(tab))
        setActiveTab(*chosen);
}

void MenuBarModel::setActiveTab(CleanupTab tab)
{
    if (tab == m_activeTab)
        return;
    // The selection spans the tabs, so a switch changes the visible rows but not what a clean
    // would take.
    m_activeTab = tab;
    refreshViews();
    Q_EMIT changed();
}

void MenuBarModel::initializeSelectionIfNeeded()
{
    // An empty list leaves the flag false, so the first list that has items still gets its ticks.
    if (m_didInitializeSelection || m_junk.allItems.isEmpty())
        return;
    m_didInitializeSelection = true;
    const QStringList ids = m_junk.ids();
    setSelection(QSet<QString>(ids.begin(), ids.end()));
}

void MenuBarModel::toggle(const QString& id)
{
    QSet<QString> selection = m_selection;
    // QSet::remove returns false when the id was absent, which makes this one call both the test
    // and the untick.
    if (!selection.remove(id))
        selection.insert(id);
    setSelection(std::move(selection));
    m_confirm.disarm();
}

void MenuBarModel::toggleActiveTab(bool selectAll)
{
    QSet<QString> selection = m_selection;
    for (const MBCleanupItem& item : m_junk.itemsFor(m_activeTab)) {
        if (selectAll)
            selection.insert(item.id);
        else
            selection.remove(item.id);
    }
    setSelection(std::move(selection));
    m_confirm.disarm();
}

void MenuBarModel::beginConfirm() { m_confirm.arm(); }

void MenuBarModel::performClean()
{
    m_confirm.disarm();
    // Set before the store is called, so that a rebuild during the clean records the change of
    // list instead of ticking the remaining items at once.
    m_cleaning = true;
    m_listChangedWhileCleaning = false;
    Q_EMIT changed();
    const QList<JunkItem> targets = cleanTargets();
    if (targets.isEmpty()) {
        finishClean();
        return;
    }
    // The clean may outlast the panel model, so the continuation holds a QPointer and does nothing
    // once the model is gone.
    m_store.clean(targets).then([self = QPointer<MenuBarModel>(this)] {
        if (self)
            self->finishClean();
    });
}

// What the button offered: the ticked items that are listed, looked up in the store's results.
// A stale identifier, or one of an item that is no longer listed, sends nothing.
QList<JunkItem> MenuBarModel::cleanTargets() const
{
    QSet<QString> paths;
    for (const MBCleanupItem& item : m_junk.allItems)
        if (m_selection.contains(item.id))
            paths.insert(*MBCleanupItem::pathOf(item.id));
    // Matching is by path, so if two results share a ticked path, both are sent.
    QList<JunkItem> targets = allItems(m_store.scanResults());
    targets.removeIf([&](const JunkItem& item) { return !paths.contains(item.path.path()); });
    return targets;
}

// m_cleaning is cleared first, which lets later rebuilds tick again directly. If the list did not
// change, the selection stays empty and the cleared flag lets the next shown tick everything.
void MenuBarModel::finishClean()
{
    m_cleaning = false;
    m_didInitializeSelection = false;
    setSelection({});
    // The list left by the clean is ticked anew, as a change of the list always does.
    if (std::exchange(m_listChangedWhileCleaning, false))
        listChanged();
    Q_EMIT changed();
}

void MenuBarModel::pressActionButton()
{
    // The state is computed afresh at the press, so a countdown that ended just before is taken
    // into account.
    switch (actionButton().action) {
    case ActionButtonState::Action::none: break;
    case ActionButtonState::Action::startScan: m_store.startScan(); break;
    case ActionButtonState::Action::review: reviewOnCleanupPage(); break;
    case ActionButtonState::Action::beginConfirm: beginConfirm(); break;
    case ActionButtonState::Action::performClean: performClean(); break;
    }
}

void MenuBarModel::shown()
{
    // A total of 0 means that no disk figures are there yet; ticking then waits for the refresh to
    // finish.
    if (m_store.storage().totalBytes != 0) {
        initializeSelectionIfNeeded();
        return;
    }
    m_store.refreshStorage(true).then([self = QPointer<MenuBarModel>(this)] {
        if (self)
            self->initializeSelectionIfNeeded();
    });
}

void MenuBarModel::hidden() { m_confirm.disarm(); }

void MenuBarModel::reviewOnCleanupPage()
{
    m_store.setPage(Page::cleanup);
    Q_EMIT openMainWindowRequested();
}

// The ids and tabs of the old junk must be compared or copied before the move replaces it. Ids are
// compared in order, so going from a, b to b, a because of new sizes also counts as a changed
// list, while new sizes in the same order keep the user's ticks.
void MenuBarModel::rebuild()
{
    MenuBarJunk next = MenuBarJunk::from(m_store.scanResults(), m_store.cleaned());
    const bool listDiffers = next.ids() != m_junk.ids();
    const QList<CleanupTab> tabsBefore = m_junk.availableTabs();
    m_junk = std::move(next);
    repairActiveTab(tabsBefore);
    if (listDiffers) {
        if (m_cleaning)
            m_listChangedWhileCleaning = true;
        else
            listChanged();
    }
    // Needed even when the ids are equal, since sizes or held-back items may have changed and
    // setSelection may not have run.
    refreshViews();
    Q_EMIT changed();
}

// Every listed item is ticked again, and an armed tap is disarmed: the second tap must never
// clean a selection the user did not see when arming it.
void MenuBarModel::listChanged()
{
    // Without this reset initializeSelectionIfNeeded would return early. If the new list is empty,
    // the old selection stays, but the counts and cleanTargets pass over its ids.
    m_didInitializeSelection = false;
    initializeSelectionIfNeeded();
    m_confirm.disarm();
}

// Moves to the first available tab when the set of tabs changed and the active one dropped out.
// With no tabs left the active tab is kept.
void MenuBarModel::repairActiveTab(const QList<CleanupTab>& before)
{
    const QList<CleanupTab> now = m_junk.availableTabs();
    if (now != before && !now.isEmpty() && !now.contains(m_activeTab))
        m_activeTab = now.first();
}

void MenuBarModel::setSelection(QSet<QString> selection)
{
    // An equal selection ends here, with no refresh and no signal.
    if (selection == m_selection)
        return;
    m_selection = std::move(selection);
    refreshViews();
    Q_EMIT changed();
}

// Rows and tab counters are built from the same junk and selection, so they agree: a tab with 5
// listed items, 3 of them in the selection, gets ticked 3 and listed 5.
void MenuBarModel::refreshViews()
{
    m_rows.show(m_junk.itemsFor(m_activeTab), m_selection);
    QList<MenuBarTabRow> tabs;
    for (CleanupTab tab : m_junk.availableTabs()) {
        const QList<MBCleanupItem> items = m_junk.itemsFor(tab);
        const auto ticked = std::count_if(items.begin(), items.end(),
                                          [&](const MBCleanupItem& item) { return m_selection.contains(item.id); });
        tabs << MenuBarTabRow{tab, ticked, items.size(), tab == m_activeTab};
    }
    m_tabs.show(tabs);
}
