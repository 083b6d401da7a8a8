/*
 * Cuts a markdown text into pieces by reading it line by line and carrying the open fence, the
 * open raw-HTML block and whether the last line was blank from one line to the next. For each
 * finished line the scanner first decides on a cut from the state the earlier lines left, and only
 * then lets `follow` take the line into that state; the order matters, as a line must not
 * influence the cut before itself. Overlong lines are cut first, even while still open. `pieces`
 * runs a fresh scanner over a whole text and returns views into it, so the text must outlive them.
 */
#include "Services/AI/MarkdownChunks.h"

#include <array>
#include <utility>

namespace Markdown {

namespace {

// A carriage return counts as blank, so the empty lines of a CRLF text separate blocks too.
bool isBlank(QStringView line)
{
    for (QChar c : line)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\r'))
            return false;
    return true;
}

qsizetype leadingSpaces(QStringView line)
{
    qsizetype count = 0;
    while (count < line.size() && line[count] == QLatin1Char(' '))
        ++count;
    return count;
}

qsizetype run(QStringView text, qsizetype from, QChar c)
{
    qsizetype end = from;
    while (end < text.size() && text[end] == c)
        ++end;
    return end - from;
}

bool isListMarker(QStringView line)
{
    const auto endsMarker = [&](qsizetype at) {
        return at == line.size() || line[at] == QLatin1Char(' ') || line[at] == QLatin1Char('\t') || line[at] == QLatin1Char('\r');
    };
    if (line.isEmpty())
        return false;
    if (line[0] == QLatin1Char('-') || line[0] == QLatin1Char('+') || line[0] == QLatin1Char('*'))
        return endsMarker(1);
    qsizetype digits = 0;
    // Counting goes up to ten so that ten digits can be told from nine: "12) x" is a marker,
    // "1234567890. x" is not.
    while (digits < line.size() && digits < 10 && line[digits].isDigit())
        ++digits;
    return digits > 0 && digits < 10 && digits < line.size()
        && (line[digits] == QLatin1Char('.') || line[digits] == QLatin1Char(')')) && endsMarker(digits + 1);
}

// What ends a raw-HTML block that runs across blank lines, when `line` opens one.
QString htmlBlockEnd(QStringView line)
{
    static const std::array<std::pair<QString, QString>, 8> kinds{{
        {QStringLiteral("<!--"), QStringLiteral("-->")},
        {QStringLiteral("<![CDATA["), QStringLiteral("]]>")},
        {QStringLiteral("<?"), QStringLiteral("?>")},
        {QStringLiteral("<script"), QStringLiteral("</script>")},
        {QStringLiteral("<pre"), QStringLiteral("</pre>")},
        {QStringLiteral("<style"), QStringLiteral("</style>")},
        {QStringLiteral("<textarea"), QStringLiteral("</textarea>")},
        {QStringLiteral("<!"), QStringLiteral(">")},
    }};
    const QStringView start = line.mid(leadingSpaces(line));
    // The first match decides, so "<!" must stay last: it would otherwise claim comments and CDATA
    // sections and end them at the first ">".
    for (const auto& [open, close] : kinds) {
        if (!start.startsWith(open, Qt::CaseInsensitive))
            continue;
        if (open == QLatin1String("<!") && (start.size() < 3 || !start[2].isLetter()))
            return {};
        // A block closed on its opening line leaves nothing open, so the result is empty as for an
        // ordinary line.
        return start.mid(open.size()).contains(close, Qt::CaseInsensitive) ? QString() : close;
    }
    return {};
}

}  // namespace

QList<qsizetype> ChunkScanner::scan(QStringView text, qsizetype offset)
{
    // The state is held in whole-text positions and moved into the part's for the scan: with
    // offset 100, position 120 becomes 20, and a cut found at 50 is returned as 150.
    shift(-offset);
    QList<qsizetype> cuts = scanFromStart(text);
    shift(offset);
    for (qsizetype& cut : cuts)
        cut += offset;
    return cuts;
}

void ChunkScanner::shift(qsizetype by)
{
    m_position += by;
    m_searched += by;
    m_lastCut += by;
}

QList<qsizetype> ChunkScanner::scanFromStart(QStringView text)
{
    QList<qsizetype> cuts;
    for (;;) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), std::max(m_position, m_searched));
        if (end < 0)
            m_searched = text.size();  // the open line is not searched again
        // `m_position` stays at the line's start after such a cut, so the loop meets the same line
        // again until its rest fits the bound.
        if (const qsizetype cut = cutInLongLine(text, end < 0 ? text.size() : end); cut >= 0) {
            cuts.append(cut);
            continue;
        }
        if (end < 0)
            return cuts;
        const QStringView line = text.mid(m_position, end - m_position);
        // Past the bound a piece ends before a line that cannot be read as code; far past it,
        // before any line.
        const qsizetype length = m_position - m_lastCut;
        const bool tooLong = m_fence.isNull() && ((length > maxPiece && leadingSpaces(line) <= 3) || length > 8 * maxPiece);
        // The first test prevents an empty first piece, and a cut that falls behind one already
        // made inside the previous stretch of text.
        if (m_position > m_lastCut && (cutsBefore(line) || tooLong)) {
            cuts.append(m_position);
            m_lastCut = m_position;
        }
        follow(line);
        m_position = end + 1;
    }
}

// An indented line may still belong to a list item above the blank line, so only a line starting
// at the margin qualifies.
bool ChunkScanner::cutsBefore(QStringView line) const
{
    return m_afterBlank && m_fence.isNull() && m_htmlEnd.isEmpty() && !line.isEmpty() && !line[0].isSpace()
        && !isListMarker(line);
}

void ChunkScanner::follow(QStringView line)
{
    const qsizetype indent = leadingSpaces(line);
    if (!m_fence.isNull()) {
        // A fence closes only on a run of its own character at least as long as the opening one:
        // "```" does not end a block opened with "````".
        const qsizetype length = indent <= 3 ? run(line, indent, m_fence) : 0;
        if (length >= m_fenceLength && isBlank(line.mid(indent + length)))
            m_fence = QChar();
        m_afterBlank = false;
        return;
    }
    if (!m_htmlEnd.isEmpty()) {
        if (line.contains(m_htmlEnd, Qt::CaseInsensitive))
            m_htmlEnd.clear();
        m_afterBlank = false;
        return;
    }
    if (indent <= 3 && indent < line.size() && (line[indent] == QLatin1Char('`') || line[indent] == QLatin1Char('~'))) {
        const QChar c = line[indent];
        const qsizetype length = run(line, indent, c);
        // Backticks with another backtick later in the line, as in "```a```", are inline code and
        // open no fence.
        if (length >= 3 && (c == QLatin1Char('~') || !line.mid(indent + length).contains(QLatin1Char('`')))) {
            m_fence = c;
            m_fenceLength = length;
        }
    } else {
        m_htmlEnd = htmlBlockEnd(line);
    }
    m_afterBlank = isBlank(line);
}

// A line longer than the bound is cut after its last blank within the bound (or, having none
// there, where the bound falls), outside fenced code only. The places depend on the text alone, so
// a text cut while it streams in is cut where the whole of it would be.
qsizetype ChunkScanner::cutInLongLine(QStringView text, qsizetype lineEnd)
{
    const qsizetype from = std::max(m_position, m_lastCut);
    if (!m_fence.isNull() || lineEnd - from <= maxPiece)
        return -1;
    const qsizetype blank = text.mid(from, maxPiece).lastIndexOf(QLatin1Char(' '));
    // A blank in the first half is ignored, as it would leave a small piece: one at 100 gives a
    // cut at 16384, one at 9000 a cut at 9001.
    qsizetype cut = blank >= maxPiece / 2 ? from + blank + 1 : from + maxPiece;
    // Stepping back one keeps both halves of a surrogate pair in the same piece.
    if (text[cut - 1].isHighSurrogate())
        --cut;
    m_lastCut = cut;
    m_afterBlank = false;
    return cut;
}

QList<QStringView> pieces(QStringView text)
{
    QList<QStringView> pieces;
    qsizetype start = 0;
    for (const qsizetype cut : ChunkScanner().scan(text)) {
        pieces.append(text.mid(start, cut - start));
        start = cut;
    }
    // An empty text still yields one empty piece.
    if (start < text.size() || pieces.isEmpty())
        pieces.append(text.mid(start));
    return pieces;
}

}  // namespace Markdown
