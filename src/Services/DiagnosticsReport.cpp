/*
 * Builds a text report about the program and the system in two stages. The calling thread fetches
 * the notification centre and the time, then a worker collects the remaining values and joins the
 * lines. The time is therefore that of the request, not of the moment the worker gets to it.
 */
#include "Services/DiagnosticsReport.h"

#include "Models/Json.h"
#include "Platform/BuildInfo.h"
#include "Platform/HardwareModel.h"
#include "Services/AppLog.h"
#include "Services/PermissionsService.h"
#include "Services/Persistence.h"

#include <QLocale>
#include <QStringList>

namespace {

// The first entry is the language the user prefers most; the test keeps first() from being called
// on an empty list.
QString preferredLanguage()
{
    const QStringList languages = QLocale::system().uiLanguages();
    return languages.isEmpty() ? QStringLiteral("unknown") : languages.first();
}

QString text(const QDateTime& generated, UserNotificationCenter::Authorization notifications)
{
    // The empty strings become blank lines between the sections. The join puts breaks between
    // lines and none after the last. Locale and language are separate lines because they can
    // differ, as with German formats under an English interface.
    const QStringList lines{
        QStringLiteral("Brimlet diagnostics"),
        QStringLiteral("Generated: ") + Json::formatDate(generated),
        QString(),
        QStringLiteral("App"),
        QStringLiteral("  version: ") + BuildInfo::appVersion(),
        QStringLiteral("  os: ") + BuildInfo::osVersion(),
        QStringLiteral("  hardware: ") + HardwareModel::name(),
        QStringLiteral("  locale: ") + QLocale::system().name(),
        QStringLiteral("  language: ") + preferredLanguage(),
        QString(),
        QStringLiteral("Permissions"),
        QStringLiteral("  full disk access: ") +
            (PermissionsService::hasFullDiskAccess() ? QStringLiteral("true") : QStringLiteral("false")),
        QStringLiteral("  notifications: ") + DiagnosticsReport::statusWord(notifications),
        QString(),
        QStringLiteral("Paths"),
        QStringLiteral("  support: ") + Persistence::directory(),
        QStringLiteral("  log: ") + AppLog::filePath(),
    };
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

namespace DiagnosticsReport {

Async<QString> build(const std::shared_ptr<Executor>& executor, std::shared_ptr<const Clock> clock)
{
    // The desktop centre is a main-thread object; it is reached here, before the work moves.
    const auto center = UserNotificationCenter::shared();
    const QDateTime generated = clock->now();
    return runAsync(executor, {}, [center, generated](std::stop_token) {
        return text(generated, center->authorization());
    });
}

QString statusWord(UserNotificationCenter::Authorization authorization)
{
    // Without a default label the compiler can warn when a new state has no case; the return after
    // the switch covers a value outside the enumeration.
    switch (authorization) {
    case UserNotificationCenter::Authorization::notDetermined: return QStringLiteral("not-determined");
    case UserNotificationCenter::Authorization::denied: return QStringLiteral("denied");
    case UserNotificationCenter::Authorization::authorized: return QStringLiteral("authorized");
    }
    return QStringLiteral("unknown");
}

}  // namespace DiagnosticsReport
