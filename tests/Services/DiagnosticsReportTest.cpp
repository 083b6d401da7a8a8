/*
 * Compares the whole diagnostics text with an expected list, line by line, and checks the words
 * used for the notification permission. The text is produced through an executor, so the helper
 * runs the queued work by hand before it reads the result. Clock, home folder and notifications
 * are fakes, while the lines that depend on the machine are built from BuildInfo, HardwareModel
 * and QLocale.
 */
#include "Async/FakeClock.h"
#include "Async/ManualExecutor.h"
#include "Platform/BuildInfo.h"
#include "Platform/HardwareModel.h"
#include "Services/AppLog.h"
#include "Services/DiagnosticsReport.h"
#include "Services/Persistence.h"
#include "Support/FakeNotifications.h"
#include "Support/TempHome.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

QString report(const std::shared_ptr<ManualExecutor>& executor)
{
    // The value is read only after runAll has worked off the queue. A report still unfinished by
    // then becomes an empty string, which fails the comparisons in the tests.
    const auto text = DiagnosticsReport::build(executor, std::make_shared<FakeClock>());
    executor->runAll();
    return text.value().value_or(QString());
}

}  // namespace

TEST(DiagnosticsReport, HasItsSeventeenLinesInOrder)
{
    TempHome home;
    FakeNotifications notifications;
    const auto executor = std::make_shared<ManualExecutor>();

    const QString text = report(executor);
    // A closing newline would make split return an extra, empty element.
    EXPECT_FALSE(text.endsWith(QLatin1Char('\n')));
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QStringList expected{
        QStringLiteral("Brimlet diagnostics"),
        QStringLiteral("Generated: 2025-03-04T09:05:00Z"),
        QString(),
        QStringLiteral("App"),
        QStringLiteral("  version: ") + BuildInfo::appVersion(),
        QStringLiteral("  os: ") + BuildInfo::osVersion(),
        QStringLiteral("  hardware: ") + HardwareModel::name(),
        QStringLiteral("  locale: ") + QLocale::system().name(),
        QStringLiteral("  language: ") + QLocale::system().uiLanguages().value(0, QStringLiteral("unknown")),
        QString(),
        QStringLiteral("Permissions"),
        QStringLiteral("  full disk access: true"),
        QStringLiteral("  notifications: not-determined"),
        QString(),
        QStringLiteral("Paths"),
        QStringLiteral("  support: ") + home.path(QStringLiteral(".local/share/brimlet")),
        QStringLiteral("  log: ") + home.path(QStringLiteral(".local/share/brimlet/brimlet.log")),
    };
    EXPECT_EQ(lines, expected);

    notifications.center->requestAuthorization();
    // A new report picks up the changed permission. Index 12 counts from 0, so it is the
    // thirteenth line, two below the Permissions heading.
    EXPECT_EQ(report(executor).split(QLatin1Char('\n')).value(12), QStringLiteral("  notifications: authorized"));
}

TEST(DiagnosticsReport, NotificationStatusWords)
{
    using A = UserNotificationCenter::Authorization;
    EXPECT_EQ(DiagnosticsReport::statusWord(A::notDetermined), QStringLiteral("not-determined"));
    EXPECT_EQ(DiagnosticsReport::statusWord(A::denied), QStringLiteral("denied"));
    EXPECT_EQ(DiagnosticsReport::statusWord(A::authorized), QStringLiteral("authorized"));
}
