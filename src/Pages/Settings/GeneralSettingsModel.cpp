/*
 * Turns the rows picked in the view into stored theme and language values and back, through choice
 * lists built once in the constructor. The picked values are not kept here: setters write to the
 * store, and its signals make the view read the getters again. A reset takes two steps, a request
 * that raises the confirming flag and a confirmation that lowers it before resetting. The updates
 * row has a lifetime of its own and is replaced by each buildUpdatesRow() call.
 */
#include "Pages/Settings/GeneralSettingsModel.h"

#include "Models/L10n.h"
#include "Models/SupportedLanguage.h"
#include "State/AppState.h"

namespace {

// Each label is a callable, not a finished string, so relabel() can have it worded again after a
// language change.
QList<ChoiceListModel::Choice> themeChoices()
{
    QList<ChoiceListModel::Choice> choices;
    for (AppTheme theme : allCases<AppTheme>())
        choices << ChoiceListModel::Choice{rawValue(theme), {}, [theme] { return label(theme); }};
    return choices;
}

QList<ChoiceListModel::Choice> languageChoices()
{
    QList<ChoiceListModel::Choice> choices;
    for (const SupportedLanguage& language : SupportedLanguage::all())
        choices << ChoiceListModel::Choice{language.code, {}, [name = language.displayName] { return name; }};
    return choices;
}

}  // namespace

GeneralSettingsModel::GeneralSettingsModel(std::shared_ptr<const SettingsDependencies> dependencies, QObject* parent)
    : SettingsStoreModel(std::move(dependencies), parent)
    , m_themes(new ChoiceListModel(themeChoices(), this))
    , m_languages(new ChoiceListModel(languageChoices(), this))
{
}

void GeneralSettingsModel::follow(AppState& store)
{
    // The base class follows prefsChanged only, so without this a theme change would leave
    // themeIndex stale in the view. The language names are fixed, so only the themes are
    // relabelled.
    connect(&store, &AppState::themeChanged, this, &SettingsStoreModel::changed);
    connect(&store, &AppState::prefsChanged, this, [this] { m_themes->relabel(); });
}

bool GeneralSettingsModel::openAtLogin() const { return pref(&AppPreferences::openAtLogin); }

void GeneralSettingsModel::setOpenAtLogin(bool on)
{
    // False for an unchanged value or a missing store, and then the login item is left alone.
    if (writePref(&AppPreferences::openAtLogin, on))
        deps().applyLoginItem(on);
}

int GeneralSettingsModel::themeIndex() const
{
    return store() ? m_themes->indexOf(rawValue(store()->theme())) : -1;
}

void GeneralSettingsModel::setThemeIndex(int index)
{
    // A row whose text matches no theme gives no value here, and the store keeps its theme.
    const auto theme = enumFromRaw<AppTheme>(m_themes->valueAt(index).toString());
    if (store() && theme)
        store()->setTheme(*theme);
}

int GeneralSettingsModel::languageIndex() const { return store() ? m_languages->indexOf(store()->language()) : -1; }

void GeneralSettingsModel::setLanguageIndex(int index)
{
    const QVariant code = m_languages->valueAt(index);
    if (store() && code.isValid())
        store()->setLanguage(code.toString());
}

void GeneralSettingsModel::buildUpdatesRow()
{
    // The new model, or null, is in place and announced before the old one is released, so a view
    // that rereads `updates` on the signal never gets the outgoing one.
    UpdatesSettingsModel* const previous = m_updates;
    Updater* updater = deps().updater ? deps().updater() : nullptr;
    m_updates = updater ? new UpdatesSettingsModel(*updater, deps().executor, this) : nullptr;
    Q_EMIT updatesChanged();
    if (previous)
        previous->deleteLater();  // the row it belonged to may still hold it until then
}

void GeneralSettingsModel::openShortcuts() { deps().openWindow(QStringLiteral("shortcuts")); }

void GeneralSettingsModel::requestReset() { setConfirmingReset(true); }

void GeneralSettingsModel::cancelReset() { setConfirmingReset(false); }

void GeneralSettingsModel::confirmReset()
{
    setConfirmingReset(false);
    AppState* const state = store();
    if (!state)
        return;
    // Read before the reset: while a scan or a cleanup runs, the method ends right after the call,
    // without touching the login item or showing a second toast.
    const bool refused = state->scanning() || state->cleaning();
    // The reset closes this page, so what follows uses nothing of it but the login-item call.
    const auto applyLoginItem = deps().applyLoginItem;
    state->resetAllSettings();
    if (refused)
        return;
    // Read after the reset, so the login item follows the reset value and not the one before it.
    applyLoginItem(state->prefs().openAtLogin);
    state->toast(L10n::tr("Settings reset"), QStringLiteral("checkmark.circle.fill"));
}

void GeneralSettingsModel::setConfirmingReset(bool confirming)
{
    if (confirming == m_confirmingReset)
        return;
    m_confirmingReset = confirming;
    Q_EMIT confirmingResetChanged();
}
