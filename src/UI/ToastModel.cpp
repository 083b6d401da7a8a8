/*
 * Presents the store's current toast as plain values. Nothing is copied here: each getter asks the
 * store, and the store's toastChanged is passed on so that bindings ask again.
 */
#include "ToastModel.h"

#include "State/AppState.h"

ToastModel::ToastModel(QObject* parent) : QObject(parent) {}

QObject* ToastModel::appStateObject() const { return m_state; }

void ToastModel::setAppState(QObject* state)
{
    auto* store = qobject_cast<AppState*>(state);
    if (store == m_state)
        return;
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = store;
    if (m_state)
        connect(m_state, &AppState::toastChanged, this, &ToastModel::toastChanged);
    Q_EMIT appStateChanged();
    // The new store may hold a different toast or none, and it will not announce the one it
    // already has.
    Q_EMIT toastChanged();
}

// The other getters go through this check before they dereference the toast, and return an empty
// string or false without one.
bool ToastModel::shown() const { return m_state && m_state->toast(); }

QString ToastModel::toastId() const
{
    return shown() ? m_state->toast()->id.toString(QUuid::WithoutBraces) : QString();
}

QString ToastModel::text() const { return shown() ? m_state->toast()->text : QString(); }

QString ToastModel::icon() const { return shown() ? m_state->toast()->icon : QString(); }

bool ToastModel::hasAction() const { return shown() && m_state->toast()->action.has_value(); }

QString ToastModel::actionLabel() const { return hasAction() ? m_state->toast()->action->label : QString(); }

void ToastModel::runAction()
{
    if (m_state)
        m_state->runToastAction();
}
