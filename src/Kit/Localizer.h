#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <qqmlintegration.h>

// The string catalogues for QML, one path for the kit, the shell and the pages:
// L10n.tr("English text", L10n.language), L10n.plural("%lld items", count, L10n.language) and
// L10n.format(pattern, [texts]). Naming the language makes a binding follow its change; the
// application sets `language` to the UI language (a window's content is also rebuilt on a change).
class Localizer : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(L10n)
    QML_SINGLETON
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)

public:
    explicit Localizer(QObject* parent = nullptr);

    QString language() const { return m_language; }
    // Unknown codes read as English.
    void setLanguage(const QString& code);

    Q_INVOKABLE static QString tr(const QString& text);
    Q_INVOKABLE static QString tr(const QString& text, const QString& language);
    // The plural form of `text` for `count`, its one placeholder filled with the count.
    Q_INVOKABLE static QString plural(const QString& text, qint64 count, const QString& language);
    // A translated pattern with its placeholders (%@, %1$@ …) filled by the texts given.
    Q_INVOKABLE static QString format(const QString& text, const QStringList& arguments);

Q_SIGNALS:
    void languageChanged();

private:
    QString m_language;
};
