#include "Services/Cleanup/DunlinCleanup.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace DunlinCleanup {

namespace {

// An optional sign, digits with an optional fraction (either part may be missing, not both) and
// an optional exponent: the whole text, ASCII digits only.
bool isDecimalNumber(QStringView text)
{
    qsizetype i = 0;
    const auto sign = [&] {
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            ++i;
    };
    const auto digits = [&] {
        const qsizetype start = i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        return i - start;
    };
    sign();
    const qsizetype whole = digits();
    qsizetype fraction = 0;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        fraction = digits();
    }
    if (whole == 0 && fraction == 0)
        return false;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        sign();
        if (digits() == 0)
            return false;
    }
    return i == text.size();
}

// The value of a text that isDecimalNumber accepted, read without a locale.
double valueOf(QStringView number)
{
    std::array<char, 64> ascii{};
    if (number.startsWith(u'+'))
        number = number.mid(1);  // from_chars takes no "+"
    if (number.size() < qsizetype(ascii.size())) {
        for (qsizetype i = 0; i < number.size(); ++i)
            ascii[i] = char(number[i].unicode());
        double value = 0;
        const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + number.size(), value);
        if (error == std::errc() && end == ascii.data() + number.size())
            return value;
    }
    return number.toDouble();  // long numbers and those out of range, the slow way
}

}  // namespace

std::optional<qint64> parseSize(QStringView text)
{
    // Tested in this order: "1.5GB" must not be read as a number followed by "B".
    static constexpr std::array<std::pair<const char16_t*, double>, 5> units{{
        {u"TB", 1e12}, {u"GB", 1e9}, {u"MB", 1e6}, {u"KB", 1e3}, {u"B", 1},
    }};
    for (const auto& [unit, factor] : units) {
        const QStringView suffix(unit);
        if (!text.endsWith(suffix))
            continue;
        const QStringView digits = text.chopped(suffix.size());
        if (!isDecimalNumber(digits))
            return std::nullopt;
        const double bytes = std::trunc(valueOf(digits) * factor);
        // 2^63 itself does not fit; anything not finite fails the comparisons.
        if (!(bytes >= -9223372036854775808.0 && bytes < 9223372036854775808.0))
            return std::nullopt;
        return qint64(bytes);
    }
    return std::nullopt;
}

}  // namespace DunlinCleanup
