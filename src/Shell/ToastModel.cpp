/*
 * Reads each value straight from the store's current toast and keeps no copy. Without a store or a
 * toast, the getters give false or an empty string, so a view can bind to them at any time.
 */
#include "Shell/ToastModel.h"

#include "State/AppState.h"

ToastModel::ToastModel(QObject* parent) : StoreModel(parent)
{
    // A new store may hold another toast, so its arrival counts as a toast change too; otherwise
    // bindings would keep the old store's values.
    connect(this, &StoreModel::appStateChanged, this, &ToastModel::toastChanged);
}

void ToastModel::follow(AppState& state) { connect(&state, &AppState::toastChanged, this, &ToastModel::toastChanged); }

bool ToastModel::shown() const { return store() && store()->toast(); }

QString ToastModel::toastId() const
{
    return shown() ? store()->toast()->id.toString(QUuid::WithoutBraces) : QString();
}

QString ToastModel::text() const { return shown() ? store()->toast()->text : QString(); }

QString ToastModel::symbol() const { return shown() ? store()->toast()->icon : QString(); }

bool ToastModel::hasAction() const { return shown() && store()->toast()->action.has_value(); }

QString ToastModel::actionLabel() const { return hasAction() ? store()->toast()->action->label : QString(); }

void ToastModel::runAction()
{
    if (store())
        store()->runToastAction();
}
