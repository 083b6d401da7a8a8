/*
 * Implements the fixed UTC date form and the guarded edges of JSON text coding. parse() measures
 * the nesting before it runs nlohmann's parser, and both parse() and dump() report failure as an
 * empty optional.
 */
#include "Models/Json.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace Json {

QString formatDate(const QDateTime& date)
{
    // Fractions of a second are dropped, so a date with milliseconds reads back unequal.
    return date.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss'Z'"));
}

QDateTime parseDate(const QString& text)
{
    // \z rather than $, which would also accept a trailing newline. The fixed layout makes the
    // offsets below hold; month 13 matches here and fails at isValid().
    static const QRegularExpression form(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z\z)"));
    if (!form.match(text).hasMatch())
        return {};
    // Date and time are read apart: read as one, a wall-clock time in a local DST gap fails.
    const QDate day = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(text.mid(11, 8), QStringLiteral("HH:mm:ss"));
    if (!day.isValid() || !time.isValid())
        return {};
    return QDateTime(day, time, QTimeZone::utc());
}

std::optional<std::string> dump(const nlohmann::json& value, int indent)
{
    try {
        return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::strict);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// Looks at the brackets outside texts only; the parser itself checks everything else.
bool nestsDeeperThan(const QByteArray& bytes, int limit)
{
    int depth = 0;
    bool inText = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inText) {
            // The byte after a backslash is skipped, so an escaped quote does not end the text.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            // With limit 2, [[1]] passes while [[[ returns true at its third bracket.
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            // Stray closers can take this below zero, but the parser refuses such text.
            --depth;
        }
    }
    return false;
}

std::optional<nlohmann::json> parse(const QByteArray& bytes)
{
    if (nestsDeeperThan(bytes, maxDepth))
        return std::nullopt;
    auto parsed = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (parsed.is_discarded())
        return std::nullopt;
    return parsed;
}

}  // namespace Json
