/*
 * Registers the settings view models with QML through foreign-type gadgets, which keeps the QML
 * macros out of the model classes themselves. The page model is the one type QML can create; the
 * other named types can be referred to but not instantiated. The structs hold no data or behaviour
 * and serve only the type registration.
 */
#pragma once

#include "Pages/Settings/SettingsPageModel.h"

#include <QtQml/qqml.h>

// The settings page's view models as QML knows them: the page creates its model, which hands out
// the tab models and their lists.
struct SettingsPageModelType {
    Q_GADGET
    QML_FOREIGN(SettingsPageModel)
    QML_NAMED_ELEMENT(SettingsPageModel)
};
struct GeneralSettingsModelType {
    Q_GADGET
    QML_FOREIGN(GeneralSettingsModel)
    QML_NAMED_ELEMENT(GeneralSettingsModel)
    QML_UNCREATABLE("The settings page makes it.")
};
struct QuickCareSettingsModelType {
    Q_GADGET
    QML_FOREIGN(QuickCareSettingsModel)
    QML_NAMED_ELEMENT(QuickCareSettingsModel)
    QML_UNCREATABLE("The settings page makes it.")
};
struct NotificationSettingsModelType {
    Q_GADGET
    QML_FOREIGN(NotificationSettingsModel)
    QML_NAMED_ELEMENT(NotificationSettingsModel)
    QML_UNCREATABLE("The settings page makes it.")
};
struct DiskAccessSettingsModelType {
    Q_GADGET
    QML_FOREIGN(DiskAccessSettingsModel)
    QML_NAMED_ELEMENT(DiskAccessSettingsModel)
    QML_UNCREATABLE("The settings page makes it.")
};
struct AboutSettingsModelType {
    Q_GADGET
    QML_FOREIGN(AboutSettingsModel)
    QML_NAMED_ELEMENT(AboutSettingsModel)
    QML_UNCREATABLE("The settings page makes it.")
};
struct AISettingsModelType {
    Q_GADGET
    QML_FOREIGN(AISettingsModel)
    QML_NAMED_ELEMENT(AISettingsModel)
    QML_UNCREATABLE("The settings page makes it.")
};
// QML could not construct this model by itself: its constructor needs an Updater and an executor.
struct UpdatesSettingsModelType {
    Q_GADGET
    QML_FOREIGN(UpdatesSettingsModel)
    QML_NAMED_ELEMENT(UpdatesSettingsModel)
    QML_UNCREATABLE("The General tab makes it.")
};
// Anonymous types have no name in QML, yet instances reached through another model's properties
// still work there.
struct ChoiceListModelType {
    Q_GADGET
    QML_FOREIGN(ChoiceListModel)
    QML_ANONYMOUS
};
struct ProtectedLocationsModelType {
    Q_GADGET
    QML_FOREIGN(ProtectedLocationsModel)
    QML_ANONYMOUS
};
