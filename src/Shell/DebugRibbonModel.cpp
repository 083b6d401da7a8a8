/*
 * Reads the debug-mode preference at follow and again on prefsChanged, signalling only when the
 * shown value flips.
 */
#include "Shell/DebugRibbonModel.h"

void DebugRibbonModel::follow(AppState& store)
{
    connect(&store, &AppState::prefsChanged, this, &DebugRibbonModel::update);
    update();
}

void DebugRibbonModel::update()
{
    const bool shown = store() && store()->prefs().debugMode;
    if (shown == m_shown)
        return;
    m_shown = shown;
    Q_EMIT shownChanged();
}
