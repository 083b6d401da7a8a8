#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// A text that grows at its end in pieces of a fixed size, so an append copies only what it adds:
// one contiguous string copies all of itself whenever it outgrows its capacity, and at tens of
// millions of characters that holds the thread for tens of milliseconds. A copy shares the pieces
// (they are implicitly shared strings), so handing the text on costs a pointer per piece; the
// writer then copies at most its open last piece.
class ChunkedText {
public:
    static constexpr qsizetype pieceSize = 64 * 1024;  // characters

    ChunkedText() = default;
    explicit ChunkedText(QStringView text) { append(text); }

    void append(QStringView text);
    void clear() { *this = ChunkedText(); }

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // Piece i starts at i × pieceSize; every piece but the last is full.
    const QList<QString>& pieces() const { return m_pieces; }

    // Appends the characters [from, to) to `out`.
    void copyTo(QString& out, qsizetype from, qsizetype to) const;
    QString mid(qsizetype from, qsizetype to) const;
    // The whole text as one string: a copy of all of it, for those that need it in one.
    QString toString() const { return mid(0, m_size); }
    bool equals(QStringView text) const;

private:
    QString& openPiece();

    QList<QString> m_pieces;
    qsizetype m_size = 0;
};
