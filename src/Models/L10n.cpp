/*
 * Finds interface texts in per-language JSON catalogues and fills their placeholders. A lookup
 * takes the current language's code, loads that catalogue on first use and falls back to the
 * English key when there is no entry. Plural forms live in the same table under composite keys, so
 * they go through the same lookup. The current language is an atomic index, while the loaded
 * catalogues are shared behind a mutex. Filling works on the pattern alone and touches neither.
 */
#include "Models/L10n.h"

#include "Models/Json.h"
#include "Models/SupportedLanguage.h"
#include "Platform/Paths.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <atomic>
#include <charconv>
#include <mutex>

namespace {

// An index into SupportedLanguage::all(), not the code itself, so a change is one atomic store and
// no reader meets a half-written string.
std::atomic<int> languageIndex{0};

// Guards the table below, including the file read that fills it.
std::mutex catalogueMutex;
QHash<QString, QHash<QString, QString>> catalogues;

// A plural form is kept under its text and category, apart from the plain entries.
QString formKey(const QString& key, const QString& category) { return key + QChar(0x1f) + category; }

// Flattens one file into a single table. A string value becomes a plain entry; an object becomes
// one entry per form, plus a plain entry holding its "other" form so that a lookup without a count
// finds a text too. A file that can't be read or parsed yields an empty table.
QHash<QString, QString> readCatalogue(const QString& code)
{
    QHash<QString, QString> entries;
    QFile file(Paths::resources() + QStringLiteral("/i18n/") + code + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly)) {
        // The texts fall back to English; say why, as a missing data folder is an install fault.
        qWarning("Cannot read the catalogue %s: %s", qPrintable(file.fileName()), qPrintable(file.errorString()));
        return entries;
    }
    const auto parsed = Json::parse(file.readAll());
    if (!parsed || !parsed->is_object()) {
        qWarning("The catalogue %s is not a JSON object", qPrintable(file.fileName()));
        return entries;
    }
    for (const auto& [key, value] : parsed->items()) {
        const QString text = QString::fromStdString(key);
        if (value.is_string())
            entries.insert(text, QString::fromStdString(value.get<std::string>()));
        if (!value.is_object())
            continue;
        for (const auto& [category, form] : value.items())
            if (form.is_string())
                entries.insert(formKey(text, QString::fromStdString(category)), QString::fromStdString(form.get<std::string>()));
        // A copy: the insert may grow the table and move the entry found.
        if (const QString other = entries.value(formKey(text, QStringLiteral("other")), QString()); !other.isNull())
            entries.insert(text, other);
    }
    return entries;
}

QString argText(const L10n::Arg& arg)
{
    if (const auto* text = std::get_if<QString>(&arg.value))
        return *text;
    if (const auto* integer = std::get_if<qint64>(&arg.value))
        return QString::number(*integer);
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3.
    return QString::number(std::get<double>(arg.value), 'g', 15);
}

// A whole number is widened to double, so 3 with precision 1 gives "3.0"; a text argument comes
// back unchanged, whatever the precision.
QString argNumber(const L10n::Arg& arg, int precision)
{
    double number = 0;
    if (const auto* integer = std::get_if<qint64>(&arg.value))
        number = double(*integer);
    else if (const auto* real = std::get_if<double>(&arg.value))
        number = *real;
    else
        return std::get<QString>(arg.value);
    // to_chars: "." as decimal point whatever the locale, and exact ties to the even digit as printf.
    char buffer[400];
    // The largest doubles have 309 digits before the point; with a sign, the point and 99 decimals
    // that makes 410 characters, more than the buffer holds. The call then reports an error and
    // QString does the formatting.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed, precision);
    if (result.ec != std::errc())
        return QString::number(number, 'f', precision);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// ASCII digits only: QChar::isDigit also accepts other scripts, for which subtracting '0' gives no
// digit value.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Positions and precisions above this make the placeholder plain text: a catalogue is outside input.
constexpr int kMaxNumber = 99;
// Negative, yet distinct from the -1 that means no digits.
constexpr int kTooLarge = -2;

// Reads the digits at `i`, advancing past them; -1 when there are none, kTooLarge past kMaxNumber.
int readNumber(const QString& text, qsizetype& i)
{
    int value = -1;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        const int digit = text[i].unicode() - '0';
        // Keeps skipping digits once the limit is passed. Without this, the negative marker would
        // look like "no digits yet" and "1234" would restart at 4 instead of staying too large.
        if (value == kTooLarge)
            continue;
        value = value < 0 ? digit : value * 10 + digit;
        if (value > kMaxNumber)
            value = kTooLarge;
    }
    return value;
}

}  // namespace

namespace L10n {

// The index is always in range, since it starts at 0 and setLanguage stores only positions it
// found in the same list.
QString language()
{
    return SupportedLanguage::all().at(languageIndex.load(std::memory_order_acquire)).code;
}

void setLanguage(const QString& code)
{
    const QString normalized = SupportedLanguage::normalize(code);
    const auto& all = SupportedLanguage::all();
    for (int i = 0; i < all.size(); ++i)
        if (all[i].code == normalized)
            languageIndex.store(i, std::memory_order_release);
}

// The entry under `key` in a language's catalogue, or an empty text.
static QString lookUp(const QString& key, const QString& languageCode)
{
    // Held while a missing catalogue is read, so two threads don't load the same file; other
    // lookups wait meanwhile. An empty result is stored as well, so an unreadable file is tried
    // and warned about once, until reloadCatalogues(). The text is returned by value and outlives
    // the lock.
    std::lock_guard lock(catalogueMutex);
    auto it = catalogues.find(languageCode);
    if (it == catalogues.end())
        it = catalogues.insert(languageCode, readCatalogue(languageCode));
    return it->value(key);
}

QString tr(const QString& key, const QString& languageCode)
{
    // An entry that is present but empty counts as missing.
    const QString entry = lookUp(key, languageCode);
    return entry.isEmpty() ? key : entry;
}

QString pluralCategory(qint64 count, const QString& languageCode)
{
    // Whole counts only: French and Brazilian Portuguese take the singular for 0 too; Japanese
    // and Chinese have a single form.
    static const QStringList zeroIsOne{QStringLiteral("fr"), QStringLiteral("pt-BR")};
    static const QStringList noPlural{QStringLiteral("ja"), QStringLiteral("zh-Hans")};
    if (noPlural.contains(languageCode))
        return QStringLiteral("other");
    // 0 gives "one" in French and "other" in English or German; negative counts give "other".
    const bool one = count == 1 || (count == 0 && zeroIsOne.contains(languageCode));
    return one ? QStringLiteral("one") : QStringLiteral("other");
}

QString plural(const QString& key, qint64 count, const QString& languageCode)
{
    // Tries the exact form first, then English if the language has no text at all, then the plain
    // entry. The recursion is one level deep, because the second call is already in English.
    const QString form = lookUp(formKey(key, pluralCategory(count, languageCode)), languageCode);
    if (!form.isEmpty())
        return form;
    // A text this language has not translated reads as English, in English's form for the count.
    const QString english = QStringLiteral("en");
    // The category is worked out again for English: 0 is "one" in French, but an untranslated text
    // needs the English "other" form.
    if (languageCode != english && lookUp(key, languageCode).isEmpty())
        return plural(key, count, english);
    return tr(key, languageCode);
}

QString plural(const QString& key, qint64 count) { return plural(key, count, language()); }

QString tr(const QString& key)
{
    return tr(key, language());
}

// Scans once from left to right and appends arguments without rescanning them, so a percent sign
// inside an argument stays as it is. For "%1$.1f" the position 1 gives index 0, ".1" gives
// precision 1 and "f" picks argNumber.
QString fill(const QString& pattern, const QList<Arg>& args)
{
    QString out;
    out.reserve(pattern.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != QLatin1Char('%') || i + 1 >= pattern.size()) {
            out.append(pattern[i]);
            continue;
        }
        if (pattern[i + 1] == QLatin1Char('%')) {
            out.append(QLatin1Char('%'));
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        qsizetype index = -1;
        const qsizetype start = j;
        const int position = readNumber(pattern, j);
        bool tooLarge = false;
        if ((position > 0 || position == kTooLarge) && j < pattern.size() && pattern[j] == QLatin1Char('$')) {
            tooLarge = position == kTooLarge;
            index = position - 1;
            ++j;
        } else {
            // Digits without "$" are no position, so reading resumes right after the percent sign.
            // Widths are not supported: "%5d" comes out as written.
            j = start;
        }
        int precision = 6;
        if (j < pattern.size() && pattern[j] == QLatin1Char('.')) {
            ++j;
            const int read = readNumber(pattern, j);
            tooLarge = tooLarge || read == kTooLarge;
            // "%.f" has no digits after the point, reads as -1 and becomes precision 0.
            precision = qMax(0, read);
        }
        while (j < pattern.size() && (pattern[j] == QLatin1Char('l') || pattern[j] == QLatin1Char('q')))
            ++j;
        // The pattern ended inside a placeholder, as in "50%l"; the rest is copied literally.
        if (j >= pattern.size()) {
            out.append(pattern.mid(i));
            break;
        }
        const QChar conversion = pattern[j];
        static const QString known = QStringLiteral("@dDiuUf");
        if (!known.contains(conversion) || tooLarge) {
            out.append(pattern.mid(i, j - i + 1));
            i = j;
            continue;
        }
        // Only placeholders without a position advance the counter, so in "%1$@ %@" both take the
        // first argument.
        if (index < 0)
            index = next++;
        // A placeholder without a matching argument leaves nothing in the output. Outside "f", the
        // type held by the argument decides the text, not the conversion letter.
        if (index < args.size())
            out.append(conversion == QLatin1Char('f') ? argNumber(args[index], precision) : argText(args[index]));
        i = j;
    }
    return out;
}

void reloadCatalogues()
{
    std::lock_guard lock(catalogueMutex);
    catalogues.clear();
}

}  // namespace L10n
