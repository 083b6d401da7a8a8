#pragma once

#include "Shell/StoreModel.h"

#include <QString>
#include <qqmlintegration.h>

// The store's current toast as the overlay draws it. The overlay owns no timer: the store posts,
// replaces and clears toasts; the action button hands back to the store.
class ToastModel : public StoreModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY toastChanged)
    Q_PROPERTY(QString toastId READ toastId NOTIFY toastChanged)
    Q_PROPERTY(QString text READ text NOTIFY toastChanged)
    Q_PROPERTY(QString symbol READ symbol NOTIFY toastChanged)
    Q_PROPERTY(bool hasAction READ hasAction NOTIFY toastChanged)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY toastChanged)

public:
    explicit ToastModel(QObject* parent = nullptr);

    bool shown() const;
    QString toastId() const;
    QString text() const;
    QString symbol() const;
    bool hasAction() const;
    QString actionLabel() const;

    // The action button: the handler first, then the pending dismissal is cancelled and the
    // toast cleared.
    Q_INVOKABLE void runAction();

Q_SIGNALS:
    void toastChanged();

protected:
    void follow(AppState& store) override;
};
