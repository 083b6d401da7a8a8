#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The kit's own texts for QML, looked up in the string catalogue of `language` (the UI language;
// the store binds it). Passing the language into tr() lets a binding follow a change of it.
class KitText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
public:
    explicit KitText(QObject* parent = nullptr);

    QString language() const { return m_language; }
    void setLanguage(const QString& code);

    Q_INVOKABLE static QString tr(const QString& key, const QString& language);

Q_SIGNALS:
    void languageChanged();

private:
    QString m_language;
};
