#include "Formatters/Formatters.h"

#include "Formatters/DateFormat.h"
#include "Models/L10n.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace Formatters {

namespace {

// More fraction digits than a double holds say nothing; the bound keeps the text small.
constexpr int kMaxDigits = 20;

}  // namespace

QString bytes(qint64 count, int digits)
{
    if (count < 1)
        return QStringLiteral("0 B");
    static constexpr std::array<const char*, 5> units{"B", "KB", "MB", "GB", "TB"};
    const double value = double(count);
    // The unit comes from the unrounded value, so 999,950 bytes stay "1000.0 KB".
    const int exponent = std::clamp(int(std::log10(value) / 3), 0, 4);
    if (exponent == 0)
        return QString::number(count) + QStringLiteral(" B");
    const double scaled = value / std::pow(1000.0, exponent);
    // to_chars rounds like printf (exact ties to even) but never uses the C locale's decimal comma.
    const int precision = std::clamp(digits, 0, kMaxDigits);
    std::string text(32 + precision, '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), scaled, std::chars_format::fixed, precision);
    text.resize(result.ptr - text.data());
    return QString::fromStdString(text) + QLatin1Char(' ') + QLatin1String(units[exponent]);
}

QString grouped(qint64 value)
{
    // Groups of three whatever the locale asks (some want two digits before the first separator).
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    QString digits = locale.toString(magnitude);
    const qsizetype width = std::max<qsizetype>(locale.zeroDigit().size(), 1);  // a digit may take two units
    for (qsizetype at = digits.size() - 3 * width; at > 0; at -= 3 * width)
        digits.insert(at, QLatin1Char(','));
    return value < 0 ? locale.negativeSign() + digits : digits;
}

QString date(const QDateTime& date)
{
    const QLocale locale;
    return locale.toString(date.toLocalTime(), DateFormat::yearMonthDay(locale));
}

QString freed(const std::optional<qint64>& bytesFreed)
{
    if (!bytesFreed || *bytesFreed < 1)
        return {};
    return L10n::format("+%@", bytes(*bytesFreed, 1));
}

namespace {

bool sameLocalDay(const QDateTime& a, const QDateTime& b) { return a.toLocalTime().date() == b.toLocalTime().date(); }

}  // namespace

QString timeOrDay(const QDateTime& date, const QDateTime& now)
{
    const QLocale locale;
    return locale.toString(date.toLocalTime(), sameLocalDay(date, now) ? DateFormat::hourMinute(locale) : DateFormat::monthDay(locale));
}

QString lastScan(const QDateTime& date, const QDateTime& now)
{
    return sameLocalDay(date, now) ? L10n::format("last scan today at %@", timeOrDay(date, now)) : L10n::format("last scan %@", timeOrDay(date, now));
}

}  // namespace Formatters
