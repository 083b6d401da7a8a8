#pragma once

#include "Pages/Settings/ChoiceListModel.h"
#include "Pages/Settings/ProtectedLocationsModel.h"
#include "Pages/Settings/SettingsStoreModel.h"

// The Quick Care tab: Downloads in the large-file scan, the protected locations with their
// Remove, and the automatic purge of old Trash items with its age.
class QuickCareSettingsModel : public SettingsStoreModel {
    Q_OBJECT
    Q_PROPERTY(bool includeDownloads READ includeDownloads WRITE setIncludeDownloads NOTIFY changed)
    Q_PROPERTY(ProtectedLocationsModel* locations READ locations CONSTANT)
    Q_PROPERTY(bool autoCleanTrash READ autoCleanTrash WRITE setAutoCleanTrash NOTIFY changed)
    // 1 week, 2 weeks, 30 days, 60 days, 90 days; the value of each row is its number of days.
    Q_PROPERTY(ChoiceListModel* ages READ ages CONSTANT)
    // -1 while the stored age is none of the choices.
    Q_PROPERTY(int ageIndex READ ageIndex WRITE setAgeIndex NOTIFY changed)

public:
    static inline const QList<qint64> ageChoices{7, 14, 30, 60, 90};

    QuickCareSettingsModel(std::shared_ptr<const SettingsDependencies> dependencies, QObject* parent);

    bool includeDownloads() const;
    void setIncludeDownloads(bool on);
    ProtectedLocationsModel* locations() const { return m_locations; }
    bool autoCleanTrash() const;
    // Saves the switch; switching it on starts one purge with the age stored by then.
    void setAutoCleanTrash(bool on);
    ChoiceListModel* ages() const { return m_ages; }
    int ageIndex() const;
    // Saves the age; it purges nothing by itself.
    void setAgeIndex(int index);

    // Unprotects the location and mirrors the remaining list into the engine's whitelist.
    Q_INVOKABLE void removeLocation(const QString& path);

protected:
    void follow(AppState& store) override;

private:
    void startPurge();

    ProtectedLocationsModel* m_locations;
    ChoiceListModel* m_ages;
};
