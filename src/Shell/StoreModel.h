#pragma once

#include <QObject>
#include <QPointer>
#include <qqmlintegration.h>

class AppState;

// A view model over the one store, which QML hands it through `appState`. Subclasses follow
// the store's signals they need; a change of store notifies `appStateChanged`.
class StoreModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QObject* appState READ appStateObject WRITE setAppState NOTIFY appStateChanged)

public:
    using QObject::QObject;

    QObject* appStateObject() const;
    void setAppState(QObject* state);

Q_SIGNALS:
    void appStateChanged();

protected:
    AppState* store() const;
    virtual void follow(AppState& store) = 0;

private:
    QPointer<AppState> m_state;
};
