#pragma once

#include <QString>

// Makes a reply that is still streaming safe to render: closes an open code fence and, outside
// the fences, an open bold marker and an open inline code span. Only ever adds characters.
namespace MarkdownSanitizer {

QString stabilize(const QString& text);

}  // namespace MarkdownSanitizer
