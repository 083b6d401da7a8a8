#pragma once

#include "Services/AI/MarkdownBlock.h"

#include <QtGlobal>
#include <vector>

// How tall a block of a reply will be at a width, guessed from its text alone, for the blocks
// that have no view yet. The same block and width always give the same guess.
namespace BlockHeightGuess {

qreal block(const Markdown::Block& block, qreal width);
// A run of blocks stacked: a quote's, a list item's.
qreal blocks(const std::vector<Markdown::Block>& blocks, qreal width);
// A list item: its marker's column, then its blocks.
qreal item(const std::vector<Markdown::Block>& blocks, qreal width);

}  // namespace BlockHeightGuess
