#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <qqmlintegration.h>

// What the windows show about the program itself: its version and its bundled images.
class AppInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)

public:
    using QObject::QObject;

    static QString appVersion();
    // A file of the resources folder, such as "Logo.svg".
    Q_INVOKABLE static QUrl resource(const QString& name);
};
