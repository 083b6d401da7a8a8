#include "Formatters/DateFormat.h"

#include <QList>
#include <functional>

namespace {

// One piece of a Qt format: a field ("MMMM", "d", "AP") or the literal text between fields.
struct Token {
    QString text;
    bool field = false;
    bool suffix = false;  // a literal that starts with a letter ("年", "일 ") belongs to the field before it
    QChar letter() const { return text.isEmpty() ? QChar() : text.front(); }
};

bool isFieldLetter(QChar c)
{
    return QStringLiteral("dMyhHmszaApPt").contains(c);
}

bool sameField(QChar a, QChar b)
{
    const auto marker = [](QChar c) { return QStringLiteral("aApP").contains(c); };
    return a == b || (marker(a) && marker(b));
}

QList<Token> tokenize(const QString& format)
{
    QList<Token> tokens;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (isFieldLetter(c)) {
            qsizetype end = i + 1;
            while (end < format.size() && sameField(c, format[end]))
                ++end;
            tokens.append({format.mid(i, end - i), true});
            i = end;
            continue;
        }
        if (tokens.isEmpty() || tokens.back().field)
            tokens.append({QString(), false, c.isLetter()});
        if (c == QLatin1Char('\'')) {
            const qsizetype close = format.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype end = close < 0 ? format.size() : close + 1;
            tokens.back().text += format.mid(i, end - i);
            i = end;
        } else {
            tokens.back().text += c;
            ++i;
        }
    }
    return tokens;
}

bool hasField(const QList<Token>& tokens, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i)
        if (tokens[i].field)
            return true;
    return false;
}

// Removes a field with the text that tied it to the rest: its own suffix, the separator after it
// when it leads, or everything after it when it is last, else the separator before it.
void dropField(QList<Token>& tokens, qsizetype i)
{
    const bool literalNext = i + 1 < tokens.size() && !tokens[i + 1].field;
    if (!hasField(tokens, i + 1, tokens.size())) {
        tokens.remove(i, tokens.size() - i);
        if (i > 0 && !tokens[i - 1].suffix && hasField(tokens, 0, i))
            tokens.remove(i - 1);
    } else if (literalNext && (tokens[i + 1].suffix || !hasField(tokens, 0, i))) {
        tokens.remove(i, 2);
    } else if (i > 0 && !tokens[i - 1].field && !tokens[i - 1].suffix) {
        tokens.remove(i - 1, 2);
    } else {
        tokens.remove(i);
    }
}

// Rewrites each field through `rewrite`; an empty result drops the field.
QString reshape(const QString& format, const std::function<QString(const QString&)>& rewrite)
{
    QList<Token> tokens = tokenize(format);
    for (qsizetype i = 0; i < tokens.size();) {
        if (!tokens[i].field) {
            ++i;
            continue;
        }
        const QString field = rewrite(tokens[i].text);
        if (field.isEmpty()) {
            dropField(tokens, i);
            continue;
        }
        tokens[i].text = field;
        ++i;
    }
    QString out;
    for (const Token& token : tokens)
        out += token.text;
    return out.trimmed();
}

QString abbreviatedMonth(const QString& field)
{
    return field.size() == 4 ? QStringLiteral("MMM") : field;
}

}  // namespace

namespace DateFormat {

QString yearMonthDay(const QLocale& locale)
{
    return reshape(locale.dateFormat(QLocale::LongFormat), [](const QString& field) {
        switch (field.front().unicode()) {
        case 'd': return field.size() <= 2 ? QStringLiteral("dd") : QString();  // longer is the weekday
        case 'M': return abbreviatedMonth(field);
        case 'y': return QStringLiteral("yyyy");
        default: return QString();
        }
    });
}

QString monthDay(const QLocale& locale)
{
    return reshape(locale.dateFormat(QLocale::LongFormat), [](const QString& field) {
        switch (field.front().unicode()) {
        case 'd': return field.size() <= 2 ? QStringLiteral("d") : QString();
        case 'M': return abbreviatedMonth(field);
        default: return QString();
        }
    });
}

QString hourMinute(const QLocale& locale)
{
    return reshape(locale.timeFormat(QLocale::ShortFormat), [](const QString& field) {
        return QStringLiteral("szt").contains(field.front()) ? QString() : field;
    });
}

}  // namespace DateFormat
