/*
 * Trims text at both ends by a chosen test and converts bytes or digits strictly, so that input
 * which is wrong in any place gives nothing instead of a partial result.
 */
#include "Services/Cleanup/EngineText.h"

#include <QStringDecoder>
#include <charconv>
#include <string_view>

namespace EngineText {

bool isHorizontalSpace(QChar c)
{
    // A tab is a control character in Unicode, not a space separator, so it needs its own test.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QStringView trimmed(QStringView text, bool (*drop)(QChar))
{
    qsizetype from = 0, to = text.size();
    while (from < to && drop(text[from]))
        ++from;
    while (to > from && drop(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

QString trimmed(const QString& text, bool (*drop)(QChar))
{
    return trimmed(QStringView(text), drop).toString();
}

QStringView trimmedHorizontally(QStringView text)
{
    return trimmed(text, isHorizontalSpace);
}

QString trimmedHorizontally(const QString& text)
{
    return trimmed(text, isHorizontalSpace);
}

std::optional<QString> strictUtf8(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
    // call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<qint64> wholeNumber(QStringView text)
{
    const QByteArray bytes = text.toLatin1();
    std::string_view digits(bytes.constData(), size_t(bytes.size()));
    const bool plus = digits.starts_with('+');
    if (plus)
        digits.remove_prefix(1);
    // Without the second test "+-5" would lose its plus and be read as -5.
    if (digits.empty() || (plus && digits.starts_with('-')))  // from_chars reads a "-" itself
        return std::nullopt;
    qint64 value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check rejects "12a", where parsing stops after 12; the error check catches overflow,
    // such as 9223372036854775808.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

}  // namespace EngineText
