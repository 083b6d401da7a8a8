#pragma once

#include <QList>
#include <QString>
#include <concepts>
#include <variant>

// The UI language and the string catalogues. Texts are looked up by their English form; a missing
// entry shows the English text. Placeholders (%@, %lld, %d, %.1f, %1$@, %2$lld, %%) are filled
// after the lookup. A text with a count has an entry of plural forms, {"one": …, "other": …}
// with the forms its language has; plural() picks the form for the count.
namespace L10n {

// The process-wide UI language code, always one of SupportedLanguage::all(); starts as "en".
// Written by the store on the main thread, read from any thread.
QString language();
void setLanguage(const QString& code);

QString tr(const QString& key);
inline QString tr(const char* key) { return tr(QString::fromUtf8(key)); }
// The lookup in a given language instead of the current one.
QString tr(const QString& key, const QString& languageCode);

// The form of `key` for `count`: the language's plural form when the catalogue has one, else
// the plain entry, else the English text.
QString plural(const QString& key, qint64 count);
QString plural(const QString& key, qint64 count, const QString& languageCode);
// The plural category ("one", "other") of `count` in a language.
QString pluralCategory(qint64 count, const QString& languageCode);

// One value for a placeholder.
struct Arg {
    std::variant<QString, qint64, double> value;
    Arg(const QString& text) : value(text) {}
    Arg(const char* text) : value(QString::fromUtf8(text)) {}
    template <std::integral I>
    Arg(I number) : value(qint64(number)) {}
    Arg(double number) : value(number) {}
};

// Fills the placeholders of an already translated pattern.
QString fill(const QString& pattern, const QList<Arg>& args);

template <typename... A>
QString format(const QString& key, const A&... args)
{
    return fill(tr(key), {Arg(args)...});
}
template <typename... A>
QString format(const char* key, const A&... args)
{
    return fill(tr(key), {Arg(args)...});
}

// The plural form of `key` for `count`, its placeholders filled by the arguments.
template <typename... A>
QString formatPlural(const QString& key, qint64 count, const A&... args)
{
    return fill(plural(key, count), {Arg(args)...});
}

// Drops the loaded catalogues, so the next lookup reads them again (tests).
void reloadCatalogues();

}  // namespace L10n
