/*
 * Cuts a byte stream into lines and folds the lines into events. feed() handles the complete lines
 * of each chunk and keeps the unfinished rest in m_pending; line() collects fields, and a blank
 * line makes dispatch() emit them. finish() belongs after the last chunk. Overflow is permanent:
 * later calls return empty lists.
 */
#include "Platform/LLM/SseParser.h"

namespace LLM {

QList<SseEvent> SseParser::feed(const QByteArray& bytes)
{
    QList<SseEvent> out;
    if (m_overflowed)
        return out;
    qsizetype start = 0;
    // The CR has already ended its line, so this LF would count as a blank line and dispatch too
    // early.
    if (m_afterCR && bytes.startsWith('\n'))
        start = 1;
    m_afterCR = false;
    for (qsizetype i = start; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\n' && c != '\r')
            continue;
        m_pending.append(bytes.constData() + start, i - start);
        line(m_pending, out);
        m_pending.clear();
        if (overflow())
            return out;
        if (c == '\r') {
            if (i + 1 == bytes.size())
                m_afterCR = true;
            else if (bytes[i + 1] == '\n')
                ++i;
        }
        start = i + 1;
    }
    m_pending.append(bytes.constData() + start, bytes.size() - start);
    overflow();
    return out;
}

bool SseParser::overflow()
{
    // Both parts count, so many short data lines overflow as surely as one long line.
    if (m_pending.size() + m_data.size() <= m_limit)
        return false;
    m_overflowed = true;
    m_pending = {};
    m_data = {};
    m_hasData = false;
    return true;
}

QList<SseEvent> SseParser::finish()
{
    QList<SseEvent> out;
    if (m_overflowed)
        return out;
    if (!m_pending.isEmpty())
        line(m_pending, out);
    m_pending.clear();
    dispatch(out);
    return out;
}

void SseParser::line(const QByteArray& text, QList<SseEvent>& out)
{
    QByteArray content = text;
    if (!m_started) {
        m_started = true;
        if (content.startsWith("\xEF\xBB\xBF"))
            content.remove(0, 3);
    }
    if (content.isEmpty()) {
        dispatch(out);
        return;
    }
    if (content.startsWith(':'))
        return;
    const qsizetype colon = content.indexOf(':');
    const QByteArray field = colon < 0 ? content : content.left(colon);
    QByteArray value = colon < 0 ? QByteArray() : content.mid(colon + 1);
    // Only one space goes: a value of two spaces and "x" keeps one space.
    if (value.startsWith(' '))
        value.remove(0, 1);
    if (field == "event") {
        m_type = value;
    } else if (field == "data") {
        // The flag, not the size, decides: an empty first data line followed by "x" gives "\nx".
        if (m_hasData)
            m_data.append('\n');
        m_data.append(value);
        m_hasData = true;
    }
}

void SseParser::dispatch(QList<SseEvent>& out)
{
    // Without data nothing is emitted, yet the type is cleared so it cannot pass to the next
    // event.
    if (m_hasData)
        out.append({m_type.isEmpty() ? QStringLiteral("message") : QString::fromUtf8(m_type), QString::fromUtf8(m_data)});
    m_type.clear();
    m_data.clear();
    m_hasData = false;
}

}  // namespace LLM
