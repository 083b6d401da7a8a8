/*
 * Reads and writes the notification preferences through the store and adds the side effect each
 * one needs. The three reminder switches share one helper that re-arms the schedule, while the
 * low-disk switch asks for a check only when turned on. Side effects run only after writePref()
 * reports a real change, which also proves that a store is attached.
 */
#include "Pages/Settings/NotificationSettingsModel.h"

#include "Pages/Settings/SettingsTexts.h"
#include "State/AppState.h"

NotificationSettingsModel::NotificationSettingsModel(std::shared_ptr<const SettingsDependencies> dependencies, QObject* parent)
    : SettingsStoreModel(std::move(dependencies), parent)
    , m_thresholds(new ChoiceListModel(ChoiceListModel::numbers(thresholdChoices, SettingsTexts::thresholdLabel), this))
{
}

void NotificationSettingsModel::follow(AppState& store)
{
    // The threshold labels are texts in the UI language, and a language change arrives as
    // prefsChanged.
    connect(&store, &AppState::prefsChanged, this, [this] { m_thresholds->relabel(); });
}

// Each reminder switch re-arms the scheduled notifications, on or off.
void NotificationSettingsModel::setReminderSwitch(bool AppPreferences::*field, bool on)
{
    if (writePref(field, on))
        store()->resyncNotifications();
}

bool NotificationSettingsModel::scanReminders() const { return pref(&AppPreferences::scanReminders); }
void NotificationSettingsModel::setScanReminders(bool on) { setReminderSwitch(&AppPreferences::scanReminders, on); }
bool NotificationSettingsModel::weeklyDigest() const { return pref(&AppPreferences::weeklyDigest); }
void NotificationSettingsModel::setWeeklyDigest(bool on) { setReminderSwitch(&AppPreferences::weeklyDigest, on); }
bool NotificationSettingsModel::notifySound() const { return pref(&AppPreferences::notifySound); }
void NotificationSettingsModel::setNotifySound(bool on) { setReminderSwitch(&AppPreferences::notifySound, on); }
bool NotificationSettingsModel::lowDiskAlert() const { return pref(&AppPreferences::lowDiskAlert); }

void NotificationSettingsModel::setLowDiskAlert(bool on)
{
    // The switch is saved first, so the check already finds it on.
    if (writePref(&AppPreferences::lowDiskAlert, on) && on)
        store()->checkLowDisk();
}

int NotificationSettingsModel::thresholdIndex() const
{
    // Without a store pref() would give 0, so -1 is returned outright. A stored 50 gives row 2; a
    // stored 30 is no choice and gives -1.
    return store() ? m_thresholds->indexOf(pref(&AppPreferences::lowDiskThresholdGB)) : -1;
}

void NotificationSettingsModel::setThresholdIndex(int index)
{
    // Row 1 saves 20. A row without a value saves nothing, so the stored threshold is never
    // overwritten with 0.
    const QVariant gigabytes = m_thresholds->valueAt(index);
    if (gigabytes.isValid())
        writePref(&AppPreferences::lowDiskThresholdGB, gigabytes.toLongLong());
}
