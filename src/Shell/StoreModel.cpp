/*
 * Swaps the followed store: the old one's connections go before follow() wires the new one, then
 * the change is announced.
 */
#include "Shell/StoreModel.h"

AppState* StoreModel::appState() const { return m_state; }

void StoreModel::setAppState(AppState* state)
{
    if (state == m_state)
        return;
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    if (m_state)
        follow(*m_state);
    Q_EMIT appStateChanged();
}
