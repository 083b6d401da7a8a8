#include "Formatters/RelativeTime.h"

#include <QLocale>
#include <array>
#include <cstdlib>
#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

namespace RelativeTime {

namespace {

struct Unit {
    qint64 seconds;
    URelativeDateTimeUnit unit;
};

// The largest unit of which at least one whole lies between the moments; months and years are
// counted in average lengths, which the short style cannot tell apart from calendar ones.
constexpr std::array<Unit, 6> units{{
    {365 * 86'400, UDAT_REL_UNIT_YEAR},
    {30 * 86'400, UDAT_REL_UNIT_MONTH},
    {7 * 86'400, UDAT_REL_UNIT_WEEK},
    {86'400, UDAT_REL_UNIT_DAY},
    {3'600, UDAT_REL_UNIT_HOUR},
    {60, UDAT_REL_UNIT_MINUTE},
}};

QString fromIcu(const icu::UnicodeString& text)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text.getBuffer()), text.length());
}

}  // namespace

QString shortText(const QDateTime& date, const QDateTime& now, const QString& languageCode)
{
    const qint64 offset = now.secsTo(date);  // negative: in the past
    Unit chosen{1, UDAT_REL_UNIT_SECOND};
    for (const Unit& unit : units) {
        if (std::llabs(offset) >= unit.seconds) {
            chosen = unit;
            break;
        }
    }
    QString code = languageCode;
    UErrorCode status = U_ZERO_ERROR;
    const icu::RelativeDateTimeFormatter formatter(icu::Locale(code.replace(QLatin1Char('-'), QLatin1Char('_')).toUtf8().constData()),
                                                   nullptr, UDAT_STYLE_SHORT, UDISPCTX_CAPITALIZATION_NONE, status);
    icu::UnicodeString text;
    if (U_SUCCESS(status))
        formatter.formatNumeric(double(offset / chosen.seconds), chosen.unit, text, status);
    if (U_FAILURE(status))  // no locale data at all: the plain date still says when
        return QLocale(languageCode).toString(date.toLocalTime(), QLocale::ShortFormat);
    return fromIcu(text);
}

}  // namespace RelativeTime
