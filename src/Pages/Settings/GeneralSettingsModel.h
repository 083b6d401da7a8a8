#pragma once

#include "Pages/Settings/ChoiceListModel.h"
#include "Pages/Settings/SettingsStoreModel.h"
#include "Pages/Settings/UpdatesSettingsModel.h"

// The General tab: open at login, the colour theme, the UI language, the updates row and
// "Reset all settings" with its confirmation.
class GeneralSettingsModel : public SettingsStoreModel {
    Q_OBJECT
    Q_PROPERTY(bool openAtLogin READ openAtLogin WRITE setOpenAtLogin NOTIFY changed)
    // Light, Dark, Auto; the value of each row is the theme's raw value.
    Q_PROPERTY(ChoiceListModel* themes READ themes CONSTANT)
    Q_PROPERTY(int themeIndex READ themeIndex WRITE setThemeIndex NOTIFY changed)
    // The eight languages, each in its own name; the value of each row is its code.
    Q_PROPERTY(ChoiceListModel* languages READ languages CONSTANT)
    Q_PROPERTY(int languageIndex READ languageIndex WRITE setLanguageIndex NOTIFY changed)
    Q_PROPERTY(bool confirmingReset READ confirmingReset NOTIFY confirmingResetChanged)
    // The live updates row; none while the updater cannot be reached (the row then only says so).
    Q_PROPERTY(UpdatesSettingsModel* updates READ updates NOTIFY updatesChanged)

public:
    GeneralSettingsModel(std::shared_ptr<const SettingsDependencies> dependencies, QObject* parent);

    bool openAtLogin() const;
    // Saves the preference, then registers or removes the login item.
    void setOpenAtLogin(bool on);
    ChoiceListModel* themes() const { return m_themes; }
    int themeIndex() const;
    void setThemeIndex(int index);
    ChoiceListModel* languages() const { return m_languages; }
    int languageIndex() const;
    void setLanguageIndex(int index);
    bool confirmingReset() const { return m_confirmingReset; }
    UpdatesSettingsModel* updates() const { return m_updates; }

    // The updates row is being built: looks for the updater now, and gives a live row a model
    // of its own. Nothing else looks again.
    Q_INVOKABLE void buildUpdatesRow();

    // The keyboard-shortcuts window.
    Q_INVOKABLE void openShortcuts();
    Q_INVOKABLE void requestReset();
    Q_INVOKABLE void cancelReset();
    // Resets through the store; when it went ahead, applies the login item to the reset value
    // and says so in a toast. A refusal leaves the store's own toast alone.
    Q_INVOKABLE void confirmReset();

Q_SIGNALS:
    void confirmingResetChanged();
    void updatesChanged();

protected:
    void follow(AppState& store) override;

private:
    void setConfirmingReset(bool confirming);

    ChoiceListModel* m_themes;
    ChoiceListModel* m_languages;
    bool m_confirmingReset = false;
    UpdatesSettingsModel* m_updates = nullptr;
};
