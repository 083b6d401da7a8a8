#pragma once

#include "State/AppState.h"

#include <QObject>
#include <QPointer>
#include <qqmlintegration.h>

// A view model over the one store, which its view hands it through `appState`. Subclasses follow
// the store's signals they need; a change of store notifies `appStateChanged`.
class StoreModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged REQUIRED)

public:
    using QObject::QObject;

    AppState* appState() const;
    void setAppState(AppState* state);

Q_SIGNALS:
    void appStateChanged();

protected:
    AppState* store() const { return m_state; }
    virtual void follow(AppState& store) = 0;

private:
    QPointer<AppState> m_state;
};
