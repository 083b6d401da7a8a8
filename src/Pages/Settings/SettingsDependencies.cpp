/*
 * Binds each dependency of the settings page to the real service behind it. Most entries are thin
 * lambdas that forward to a static function or a Qt call when invoked, so building the struct does
 * not run them. The executor and the timers are created here, once per call.
 */
#include "Pages/Settings/SettingsDependencies.h"

#include "Async/QtExecutor.h"
#include "Async/QtTimers.h"
#include "Desktop/DesktopReveal.h"
#include "Platform/LoginItemManager.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Updater.h"
#include "Services/DiagnosticsReport.h"
#include "Services/PermissionsService.h"
#include "Services/ScanService.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

SettingsDependencies SettingsDependencies::live()
{
    // Held in a local because it is used twice: as the executor field and inside buildDiagnostics,
    // whose capture keeps it alive.
    auto executor = std::make_shared<QtExecutor>();
    // Designated initializers must stay in the order in which the struct declares its fields.
    return {
        .executor = executor,
        .timers = std::make_shared<QtTimers>(),
        .applyLoginItem = [](bool enabled) { LoginItemManager::apply(enabled); },
        .purgeOldTrash = [](qint64 days) { ScanService::purgeOldTrash(days); },
        .hasFullDiskAccess = [] { return PermissionsService::hasFullDiskAccess(); },
        .openFullDiskAccessSettings = [] { PermissionsService::openFullDiskAccessSettings(); },
        .buildDiagnostics = [executor] { return DiagnosticsReport::build(executor); },
        .copyText = [](const QString& text) { QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard); },
        .revealFolder = [](const QString& folder) { DesktopReveal::reveal(QUrl::fromLocalFile(folder)); },
        .openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); },
        .openWindow = [](const QString& id) { NotificationCenter::defaultCenter().post(NotificationName::openWindow, id); },
        .privacyPolicy = QUrl(QStringLiteral(BRIMLET_PRIVACY_POLICY_URL), QUrl::StrictMode),
        .updater = [] { return Updater::shared(); },
    };
}
