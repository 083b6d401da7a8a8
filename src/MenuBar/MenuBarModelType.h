#pragma once

#include "MenuBar/MenuBarModel.h"

#include <QtQml/qqml.h>

// The panel's model as QML knows it: the application makes the one panel model over the store
// and hands it to the panel's window, which takes it as `required property MenuBarModel panel`.
struct MenuBarModelType {
    Q_GADGET
    QML_FOREIGN(MenuBarModel)
    QML_NAMED_ELEMENT(MenuBarModel)
    QML_UNCREATABLE("The application makes the panel's model.")
};
