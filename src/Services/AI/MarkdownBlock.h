#pragma once

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

// The block model of a markdown reply, as the chat page draws it. Every text in it is plain
// text to be shown as it stands: nothing here is markup, and nothing in it is ever fetched.
namespace Markdown {

enum class SpanStyle : quint8 { Strong = 1, Emphasis = 2, Strikethrough = 4, Code = 8 };
Q_DECLARE_FLAGS(SpanStyles, SpanStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(SpanStyles)

// A run of text with one look. Adjacent runs always differ in style or link.
struct Span {
    QString text;
    SpanStyles styles;
    QString link;  // an http, https or mailto address to open on a click; empty when not a link

    bool operator==(const Span&) const = default;
};
using Spans = QList<Span>;

enum class Alignment : quint8 { None, Left, Center, Right };

// Every row has exactly one cell per column.
struct Table {
    QList<Alignment> alignments;  // one per column
    QList<Spans> header;
    QList<QList<Spans>> rows;

    bool operator==(const Table&) const = default;
};

struct Block;

struct ListItem {
    std::optional<bool> checked;  // set for a task-list item: whether its box is ticked
    std::vector<Block> blocks;

    bool operator==(const ListItem&) const;
};

struct List {
    bool ordered = false;
    int start = 1;      // the number of the first item of an ordered list; 1 for a bulleted one
    bool tight = true;  // no blank lines between the items: draw them close together
    std::vector<ListItem> items;

    bool operator==(const List&) const = default;
};

struct CodeBlock {
    QString language;  // the fence's info string; empty for none (and for an indented block)
    QString code;      // as written, line breaks at either end included: what Copy copies

    // The code as shown: without the line breaks at either end.
    QString shown() const;

    bool operator==(const CodeBlock&) const = default;
};

struct Block {
    enum class Kind : quint8 { Heading, Paragraph, List, BlockQuote, CodeBlock, Table, ThematicBreak };

    Kind kind = Kind::Paragraph;
    int level = 0;              // Heading: 1 to 6
    Spans spans;                // Heading, Paragraph
    std::vector<Block> blocks;  // BlockQuote
    Markdown::List list;        // List
    Markdown::CodeBlock code;   // CodeBlock
    Markdown::Table table;      // Table

    bool operator==(const Block&) const = default;
};

inline bool ListItem::operator==(const ListItem& other) const
{
    return checked == other.checked && blocks == other.blocks;
}

// Whether a link may be opened: http, https and mailto only.
bool isActiveLink(const QString& address);

// The blocks of a markdown text (CommonMark with tables, strikethrough, autolinks and task
// lists). Raw HTML comes out as literal text, an image as its alt text (linked to its address
// when that is an active link). Quotes and lists nested deeper than a reader can follow are
// laid out at the deepest level kept. The text is parsed in the pieces `ChunkScanner` cuts, so
// the work stays linear in its length; quote markers past the deepest level kept are dropped
// before the parser sees them, and a table wider than a sane column count stays lines of text.
// Never fails.
std::vector<Block> parse(const QString& text);
// One piece of a text as `parse` reads it.
std::vector<Block> parsePiece(QStringView piece);

}  // namespace Markdown
