/*
 * Holds the fixed list of interface languages and maps any code onto one of them.
 */
#include "Models/SupportedLanguage.h"

const QList<SupportedLanguage>& SupportedLanguage::all()
{
    // Built once on first use and then unchanged, so references and positions into it stay valid;
    // L10n keeps the current language as such a position.
    static const QList<SupportedLanguage> languages{
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("fr"), QStringLiteral("Français")},
        {QStringLiteral("de"), QStringLiteral("Deutsch")},
        {QStringLiteral("es"), QStringLiteral("Español")},
        {QStringLiteral("it"), QStringLiteral("Italiano")},
        {QStringLiteral("pt-BR"), QStringLiteral("Português (Brasil)")},
        {QStringLiteral("zh-Hans"), QStringLiteral("简体中文")},
        {QStringLiteral("ja"), QStringLiteral("日本語")},
    };
    return languages;
}

QString SupportedLanguage::normalize(const QString& code)
{
    // The match is exact and case-sensitive: "pt" or "FR" falls through to "en".
    for (const SupportedLanguage& language : all())
        if (language.code == code)
            return code;
    if (code == QLatin1String("zh"))
        return QStringLiteral("zh-Hans");
    return QStringLiteral("en");
}
