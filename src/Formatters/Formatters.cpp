#include "Formatters/Formatters.h"

#include "Formatters/DateFormat.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace Formatters {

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
    const int precision = std::max(digits, 0);
    std::string text(32 + precision, '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), scaled, std::chars_format::fixed, precision);
    text.resize(result.ptr - text.data());
    return QString::fromStdString(text) + QLatin1Char(' ') + QLatin1String(units[exponent]);
}

QString grouped(qint64 value)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    QString text = locale.toString(value);
    const QString separator = locale.groupSeparator();
    if (!separator.isEmpty() && separator != QLatin1String(","))
        text.replace(separator, QStringLiteral(","));
    return text.isEmpty() ? QString::number(value) : text;
}

QString date(const QDateTime& date)
{
    const QLocale locale;
    return locale.toString(date.toLocalTime(), DateFormat::yearMonthDay(locale));
}

QString lastScan(const QDateTime& date, const QDateTime& now)
{
    const QLocale locale;
    const QDateTime local = date.toLocalTime();
    if (local.date() == now.toLocalTime().date())
        return QStringLiteral("last scan today at ") + locale.toString(local, DateFormat::hourMinute(locale));
    return QStringLiteral("last scan ") + locale.toString(local, DateFormat::monthDay(locale));
}

}  // namespace Formatters
