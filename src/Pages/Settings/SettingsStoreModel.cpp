/*
 * Ties a settings model to one store at a time and announces `changed` when that store is swapped
 * or its preferences change.
 */
#include "Pages/Settings/SettingsStoreModel.h"

#include "State/AppState.h"

SettingsStoreModel::SettingsStoreModel(std::shared_ptr<const SettingsDependencies> dependencies, QObject* parent)
    : QObject(parent), m_deps(std::move(dependencies))
{
}

void SettingsStoreModel::attach(AppState* store)
{
    if (store == m_store)
        return;
    // Drops all connections from the old store, those made in follow() included, so it can no
    // longer drive this model.
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store) {
        connect(m_store, &AppState::prefsChanged, this, &SettingsStoreModel::changed);
        follow(*m_store);
    }
    Q_EMIT changed();
}

void SettingsStoreModel::follow(AppState&) {}

// Needs a store; pref() and writePref() test for one before calling.
const AppPreferences& SettingsStoreModel::storedPrefs() const { return m_store->prefs(); }

void SettingsStoreModel::savePrefs(const AppPreferences& prefs) { m_store->setPrefs(prefs); }
