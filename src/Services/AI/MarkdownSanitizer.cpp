#include "Services/AI/MarkdownSanitizer.h"

#include <QStringList>

namespace {

const QString kFence = QStringLiteral("```");
const QString kBold = QStringLiteral("**");

// Occurrences counted from the left without overlap: "````" holds one fence, "****" two bolds.
qsizetype occurrences(const QString& text, const QString& token)
{
    qsizetype count = 0;
    for (qsizetype at = text.indexOf(token); at >= 0; at = text.indexOf(token, at + token.size()))
        ++count;
    return count;
}

// The bold marker is closed first, so when both are open it lands inside the code span that the
// last backtick closes.
QString closeInlineTokens(QString segment)
{
    if (occurrences(segment, kBold) % 2 != 0)
        segment += kBold;
    if (segment.count(QLatin1Char('`')) % 2 != 0)
        segment += QLatin1Char('`');
    return segment;
}

}  // namespace

namespace MarkdownSanitizer {

QString stabilize(const QString& text)
{
    QString completed = text;
    if (occurrences(completed, kFence) % 2 != 0) {
        if (!completed.endsWith(QLatin1Char('\n')))
            completed += QLatin1Char('\n');
        completed += kFence;
    }
    // Even segments lie outside the fences, odd ones inside and stay as they are.
    QStringList segments = completed.split(kFence);
    for (qsizetype i = 0; i < segments.size(); i += 2)
        segments[i] = closeInlineTokens(segments.at(i));
    return segments.join(kFence);
}

}  // namespace MarkdownSanitizer
