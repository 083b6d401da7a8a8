#pragma once

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

// The string catalogue for QML: L10n.tr("English text") in the current UI language, or in the
// language given, so that a binding that names the language follows its changes.
class Localizer : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(L10n)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString tr(const QString& text) const;
    Q_INVOKABLE QString tr(const QString& text, const QString& language) const;
    // A translated pattern with its placeholders (%@, %1$@ …) filled by the texts given.
    Q_INVOKABLE QString format(const QString& text, const QStringList& arguments) const;
};
