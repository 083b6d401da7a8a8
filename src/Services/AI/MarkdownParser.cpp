#include "Services/AI/MarkdownBlock.h"
#include "Services/AI/MarkdownChunks.h"
#include "Services/AI/MarkdownInlines.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm-extension_api.h>
#include <cmark-gfm.h>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>

namespace Markdown {

namespace {

// Deeper quotes and lists are laid out at this depth; past it no reader follows the indents.
constexpr int kMaxDepth = 12;
// A table row wider than this stays a line of text: the table's cost grows faster than the row.
constexpr int kMaxColumns = 64;

bool isType(cmark_node* node, const char* name) { return std::strcmp(cmark_node_get_type_string(node), name) == 0; }

Alignment alignment(uint8_t mark)
{
    switch (mark) {
    case 'l': return Alignment::Left;
    case 'c': return Alignment::Center;
    case 'r': return Alignment::Right;
    default: return Alignment::None;
    }
}

Table table(cmark_node* node)
{
    Table table;
    const int columns = cmark_gfm_extensions_get_table_columns(node);
    const uint8_t* marks = cmark_gfm_extensions_get_table_alignments(node);
    for (int column = 0; column < columns; ++column)
        table.alignments.append(alignment(marks ? marks[column] : 0));
    for (cmark_node* row = cmark_node_first_child(node); row; row = cmark_node_next(row)) {
        QList<Spans> cells;
        for (cmark_node* cell = cmark_node_first_child(row); cell && cells.size() < columns; cell = cmark_node_next(cell))
            cells.append(inlines(cell));
        cells.resize(columns);
        if (cmark_gfm_extensions_get_table_row_is_header(row))
            table.header = cells;
        else
            table.rows.append(cells);
    }
    return table;
}

// Builds the blocks in one pass of cmark's iterator; `m_frames` holds where the blocks of the
// open containers go.
class BlockWalk {
public:
    std::vector<Block> run(cmark_node* document)
    {
        std::vector<Block> blocks;
        m_frames.push_back({&blocks, nullptr});
        const std::unique_ptr<cmark_iter, decltype(&cmark_iter_free)> iter(cmark_iter_new(document), cmark_iter_free);
        for (cmark_event_type event; (event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE;) {
            cmark_node* node = cmark_iter_get_node(iter.get());
            if (event == CMARK_EVENT_EXIT)
                leave(node);
            else if (enter(node))
                cmark_iter_reset(iter.get(), node, CMARK_EVENT_EXIT);  // a leaf: its inlines are done
        }
        return blocks;
    }

private:
    struct Frame {
        std::vector<Block>* blocks;  // null for a list, whose frame takes items
        Markdown::List* list;
    };

    // True for a leaf block, whose subtree the caller skips.
    bool enter(cmark_node* node)
    {
        switch (cmark_node_get_type(node)) {
        case CMARK_NODE_BLOCK_QUOTE:
            open(node, Block::Kind::BlockQuote);
            return false;
        case CMARK_NODE_LIST:
            open(node, Block::Kind::List);
            return false;
        case CMARK_NODE_ITEM:
            openItem(node);
            return false;
        case CMARK_NODE_PARAGRAPH:
            add({.kind = Block::Kind::Paragraph, .spans = inlines(node)});
            return true;
        case CMARK_NODE_HEADING:
            add({.kind = Block::Kind::Heading, .level = cmark_node_get_heading_level(node), .spans = inlines(node)});
            return true;
        case CMARK_NODE_CODE_BLOCK:
            add({.kind = Block::Kind::CodeBlock,
                 .code = {fromCmark(cmark_node_get_fence_info(node)), fromCmark(cmark_node_get_literal(node))}});
            return true;
        case CMARK_NODE_HTML_BLOCK:  // shown as typed, never interpreted
            add(literalParagraph(node));
            return true;
        case CMARK_NODE_THEMATIC_BREAK:
            add({.kind = Block::Kind::ThematicBreak});
            return true;
        default:
            if (!isType(node, "table"))
                return false;  // the document itself; nothing else is enabled
            add({.kind = Block::Kind::Table, .table = table(node)});
            return true;
        }
    }

    void leave(cmark_node* node)
    {
        const cmark_node_type type = cmark_node_get_type(node);
        if (type != CMARK_NODE_BLOCK_QUOTE && type != CMARK_NODE_LIST && type != CMARK_NODE_ITEM)
            return;
        if (m_opened.back()) {
            m_frames.pop_back();
            if (type != CMARK_NODE_ITEM)
                --m_depth;  // an item adds no depth of its own
        }
        m_opened.pop_back();
    }

    void open(cmark_node* node, Block::Kind kind)
    {
        const bool deepEnough = m_depth >= kMaxDepth || !m_frames.back().blocks;
        m_opened.push_back(!deepEnough);
        if (deepEnough)
            return;
        ++m_depth;
        Block block{.kind = kind};
        if (kind == Block::Kind::List) {
            block.list.ordered = cmark_node_get_list_type(node) == CMARK_ORDERED_LIST;
            if (block.list.ordered)
                block.list.start = cmark_node_get_list_start(node);
            block.list.tight = cmark_node_get_list_tight(node) != 0;
        }
        Block& added = m_frames.back().blocks->emplace_back(std::move(block));
        m_frames.push_back(kind == Block::Kind::List ? Frame{nullptr, &added.list} : Frame{&added.blocks, nullptr});
    }

    void openItem(cmark_node* node)
    {
        Markdown::List* list = m_frames.back().list;
        m_opened.push_back(list != nullptr);
        if (!list)
            return;  // the list was laid out flat: its items' blocks go where it would have stood
        ListItem& item = list->items.emplace_back();
        if (isType(node, "tasklist"))
            item.checked = cmark_gfm_extensions_get_tasklist_item_checked(node);
        m_frames.push_back({&item.blocks, nullptr});
    }

    void add(Block block)
    {
        if (block.kind == Block::Kind::Paragraph && block.spans.isEmpty())
            return;  // an image with nothing to show
        if (std::vector<Block>* blocks = m_frames.back().blocks)
            blocks->push_back(std::move(block));
    }

    static Block literalParagraph(cmark_node* node)
    {
        QString text = fromCmark(cmark_node_get_literal(node));
        while (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        return {.kind = Block::Kind::Paragraph, .spans = text.isEmpty() ? Spans{} : Spans{{text, {}, {}}}};
    }

    std::vector<Frame> m_frames;
    std::vector<bool> m_opened;  // per open quote, list and item: whether it has a frame
    int m_depth = 0;
};

void attachExtensions(cmark_parser* parser, bool tables)
{
    static std::once_flag registered;
    std::call_once(registered, cmark_gfm_core_extensions_ensure_registered);
    for (const char* name : {"table", "strikethrough", "autolink", "tasklist"}) {
        if (!tables && std::strcmp(name, "table") == 0)
            continue;
        if (cmark_syntax_extension* extension = cmark_find_syntax_extension(name))
            cmark_parser_attach_syntax_extension(parser, extension);
    }
}

// The most "|" on one line and the most quote markers opening one.
struct Shape {
    qsizetype columns = 0;
    qsizetype quotes = 0;
};

Shape shapeOf(QStringView piece)
{
    Shape shape;
    qsizetype columns = 0;
    qsizetype quotes = 0;
    bool opening = true;  // still among the line's leading markers
    for (const QChar c : piece) {
        if (c == QLatin1Char('\n')) {
            columns = quotes = 0;
            opening = true;
            continue;
        }
        if (c == QLatin1Char('|'))
            shape.columns = std::max(shape.columns, ++columns);
        if (opening && c == QLatin1Char('>'))
            shape.quotes = std::max(shape.quotes, ++quotes);
        else if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            opening = false;
    }
    return shape;
}

// The piece with the quote markers past the deepest level kept taken off each line, so the
// parser never opens the quotes the layout would flatten anyway (their cost grows with the depth).
QString shallower(QStringView piece)
{
    QString text;
    text.reserve(piece.size());
    int quotes = 0;
    bool opening = true;
    for (const QChar c : piece) {
        if (c == QLatin1Char('\n')) {
            quotes = 0;
            opening = true;
        } else if (opening && c == QLatin1Char('>')) {
            if (++quotes > kMaxDepth)
                continue;
        } else if (c != QLatin1Char(' ') && c != QLatin1Char('\t')) {
            opening = false;
        } else if (opening && quotes >= kMaxDepth) {
            continue;
        }
        text.append(c);
    }
    return text;
}

}  // namespace

std::vector<Block> parsePiece(QStringView piece)
{
    const Shape shape = shapeOf(piece);
    if (shape.quotes > kMaxDepth)
        return parsePiece(shallower(piece));
    const std::unique_ptr<cmark_parser, decltype(&cmark_parser_free)> parser(
        cmark_parser_new(CMARK_OPT_DEFAULT), cmark_parser_free);
    attachExtensions(parser.get(), shape.columns <= kMaxColumns);  // else the rows stay lines of text
    const QByteArray source = piece.toUtf8();
    cmark_parser_feed(parser.get(), source.constData(), size_t(source.size()));
    const std::unique_ptr<cmark_node, decltype(&cmark_node_free)> document(
        cmark_parser_finish(parser.get()), cmark_node_free);
    return document ? BlockWalk().run(document.get()) : std::vector<Block>{};
}

std::vector<Block> parse(const QString& text)
{
    std::vector<Block> blocks;
    for (const QStringView piece : pieces(text)) {
        std::vector<Block> more = parsePiece(piece);
        blocks.insert(blocks.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    return blocks;
}

}  // namespace Markdown
