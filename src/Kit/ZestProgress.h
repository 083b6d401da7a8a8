#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The progress of a slanted button's job: absent while nothing runs, else a fraction whose fill
// is clamped to 0...1 (a value that is not a number fills nothing).
class ZestProgress : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    static std::optional<double> fromVariant(const QVariant& progress);
    static double fill(std::optional<double> progress);

    // For QML, where an absent progress is null or undefined.
    Q_INVOKABLE static bool isBusy(const QVariant& progress) { return fromVariant(progress).has_value(); }
    Q_INVOKABLE static double fill(const QVariant& progress) { return fill(fromVariant(progress)); }
};
