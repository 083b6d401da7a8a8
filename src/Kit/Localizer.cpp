/*
 * Passes QML's text requests to the L10n functions, normalizing any language code on the way. The
 * lookups are static and never read the stored language.
 */
#include "Kit/Localizer.h"

#include "Models/L10n.h"
#include "Models/SupportedLanguage.h"

Localizer::Localizer(QObject* parent) : QObject(parent), m_language(L10n::language()) {}

void Localizer::setLanguage(const QString& code)
{
    const QString normalized = SupportedLanguage::normalize(code);
    // Compared after normalizing, so another spelling of the same language notifies nobody.
    if (normalized == m_language)
        return;
    m_language = normalized;
    Q_EMIT languageChanged();
}

QString Localizer::tr(const QString& text) { return L10n::tr(text); }

QString Localizer::tr(const QString& text, const QString& language)
{
    return L10n::tr(text, SupportedLanguage::normalize(language));
}

QString Localizer::plural(const QString& text, qint64 count, const QString& language)
{
    return L10n::fill(L10n::plural(text, count, SupportedLanguage::normalize(language)), {count});
}

QString Localizer::format(const QString& text, const QStringList& arguments)
{
    // No language is passed here, so the pattern comes from the one-argument L10n::tr().
    QList<L10n::Arg> args;
    for (const QString& argument : arguments)
        args << L10n::Arg(argument);
    return L10n::fill(L10n::tr(text), args);
}
