/*
 * Keeps the details of the latest Notify call for a test to inspect and answers with a running
 * count that serves as the notification id.
 */
#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <atomic>

// Stands in for the desktop's notification daemon on a private session bus.
class FakeNotificationDaemon : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Atomic because Notify may run on another thread than the test that reads the count.
    std::atomic<int> notified{0};
    QString lastSummary;
    QVariantMap lastHints;
    uint lastReplaces = 0;

public Q_SLOTS:
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }
    uint Notify(const QString&, uint replaces, const QString&, const QString& summary, const QString&,
                const QStringList&, const QVariantMap& hints, int)
    {
        lastSummary = summary;
        lastHints = hints;
        lastReplaces = replaces;
        // Counting up before returning makes the first id 1; the notification protocol reserves 0
        // for "replaces nothing".
        return uint(++notified);
    }
};
