#pragma once

#include "Pages/Settings/ChoiceListModel.h"
#include "Pages/Settings/SettingsStoreModel.h"

// The General tab: open at login, the colour theme, the UI language and "Reset all settings"
// with its confirmation.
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

    // The keyboard-shortcuts window.
    Q_INVOKABLE void openShortcuts();
    Q_INVOKABLE void requestReset();
    Q_INVOKABLE void cancelReset();
    // Resets through the store; when it went ahead, applies the login item to the reset value
    // and says so in a toast. A refusal leaves the store's own toast alone.
    Q_INVOKABLE void confirmReset();

Q_SIGNALS:
    void confirmingResetChanged();

protected:
    void follow(AppState& store) override;

private:
    void setConfirmingReset(bool confirming);

    ChoiceListModel* m_themes;
    ChoiceListModel* m_languages;
    bool m_confirmingReset = false;
};
