#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// The names of the in-process notifications, "brimlet." and a verb phrase.
namespace NotificationName {
inline const QString runQuickSweep = QStringLiteral("brimlet.runQuickSweep");
inline const QString openSettings = QStringLiteral("brimlet.openSettings");
inline const QString handleURL = QStringLiteral("brimlet.handleURL");  // object: the QUrl
inline const QString openWindow = QStringLiteral("brimlet.openWindow");  // object: the window's id ("shortcuts")
}  // namespace NotificationName

// The program's in-process notifications: the delegate and the views post, the main window's root
// view and the application observe. Main thread only.
class NotificationCenter : public QObject {
    Q_OBJECT

public:
    static NotificationCenter& defaultCenter();

    void post(const QString& name, const QVariant& object = {});

Q_SIGNALS:
    void posted(const QString& name, const QVariant& object);
};
