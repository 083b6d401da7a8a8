#pragma once

#include "Services/AI/MarkdownBlock.h"

struct cmark_node;

namespace Markdown {

// The inline content of one leaf block (paragraph, heading, table cell) as runs of plain text.
Spans inlines(cmark_node* block);

}  // namespace Markdown
