/*
 * Ties a settings tab to one AppState at a time: attach() moves the subscription, and the
 * preference accessors go straight through the attached store, so they need a non-null one.
 */
#include "Pages/Settings/SettingsTabModel.h"

#include "State/AppState.h"

SettingsTabModel::SettingsTabModel(std::shared_ptr<const SettingsDependencies> dependencies, QObject* parent)
    : QObject(parent), m_deps(std::move(dependencies))
{
}

void SettingsTabModel::attach(AppState* store)
{
    if (store == m_store)
        return;
    // Drops the old store's connections to this object; otherwise its changes would still be
    // announced here.
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store) {
        connect(m_store, &AppState::prefsChanged, this, &SettingsTabModel::changed);
        follow(*m_store);
    }
    Q_EMIT changed();
}

void SettingsTabModel::follow(AppState&) {}

const AppPreferences& SettingsTabModel::storedPrefs() const { return m_store->prefs(); }

void SettingsTabModel::savePrefs(const AppPreferences& prefs) { m_store->setPrefs(prefs); }
