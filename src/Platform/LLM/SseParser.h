#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace LLM {

// One server-sent event: its type ("message" unless an `event:` line named another) and its
// data lines joined with line feeds.
struct SseEvent {
    QString type;
    QString data;

    bool operator==(const SseEvent&) const = default;
};

// Reads a text/event-stream as it arrives, in chunks split anywhere, even inside a line ending or
// a UTF-8 sequence. Lines end in LF, CRLF or CR; comments and fields other than `event` and
// `data` are skipped. An event still open past `limit` bytes (a line that never ends, or data
// lines without the blank line that ends them) overflows the parser: it keeps nothing more and
// gives no more events.
class SseParser {
public:
    static constexpr qsizetype defaultLimit = 8 * 1024 * 1024;  // far above any real event

    explicit SseParser(qsizetype limit = defaultLimit)
        : m_limit(limit)
    {
    }

    QList<SseEvent> feed(const QByteArray& bytes);
    // The end of the stream: a last event not followed by a blank line still counts.
    QList<SseEvent> finish();
    bool overflowed() const { return m_overflowed; }

private:
    void line(const QByteArray& line, QList<SseEvent>& out);
    void dispatch(QList<SseEvent>& out);

    bool overflow();

    qsizetype m_limit;
    bool m_overflowed = false;
    QByteArray m_pending;  // the start of a line not yet ended
    bool m_afterCR = false;  // the last chunk ended in CR: a leading LF belongs to it
    bool m_started = false;
    QByteArray m_type;
    QByteArray m_data;
    bool m_hasData = false;
};

}  // namespace LLM
