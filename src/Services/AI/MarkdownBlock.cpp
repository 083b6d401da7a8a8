/*
 * Derives the display form of a code block by trimming line feeds and carriage returns, while the
 * stored code stays as written.
 */
#include "Services/AI/MarkdownBlock.h"

namespace Markdown {

QString CodeBlock::shown() const
{
    qsizetype first = 0;
    qsizetype last = code.size();
    while (first < last && (code.at(first) == QLatin1Char('\n') || code.at(first) == QLatin1Char('\r')))
        ++first;
    // Stopping at `first` makes a code of nothing but line breaks come out empty.
    while (last > first && (code.at(last - 1) == QLatin1Char('\n') || code.at(last - 1) == QLatin1Char('\r')))
        --last;
    return code.mid(first, last - first);
}

}  // namespace Markdown
