#pragma once

#include "Pages/Settings/ChoiceListModel.h"
#include "Pages/Settings/SettingsStoreModel.h"

// The Notifications tab: the scan reminder, the weekly summary and their sound, which re-arm the
// scheduled notifications at once, and the low-disk alert with its threshold.
class NotificationSettingsModel : public SettingsStoreModel {
    Q_OBJECT
    Q_PROPERTY(bool scanReminders READ scanReminders WRITE setScanReminders NOTIFY changed)
    Q_PROPERTY(bool weeklyDigest READ weeklyDigest WRITE setWeeklyDigest NOTIFY changed)
    Q_PROPERTY(bool notifySound READ notifySound WRITE setNotifySound NOTIFY changed)
    Q_PROPERTY(bool lowDiskAlert READ lowDiskAlert WRITE setLowDiskAlert NOTIFY changed)
    // 10, 20, 50, 100 GB; the value of each row is its number of gigabytes.
    Q_PROPERTY(ChoiceListModel* thresholds READ thresholds CONSTANT)
    // -1 while the stored threshold is none of the choices.
    Q_PROPERTY(int thresholdIndex READ thresholdIndex WRITE setThresholdIndex NOTIFY changed)

public:
    static inline const QList<qint64> thresholdChoices{10, 20, 50, 100};

    NotificationSettingsModel(std::shared_ptr<const SettingsDependencies> dependencies, QObject* parent);

    bool scanReminders() const;
    void setScanReminders(bool on);
    bool weeklyDigest() const;
    void setWeeklyDigest(bool on);
    bool notifySound() const;
    void setNotifySound(bool on);
    bool lowDiskAlert() const;
    // Saves the switch; switching it on checks the free space once.
    void setLowDiskAlert(bool on);
    ChoiceListModel* thresholds() const { return m_thresholds; }
    int thresholdIndex() const;
    // Saves the threshold; the next check uses it.
    void setThresholdIndex(int index);

protected:
    void follow(AppState& store) override;

private:
    void setReminderSwitch(bool AppPreferences::*field, bool on);

    ChoiceListModel* m_thresholds;
};
