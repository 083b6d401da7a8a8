#pragma once

#include "Pages/Settings/AISettingsModel.h"
#include "Pages/Settings/AboutSettingsModel.h"
#include "Pages/Settings/ChoiceListModel.h"
#include "Pages/Settings/DiskAccessSettingsModel.h"
#include "Pages/Settings/GeneralSettingsModel.h"
#include "Pages/Settings/NotificationSettingsModel.h"
#include "Pages/Settings/QuickCareSettingsModel.h"
#include "Pages/Settings/SettingsTab.h"
#include "State/AppState.h"


// The settings page: its tab bar and the state of one visit (the selected and the hovered tab),
// and the rules of each tab. A visit starts on General; nothing of it is saved.
class SettingsPageModel : public SettingsStoreModel {
    Q_OBJECT
    Q_PROPERTY(AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged REQUIRED)
    // The UI language, for the page's own texts to follow.
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    // The six tabs in order: value (the raw value), label and symbol.
    Q_PROPERTY(ChoiceListModel* tabs READ tabs CONSTANT)
    Q_PROPERTY(SettingsTabs::SettingsTab tab READ tab WRITE setTab NOTIFY tabChanged)
    // The selected tab's row in `tabs`.
    Q_PROPERTY(int tabIndex READ tabIndex NOTIFY tabChanged)
    // The tab under the pointer; -1 for none.
    Q_PROPERTY(int hoveredTab READ hoveredTab WRITE setHoveredTab NOTIFY hoveredTabChanged)
    Q_PROPERTY(GeneralSettingsModel* general READ general CONSTANT)
    Q_PROPERTY(QuickCareSettingsModel* quickCare READ quickCare CONSTANT)
    Q_PROPERTY(NotificationSettingsModel* notifications READ notifications CONSTANT)
    Q_PROPERTY(DiskAccessSettingsModel* diskAccess READ diskAccess CONSTANT)
    Q_PROPERTY(AISettingsModel* ai READ ai CONSTANT)
    Q_PROPERTY(AboutSettingsModel* about READ about CONSTANT)

public:
    explicit SettingsPageModel(QObject* parent = nullptr);
    explicit SettingsPageModel(SettingsDependencies dependencies, QObject* parent = nullptr);

    AppState* appState() const { return store(); }
    void setAppState(AppState* store);
    QString language() const;
    ChoiceListModel* tabs() const { return m_tabs; }
    SettingsTab tab() const { return m_tab; }
    // Showing Disk Access asks again whether the program can read the user's files.
    void setTab(SettingsTab tab);
    int tabIndex() const { return m_tabs->indexOf(QVariant::fromValue(m_tab)); }
    int hoveredTab() const { return m_hoveredTab; }
    void setHoveredTab(int tab);
    GeneralSettingsModel* general() const { return m_general; }
    QuickCareSettingsModel* quickCare() const { return m_quickCare; }
    NotificationSettingsModel* notifications() const { return m_notifications; }
    DiskAccessSettingsModel* diskAccess() const { return m_diskAccess; }
    AISettingsModel* ai() const { return m_ai; }
    AboutSettingsModel* about() const { return m_about; }

    // The tab at a row of `tabs`.
    Q_INVOKABLE void selectTab(int row);
    // The pointer left a tab button: no tab is hovered, whichever was.
    Q_INVOKABLE void clearHover() { setHoveredTab(-1); }

Q_SIGNALS:
    void appStateChanged();
    void languageChanged();
    void tabChanged();
    void hoveredTabChanged();

protected:
    void follow(AppState& store) override;

private:
    QList<SettingsStoreModel*> tabModels() const;
    void followLanguage();

    QString m_language;  // as last announced
    ChoiceListModel* m_tabs;
    SettingsTab m_tab = SettingsTab::general;
    int m_hoveredTab = -1;
    GeneralSettingsModel* m_general;
    QuickCareSettingsModel* m_quickCare;
    NotificationSettingsModel* m_notifications;
    DiskAccessSettingsModel* m_diskAccess;
    AISettingsModel* m_ai;
    AboutSettingsModel* m_about;
};
