/*
 * Converts between program arguments or keys and the text of a desktop entry. Writing has two
 * layers: each argument is quoted for the Exec syntax, then the joined line gets the file format's
 * string escapes. Reading goes line by line into a hash per group and undoes only the string
 * escapes, so an Exec value read back still has its argument quotes. Both value() lookups parse
 * the whole content on each call.
 */
#include "Platform/DesktopEntry.h"

#include <QByteArray>
#include <QList>

namespace {

const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");

QString escapeString(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

QString unescapeString(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != QLatin1Char('\\') || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const QChar next = text[++i];
        switch (next.unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        // Any other escaped character stands for itself, which turns a doubled backslash back into
        // one.
        default: out += next;
        }
    }
    return out;
}

}  // namespace

namespace DesktopEntry {

QString quoteArgument(const QString& argument)
{
    QString text = argument;
    // Percent signs alone do not call for quotes: 50% becomes 50%% and stays bare.
    text.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // Any blank, reserved or not: the reader trims them all at the ends of the line.
    const bool needsQuotes = text.isEmpty() || std::any_of(text.begin(), text.end(), [](QChar c) {
        return reserved.contains(c) || c.isSpace();
    });
    // An empty argument is quoted too, as otherwise it would vanish between the joining blanks.
    if (!needsQuotes)
        return text;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

QString execValue(const QStringList& arguments)
{
    QStringList quoted;
    for (const QString& argument : arguments)
        quoted << quoteArgument(argument);
    // The escapes come on top of the quoting: $5 is quoted as "\$5" and stands in the file as
    // "\\$5".
    return escapeString(quoted.join(QLatin1Char(' ')));
}

QString value(const QByteArray& content, const QString& key)
{
    return value(content, QStringLiteral("Desktop Entry"), key);
}

QString value(const QByteArray& content, const QString& group, const QString& key)
{
    return groups(content).value(group).value(key);
}

Groups groups(const QByteArray& content)
{
    Groups result;
    QHash<QString, QString>* current = nullptr;
    for (const QByteArray& rawLine : content.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // The pointer stays good because result only gains groups here, where current is set
            // anew. A repeated group adds to the earlier one; a header without its closing bracket
            // makes the lines below it be skipped.
            current = line.endsWith(QLatin1Char(']')) ? &result[line.mid(1, line.size() - 2)] : nullptr;
            continue;
        }
        if (!current || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString key = line.left(equals).trimmed();
        // Trimming comes before unescaping, so a blank written as \s at either end of the value
        // survives.
        if (equals > 0 && !current->contains(key))  // the first of a repeated key counts
            current->insert(key, unescapeString(line.mid(equals + 1).trimmed()));
    }
    return result;
}

}  // namespace DesktopEntry
