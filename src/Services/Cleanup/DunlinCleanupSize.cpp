#include "Services/Cleanup/DunlinCleanup.h"

#include <QRegularExpression>
#include <array>
#include <cmath>
#include <utility>

namespace DunlinCleanup {

std::optional<qint64> parseSize(const QString& text)
{
    // Tested in this order: "1.5GB" must not be read as a number followed by "B".
    static constexpr std::array<std::pair<const char*, double>, 5> units{{
        {"TB", 1e12}, {"GB", 1e9}, {"MB", 1e6}, {"KB", 1e3}, {"B", 1},
    }};
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
    for (const auto& [unit, factor] : units) {
        if (!text.endsWith(QLatin1String(unit)))
            continue;
        const QString digits = text.chopped(qsizetype(qstrlen(unit)));
        if (!number.match(digits).hasMatch())
            return std::nullopt;
        const double bytes = std::trunc(digits.toDouble() * factor);
        // 2^63 itself does not fit; anything not finite fails the comparisons.
        if (!(bytes >= -9223372036854775808.0 && bytes < 9223372036854775808.0))
            return std::nullopt;
        return qint64(bytes);
    }
    return std::nullopt;
}

}  // namespace DunlinCleanup
