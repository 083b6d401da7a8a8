/*
 * Passes lookups on to L10n; format translates the pattern before filling it, so the arguments go
 * in as given, untranslated.
 */
#include "Shell/Localizer.h"

#include "Models/L10n.h"

QString Localizer::tr(const QString& text) const { return L10n::tr(text); }

QString Localizer::tr(const QString& text, const QString& language) const { return L10n::tr(text, language); }

QString Localizer::format(const QString& text, const QStringList& arguments) const
{
    QList<L10n::Arg> args;
    for (const QString& argument : arguments)
        args << L10n::Arg(argument);
    return L10n::fill(L10n::tr(text), args);
}
