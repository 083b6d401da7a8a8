#include "Shell/StoreModel.h"

#include "State/AppState.h"

QObject* StoreModel::appStateObject() const { return m_state; }

AppState* StoreModel::store() const { return m_state; }

void StoreModel::setAppState(QObject* state)
{
    auto* given = qobject_cast<AppState*>(state);
    if (given == m_state)
        return;
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = given;
    if (m_state)
        follow(*m_state);
    Q_EMIT appStateChanged();
}
