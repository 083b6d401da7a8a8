#include "Services/AI/ChunkedText.h"

#include <algorithm>

void ChunkedText::append(QStringView text)
{
    while (!text.isEmpty()) {
        QString& piece = openPiece();
        const QStringView part = text.first(std::min(text.size(), pieceSize - piece.size()));
        piece.append(part);
        m_size += part.size();
        text = text.sliced(part.size());
    }
}

// The last piece, with room, to itself and at its full capacity: a piece shared with a reader is
// copied here once (at most a piece), rather than by the append that grows it.
QString& ChunkedText::openPiece()
{
    if (m_pieces.isEmpty() || m_pieces.last().size() == pieceSize)
        m_pieces.append(QString());
    QString& piece = m_pieces.last();
    if (!piece.isDetached() || piece.capacity() < pieceSize) {
        QString own;
        own.reserve(pieceSize);
        own.append(piece);
        piece = std::move(own);
    }
    return piece;
}

void ChunkedText::copyTo(QString& out, qsizetype from, qsizetype to) const
{
    from = std::clamp<qsizetype>(from, 0, m_size);
    to = std::clamp<qsizetype>(to, from, m_size);
    while (from < to) {
        const QString& piece = m_pieces[from / pieceSize];
        const qsizetype start = from % pieceSize;
        const qsizetype length = std::min(to - from, piece.size() - start);
        out.append(QStringView(piece).sliced(start, length));
        from += length;
    }
}

QString ChunkedText::mid(qsizetype from, qsizetype to) const
{
    QString out;
    out.reserve(std::max<qsizetype>(to - from, 0));
    copyTo(out, from, to);
    return out;
}

bool ChunkedText::equals(QStringView text) const
{
    if (text.size() != m_size)
        return false;
    for (qsizetype i = 0; i < m_pieces.size(); ++i)
        if (text.sliced(i * pieceSize, m_pieces[i].size()) != m_pieces[i])
            return false;
    return true;
}
