/*
 * Puts the updater behind bindable properties: the can-check flag arrives through the executor,
 * while the automatic-check switch acts at once.
 */
#include "Pages/Settings/UpdatesSettingsModel.h"

#include "Platform/Updater.h"

UpdatesSettingsModel::UpdatesSettingsModel(Updater& updater, std::shared_ptr<Executor> executor, QObject* parent)
    : QObject(parent), m_updater(&updater), m_executor(std::move(executor)), m_autoCheck(updater.automaticallyChecksForUpdates())
{
    // The signal reports later changes only, so the present value is queued here first.
    deliver(updater.canCheckForUpdates());
    connect(&updater, &Updater::canCheckForUpdatesChanged, this, [this] {
        if (m_updater)
            deliver(m_updater->canCheckForUpdates());
    });
}

void UpdatesSettingsModel::deliver(bool canCheck)
{
    // Each value as it was reported, on a later pass; a model gone by then takes none.
    m_executor->postToMain([self = QPointer(this), canCheck] {
        if (!self)
            return;
        self->m_canCheck = canCheck;
        Q_EMIT self->canCheckChanged();
    });
}

void UpdatesSettingsModel::setAutoCheck(bool on)
{
    // Written even when the shown value already matches, because that value was read once at
    // construction and may differ from the updater's by now.
    if (m_updater)
        m_updater->setAutomaticallyChecksForUpdates(on);
    if (on == m_autoCheck)
        return;
    m_autoCheck = on;
    Q_EMIT autoCheckChanged();
}

void UpdatesSettingsModel::checkNow()
{
    if (m_updater)
        m_updater->checkForUpdates();
}
