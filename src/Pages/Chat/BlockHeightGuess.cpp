/*
 * Estimates a block's height by dividing its character count by the characters that fit the width,
 * then multiplying the wrapped lines by a line height and adding fixed spacing. The functions call
 * each other: block hands quotes to blocks and list items to item, and both come back to block
 * with a narrower width for each level of nesting.
 */
#include "Pages/Chat/BlockHeightGuess.h"

#include <algorithm>
#include <cmath>

namespace BlockHeightGuess {
namespace {

// The reply's text style, as MarkdownBlock.qml and MarkdownText.qml draw it.
constexpr qreal kCharWidth = 7.0;
constexpr qreal kLineHeight = 20.0;
constexpr qreal kCodeLineHeight = 18.0;
constexpr qreal kTableRowHeight = 32.0;

// Both clamps keep the result finite: a zero or negative width still fits one character per line,
// and empty text still takes one line. 120 characters at width 350 and 7.0 each fit 50 per line,
// so 3 lines.
qreal lines(qsizetype characters, qreal width, qreal charWidth)
{
    const qreal perLine = std::max<qreal>(1, std::floor(std::max<qreal>(width, 1) / charWidth));
    return std::max<qreal>(1, std::ceil(qreal(characters) / perLine));
}

qsizetype characters(const Markdown::Spans& spans)
{
    qsizetype count = 0;
    for (const Markdown::Span& span : spans)
        count += span.text.size();
    return count;
}

// Each source line wraps on its own, and a blank one counts as one line. Three short lines give 3
// * 18 + 44 = 98.
qreal code(const Markdown::CodeBlock& code, qreal width)
{
    qreal height = 0;
    for (const QStringView line : QStringView(code.code).split(QLatin1Char('\n')))
        height += lines(line.size(), width - 24, 7.8) * kCodeLineHeight;
    return height + 44;  // the card's header and padding
}

}  // namespace

qreal block(const Markdown::Block& block, qreal width)
{
    using Kind = Markdown::Block::Kind;
    switch (block.kind) {
    case Kind::Heading: return lines(characters(block.spans), width, 9.0) * 26 + 24;
    case Kind::Paragraph: return lines(characters(block.spans), width, kCharWidth) * kLineHeight + 10;
    case Kind::List: {
        qreal height = 0;
        for (const Markdown::ListItem& each : block.list.items)
            height += item(each.blocks, width);
        return height;
    }
    case Kind::BlockQuote: return blocks(block.blocks, width - 14) + 20;
    case Kind::CodeBlock: return code(block.code, width) + 20;
    case Kind::Table: return qreal(block.table.rows.size() + 1) * kTableRowHeight + 20;
    case Kind::ThematicBreak: return 25;
    }
    return kLineHeight;
}

qreal blocks(const std::vector<Markdown::Block>& blocks, qreal width)
{
    qreal height = 0;
    for (const Markdown::Block& each : blocks)
        height += block(each, width);
    return height;
}

// The parameter hides the function of the same name, hence the qualified call. An item with no
// blocks still gets one line, 20 + 6 = 26.
qreal item(const std::vector<Markdown::Block>& blocks, qreal width)
{
    return std::max(kLineHeight, BlockHeightGuess::blocks(blocks, width - 30)) + 6;
}

}  // namespace BlockHeightGuess
