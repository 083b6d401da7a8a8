/*
 * Holds the can-check flag, which start and finishCheck raise and checkForUpdates lowers, and
 * keeps the automatic-check choice in Defaults.
 */
#include "Platform/Updater.h"

#include "Platform/Defaults.h"

namespace {
Updater* sharedUpdater = nullptr;  // main thread only
}

Updater::Updater(QObject* parent) : QObject(parent) {}

Updater::~Updater()
{
    // Another updater may have become the shared one since, and must stay so.
    if (sharedUpdater == this)
        sharedUpdater = nullptr;
}

Updater* Updater::shared() { return sharedUpdater; }

void Updater::makeShared() { sharedUpdater = this; }

void Updater::start() { setCanCheck(true); }

bool Updater::automaticallyChecksForUpdates() const
{
    return Defaults::standard()->boolean(automaticChecksKey).value_or(true);
}

void Updater::setAutomaticallyChecksForUpdates(bool enabled)
{
    if (enabled == automaticallyChecksForUpdates())
        return;
    Defaults::standard()->set(automaticChecksKey, enabled);
    Q_EMIT automaticallyChecksForUpdatesChanged();
}

void Updater::checkForUpdates()
{
    if (!m_canCheck)
        return;
    // Lowered before the signal, so a slot that calls finishCheck at once leaves the flag true.
    setCanCheck(false);
    Q_EMIT checkShown();
}

void Updater::finishCheck() { setCanCheck(true); }

void Updater::setCanCheck(bool value)
{
    if (m_canCheck == value)
        return;
    m_canCheck = value;
    Q_EMIT canCheckForUpdatesChanged();
}
