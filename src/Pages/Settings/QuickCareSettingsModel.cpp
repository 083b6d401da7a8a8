/*
 * Connects the Quick Care tab to the store's preferences and its list of protected paths.
 * Preference setters save through writePref(), and turning on the Trash switch also queues a
 * purge. Removing a location goes to the exclusion store first, then to the application state,
 * whose signal brings the shown list up to date.
 */
#include "Pages/Settings/QuickCareSettingsModel.h"

#include "Pages/Settings/SettingsTexts.h"
#include "Platform/Defaults.h"
#include "Services/Cleanup/ExclusionStore.h"
#include "State/AppState.h"

QuickCareSettingsModel::QuickCareSettingsModel(std::shared_ptr<const SettingsDependencies> dependencies, QObject* parent)
    : SettingsStoreModel(std::move(dependencies), parent)
    , m_locations(new ProtectedLocationsModel(this))
    , m_ages(new ChoiceListModel(ChoiceListModel::numbers(ageChoices, SettingsTexts::trashAgeLabel), this))
{
}

void QuickCareSettingsModel::follow(AppState& state)
{
    // The signal tells only of later changes, so the current list is loaded by hand.
    m_locations->setPaths(state.excludedPaths());
    connect(&state, &AppState::excludedPathsChanged, this, [this] { m_locations->setPaths(store()->excludedPaths()); });
    connect(&state, &AppState::prefsChanged, this, [this] { m_ages->relabel(); });
}

bool QuickCareSettingsModel::includeDownloads() const { return pref(&AppPreferences::includeDownloadsInLargeFiles); }

void QuickCareSettingsModel::setIncludeDownloads(bool on) { writePref(&AppPreferences::includeDownloadsInLargeFiles, on); }

bool QuickCareSettingsModel::autoCleanTrash() const { return pref(&AppPreferences::autoCleanTrash); }

void QuickCareSettingsModel::setAutoCleanTrash(bool on)
{
    if (writePref(&AppPreferences::autoCleanTrash, on) && on)
        startPurge();
}

// Neither awaited nor kept: leaving the page does not stop it. The age is read on the main thread
// when the task gets there; the purge itself refuses an age below a day or one out of range.
void QuickCareSettingsModel::startPurge()
{
    // The task may outlive this model, so it captures no `this`: the shared pointer keeps the
    // dependencies alive, and the QPointer turns null if the store is destroyed first.
    const auto deps = sharedDeps();
    QPointer<AppState> state(store());
    deps->executor->postToMain([deps, state] {
        if (!state)
            return;
        // The store is read here, on the main thread, and only the number travels to the
        // background task.
        const qint64 days = state->prefs().emptyTrashAgeDays;
        deps->executor->runInBackground([deps, days] { deps->purgeOldTrash(days); });
    });
}

// A stored 30 gives row 2; 45 is no choice and gives -1.
int QuickCareSettingsModel::ageIndex() const { return store() ? m_ages->indexOf(pref(&AppPreferences::emptyTrashAgeDays)) : -1; }

void QuickCareSettingsModel::setAgeIndex(int index)
{
    const QVariant days = m_ages->valueAt(index);
    if (days.isValid())
        writePref(&AppPreferences::emptyTrashAgeDays, days.toLongLong());
}

void QuickCareSettingsModel::removeLocation(const QString& path)
{
    if (!store())
        return;
    // The list left after the removal must reach the state before publishExclusions(), or the old
    // list would be published.
    store()->setExcludedPaths(ExclusionStore::remove(path, *Defaults::standard()));
    store()->publishExclusions();
}
