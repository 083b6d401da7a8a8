#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace Markdown {

// Finds where a markdown text may be cut into pieces that parse on their own: before a line that
// starts a new top-level block after a blank line, outside fenced code and the raw-HTML blocks that
// run across blank lines, and never before a list marker (the list would split in two). A piece
// that grows past `maxPiece` characters without such a place is cut before a line indented less
// than code (far past it, before any line), and a line past it at a blank, so no piece costs more
// than a bounded parse (a link whose definition stands in another piece stays text). The scan goes
// on from where it stopped: a text that grows is read once, however often it is scanned.
class ChunkScanner {
public:
    static constexpr qsizetype maxPiece = 16 * 1024;

    // The cuts in the part of `text` not scanned before, in order. `text` must begin with the text
    // of the last call; the open last line waits until it ends (or grows past the bound). A text
    // kept only from `offset` on is given as that part: it must start at or before `position()`,
    // and the cuts still count from the start of the whole.
    QList<qsizetype> scan(QStringView text, qsizetype offset = 0);
    void reset() { *this = ChunkScanner(); }
    // Where the next scan starts reading: the start of the open line.
    qsizetype position() const { return m_position; }
    qsizetype lastCut() const { return m_lastCut; }

private:
    QList<qsizetype> scanFromStart(QStringView text);
    void shift(qsizetype by);
    bool cutsBefore(QStringView line) const;
    void follow(QStringView line);
    qsizetype cutInLongLine(QStringView text, qsizetype lineEnd);

    qsizetype m_position = 0;  // the start of the first line not yet scanned
    qsizetype m_searched = 0;  // no line break before here after m_position
    qsizetype m_lastCut = 0;
    bool m_afterBlank = false;
    QChar m_fence;  // the character of the open code fence; null outside one
    qsizetype m_fenceLength = 0;
    QString m_htmlEnd;  // what ends the open raw-HTML block; empty outside one
};

// The text cut where the scanner finds, as pieces in order.
QList<QStringView> pieces(QStringView text);

}  // namespace Markdown
