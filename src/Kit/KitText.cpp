/*
 * Stores the kit's language in normalized form and notifies when it changes, while tr() looks a
 * key up in the language it is given, not the stored one.
 */
#include "Kit/KitText.h"

#include "Models/L10n.h"
#include "Models/SupportedLanguage.h"

KitText::KitText(QObject* parent) : QObject(parent), m_language(L10n::language()) {}

void KitText::setLanguage(const QString& code)
{
    const QString normalized = SupportedLanguage::normalize(code);
    if (normalized == m_language)
        return;
    m_language = normalized;
    Q_EMIT languageChanged();
}

QString KitText::tr(const QString& key, const QString& language)
{
    return L10n::tr(key, SupportedLanguage::normalize(language));
}
