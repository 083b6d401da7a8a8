#pragma once

#include "Models/AppPreferences.h"
#include "Pages/Settings/SettingsDependencies.h"

#include <QObject>
#include <QPointer>

class AppState;

// A settings view model over the one store: the page or one of its tabs. It follows the store
// given to attach() and says `changed` whenever something it shows may read differently.
class SettingsStoreModel : public QObject {
    Q_OBJECT

public:
    SettingsStoreModel(std::shared_ptr<const SettingsDependencies> dependencies, QObject* parent);

    void attach(AppState* store);

Q_SIGNALS:
    void changed();

protected:
    AppState* store() const { return m_store; }
    // One preference of the store; the type's empty value while there is no store.
    template <typename T>
    T pref(T AppPreferences::*field) const
    {
        return m_store ? storedPrefs().*field : T{};
    }
    // Saves one preference through the store; true when it changed (an equal value writes nothing).
    template <typename T>
    bool writePref(T AppPreferences::*field, T value)
    {
        if (!m_store || storedPrefs().*field == value)
            return false;
        AppPreferences prefs = storedPrefs();
        prefs.*field = value;
        savePrefs(prefs);
        return true;
    }
    const SettingsDependencies& deps() const { return *m_deps; }
    std::shared_ptr<const SettingsDependencies> sharedDeps() const { return m_deps; }
    // Connects the store's signals this tab shows; `changed` follows prefsChanged already.
    virtual void follow(AppState& store);

private:
    const AppPreferences& storedPrefs() const;
    void savePrefs(const AppPreferences& prefs);

    std::shared_ptr<const SettingsDependencies> m_deps;
    QPointer<AppState> m_store;
};
