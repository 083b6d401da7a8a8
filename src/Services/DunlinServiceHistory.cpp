/*
 * Reads the engine's JSON history and turns each session into an activity event for display.
 * recentActivityNow runs the engine through DunlinRuntime, historyEvents checks the shape and
 * reads the sessions, and eventFrom picks title, icon, subtitle, id and date, using the size and
 * timestamp parsers. The parsers report bad text as nothing, and a session then falls back to
 * other values, whereas a wrongly shaped history is rejected whole. recentActivityNow turns
 * failures into an empty list, so its callers see no exception from the engine.
 */
#include "Services/DunlinService.h"

#include "Formatters/Formatters.h"
#include "Models/L10n.h"
#include "Services/DunlinRuntime.h"

#include <QRegularExpression>
#include <QUuid>
#include <cmath>

namespace {

// One run of the engine as its history lists it; every key may be missing.
struct Session {
    std::optional<QString> command;
    std::optional<QString> startedAt;
    std::optional<qint64> items;
    std::optional<QString> size;
};

// A missing key or null is absent; a value of another type makes the whole history unreadable.
Session sessionFrom(const nlohmann::json& j)
{
    if (!j.is_object())
        throw Json::DecodeError("a session is not an object");
    return {Json::optionalMember<QString>(j, "command"), Json::optionalMember<QString>(j, "started_at"),
            Json::optionalMember<qint64>(j, "items"), Json::optionalMember<QString>(j, "size")};
}

struct Presentation {
    const char* command;
    const char* title;
    TkIcon icon;
};

// Titles are English catalogue keys; eventFrom translates them when it builds an event, so they
// follow the current language. The command must match exactly, case included.
constexpr Presentation kCommands[] = {
    {"clean", "Cleaned junk", TkIcon::sparkles},
    {"uninstall", "Uninstalled apps", TkIcon::trash},
    {"optimize", "Optimized system", TkIcon::zap},
    {"purge", "Purged build artifacts", TkIcon::archive},
    {"installer", "Installer cleanup", TkIcon::packageX},
    {"analyze", "Analyzed disk", TkIcon::layers},
};

// Each word, as blanks delimit it, with its first letter upper case and the rest lower case.
QString capitalized(const QString& text)
{
    // Lowering everything first gives "DEEP clean" as "Deep Clean".
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar& c : out) {
        if (wordStart && !c.isSpace())
            c = c.toUpper();
        wordStart = c.isSpace();
    }
    return out;
}

ActivityEvent eventFrom(const Session& session)
{
    const QString command = session.command.value_or(QStringLiteral("session"));
    ActivityEvent event;
    // Defaults for a command that is not in the table: its own name capitalised and a neutral
    // icon.
    event.title = capitalized(command);
    event.icon = TkIcon::rotate;
    for (const Presentation& known : kCommands) {
        if (command == QLatin1String(known.command)) {
            event.title = L10n::tr(known.title);
            event.icon = known.icon;
        }
    }
    // A label that cannot be parsed counts as no size, so the subtitle moves on to the item count
    // and then to the bare command.
    event.bytesFreed = session.size ? DunlinService::parseSizeLabel(*session.size) : std::nullopt;
    if (event.bytesFreed)
        event.subtitle = L10n::format("%@ freed", Formatters::bytes(*event.bytesFreed, 1));
    else if (session.items)
        event.subtitle = L10n::formatPlural("%lld items", *session.items, *session.items);
    else
        event.subtitle = command;
    // Built from the command and the start text, so a session keeps its id from one reading to the
    // next. Without a start text the id is random and changes with each reading.
    event.id = command + QLatin1Char('-')
        + session.startedAt.value_or(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    // A missing or unreadable start time becomes the moment of reading.
    event.date = DunlinService::parseTimestamp(session.startedAt).value_or(QDateTime::currentDateTime());
    return event;
}

constexpr struct {
    const char* unit;
    qint64 factor;
} kUnits[] = {
    {"B", 1},
    {"KB", qint64(1) << 10},
    {"MB", qint64(1) << 20},
    {"GB", qint64(1) << 30},
    {"TB", qint64(1) << 40},
};

std::optional<QDateTime> internetDateTime(const QString& text)
{
    // \z accepts only the very end of the text, where $ would also let a final newline through.
    static const QRegularExpression form(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.(\d+))?(?:(Z)|([+-])(\d{2}):(\d{2}))\z)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&](int group) { return match.capturedView(group).toInt(); };
    // The fraction is cut or padded to three digits: "5" gives 500, "123456" gives 123, and no
    // fraction gives 0.
    const int milliseconds = match.capturedView(7).left(3).toString().leftJustified(3, QLatin1Char('0')).toInt();
    const QDate date(number(1), number(2), number(3));
    const QTime time(number(4), number(5), number(6), milliseconds);
    // The pattern checks digits only, so a month 13 or an hour 24 is turned away here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    int offset = 0;
    // No "Z" means the pattern matched a numeric offset, so groups 9 to 11 are filled.
    if (match.capturedView(8).isEmpty()) {
        if (number(10) > 23 || number(11) > 59)
            return std::nullopt;
        // "+02:30" gives 2 * 3600 + 30 * 60 = 9000 seconds and "-02:30" gives -9000; toUTC() then
        // turns 12:00 at +02:30 into 09:30.
        offset = (number(10) * 3600 + number(11) * 60) * (match.capturedView(9) == QLatin1String("-") ? -1 : 1);
    }
    return QDateTime(date, time, Qt::OffsetFromUTC, offset).toUTC();
}

std::optional<QDateTime> localDateTime(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2})\z)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&](int group) { return match.capturedView(group).toInt(); };
    const QDateTime date(QDate(number(1), number(2), number(3)), QTime(number(4), number(5), number(6)),
                         Qt::LocalTime);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

}  // namespace

namespace DunlinService {

std::optional<qint64> parseSizeLabel(const QString& text)
{
    const QStringList pieces = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (pieces.size() != 2)
        return std::nullopt;
    static const QRegularExpression decimal(QStringLiteral(R"(^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?\z)"));
    if (!decimal.match(pieces[0]).hasMatch())
        return std::nullopt;
    const double number = pieces[0].toDouble();
    const QString unit = pieces[1].toUpper();
    for (const auto& known : kUnits) {
        if (unit != QLatin1String(known.unit))
            continue;
        // "1.5 GB" gives 1.5 * 2^30 = 1610612736; a fraction of a byte is dropped towards zero. A
        // number such as "1e999" becomes infinite and is refused below.
        const double bytes = std::trunc(number * double(known.factor));
        // 2^63 is the first value past the range; -2^63 is the last one in it.
        if (!std::isfinite(bytes) || bytes >= 9223372036854775808.0 || bytes < -9223372036854775808.0)
            return std::nullopt;
        return qint64(bytes);
    }
    return std::nullopt;
}

std::optional<QDateTime> parseTimestamp(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    // The forms cannot both match, since one needs a "T" between date and time and the other a
    // blank.
    if (std::optional<QDateTime> date = internetDateTime(*text))
        return date;
    return localDateTime(*text);
}

std::optional<QList<ActivityEvent>> historyEvents(const nlohmann::json& history)
{
    try {
        // at() throws when the key is missing or the reply is not an object, and the handler below
        // turns that into nothing. An empty array is a valid history and gives an empty list.
        const nlohmann::json& sessions = history.at("sessions");
        if (!sessions.is_array())
            return std::nullopt;
        // All sessions are read before any event is made, so one bad session rejects the history
        // without half a list being built.
        QList<Session> read;
        for (const nlohmann::json& session : sessions)
            read.append(sessionFrom(session));
        QList<ActivityEvent> events;
        for (const Session& session : read)
            events.append(eventFrom(session));
        return events;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QList<ActivityEvent> recentActivityNow()
{
    if (!DunlinRuntime::isAvailable())
        return {};
    try {
        // The 8 seconds limit the engine's run only; this call may unpack the engine first and so
        // block for longer.
        const auto history = DunlinRuntime::runJSON<nlohmann::json>(
            {QStringLiteral("history"), QStringLiteral("--json"), QStringLiteral("--limit"), QStringLiteral("25")}, 8);
        return historyEvents(history).value_or(QList<ActivityEvent>());
    } catch (const std::exception&) {
        return {};
    }
}

Async<QList<ActivityEvent>> recentActivity(const std::shared_ptr<Executor>& executor)
{
    // The stop token is ignored: once started, the reading goes on until the engine ends or times
    // out.
    return runAsync(executor, {}, [](std::stop_token) { return recentActivityNow(); });
}

}  // namespace DunlinService
