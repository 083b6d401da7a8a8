#pragma once

#include "State/AppState.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The one store as QML knows it: views take it as `required property AppState appState` and
// hand it down; only the application makes one.
struct AppStateType {
    Q_GADGET
    QML_FOREIGN(AppState)
    QML_NAMED_ELEMENT(AppState)
    QML_UNCREATABLE("The application owns the one store.")
};
