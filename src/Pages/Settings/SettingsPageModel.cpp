/*
 * Owns the six tab models and hands them the same dependencies and the same store. setAppState()
 * attaches the page first, then each tab, and announces the store last. After that the page
 * follows preference changes to reword the tab bar and to report a new language. Selecting a tab
 * goes through setTab(), which also starts the disk access probe when that tab comes up.
 */
#include "Pages/Settings/SettingsPageModel.h"

#include "Models/L10n.h"
#include "State/AppState.h"

namespace {

QList<ChoiceListModel::Choice> tabChoices()
{
    QList<ChoiceListModel::Choice> choices;
    for (SettingsTab tab : allCases<SettingsTab>())
        choices << ChoiceListModel::Choice{QVariant::fromValue(tab), symbol(tab), [tab] { return label(tab); }};
    return choices;
}

}  // namespace

SettingsPageModel::SettingsPageModel(QObject* parent) : SettingsPageModel(SettingsDependencies::live(), parent) {}

SettingsPageModel::SettingsPageModel(SettingsDependencies dependencies, QObject* parent)
    : SettingsStoreModel(std::make_shared<const SettingsDependencies>(std::move(dependencies)), parent)
    , m_tabs(new ChoiceListModel(tabChoices(), this))
    , m_general(new GeneralSettingsModel(sharedDeps(), this))
    , m_quickCare(new QuickCareSettingsModel(sharedDeps(), this))
    , m_notifications(new NotificationSettingsModel(sharedDeps(), this))
    , m_diskAccess(new DiskAccessSettingsModel(sharedDeps(), this))
    , m_ai(new AISettingsModel(sharedDeps(), this))
    , m_about(new AboutSettingsModel(sharedDeps(), this))
{
    // Asked up front, since setTab() probes only on a switch to Disk Access.
    m_diskAccess->probe();
}

QList<SettingsStoreModel*> SettingsPageModel::tabModels() const
{
    // setAppState() attaches exactly these, so a tab model left out would stay without a store.
    return {m_general, m_quickCare, m_notifications, m_diskAccess, m_ai, m_about};
}

void SettingsPageModel::setAppState(AppState* store)
{
    if (store == appState())
        return;
    attach(store);
    for (SettingsStoreModel* model : tabModels())
        model->attach(store);
    Q_EMIT appStateChanged();
    // Another store may bring another language without any prefsChanged, so the comparison is made
    // here too.
    followLanguage();
}

void SettingsPageModel::follow(AppState& store)
{
    connect(&store, &AppState::prefsChanged, this, [this] {
        m_tabs->relabel();
        followLanguage();
    });
}

void SettingsPageModel::followLanguage()
{
    // prefsChanged also fires for other preferences; comparing with the last announced language
    // keeps those from signalling a language change.
    const QString current = language();
    if (current == m_language)
        return;
    m_language = current;
    Q_EMIT languageChanged();
}

QString SettingsPageModel::language() const { return store() ? store()->language() : L10n::language(); }


void SettingsPageModel::setTab(SettingsTab tab)
{
    if (tab == m_tab)
        return;
    m_tab = tab;
    Q_EMIT tabChanged();
    // Reached only on a real switch: selecting the tab already shown returns above and does not
    // ask again.
    if (tab == SettingsTab::diskAccess)
        m_diskAccess->probe();
}

void SettingsPageModel::selectTab(int row)
{
    const QVariant tab = m_tabs->valueAt(row);
    if (tab.isValid())
        setTab(tab.value<SettingsTab>());
}

void SettingsPageModel::setHoveredTab(int tab)
{
    // With six tabs, 0 to 5 are kept, and 6 or -2 becomes -1, no tab hovered.
    if (tab < -1 || tab >= m_tabs->rowCount())
        tab = -1;
    if (tab == m_hoveredTab)
        return;
    m_hoveredTab = tab;
    Q_EMIT hoveredTabChanged();
}
