#pragma once

#include "Services/AI/MarkdownBlock.h"

struct cmark_node;

namespace Markdown {

// cmark's texts are UTF-8 and may be absent.
inline QString fromCmark(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// The inline content of one leaf block (paragraph, heading, table cell) as runs of plain text.
Spans inlines(cmark_node* block);

}  // namespace Markdown
