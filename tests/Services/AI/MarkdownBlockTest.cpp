/*
 * Checks parse, which turns Markdown text into a tree of typed blocks and spans, mostly by
 * comparing the result with a tree built by hand. The short builders (text, paragraph, list, table
 * and so on) write those trees, and expectBlocks runs a table of cases through parse. PrintTo
 * makes a mismatch readable. Input generated in bulk is too large to write out as a tree, so those
 * tests use depth and allText to check that nesting stays bounded and text survives.
 */
#include "Services/AI/MarkdownBlock.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Markdown;

namespace Markdown {

// Readable failures: the kinds and texts of the tree.
void PrintTo(const Span& span, std::ostream* os)
{
    *os << '{' << '"' << span.text.toStdString() << "\" styles " << int(span.styles.toInt());
    if (!span.link.isEmpty())
        *os << " link " << span.link.toStdString();
    *os << '}';
}

// GoogleTest finds PrintTo by the namespace of its argument, so both overloads must stay in
// Markdown; in the unnamed namespace below they would not be picked up. It calls itself for nested
// blocks and list items, so the whole tree is printed on one line.
void PrintTo(const Block& block, std::ostream* os)
{
    *os << "Block(kind " << int(block.kind) << " level " << block.level << " spans [";
    for (const Span& span : block.spans)
        PrintTo(span, os);
    *os << "] blocks [";
    for (const Block& inner : block.blocks)
        PrintTo(inner, os);
    *os << "] list " << block.list.ordered << block.list.start << block.list.tight << " [";
    // checked has three states: unset for an ordinary item, which prints nothing, and true or
    // false for a task item.
    for (const ListItem& item : block.list.items) {
        *os << (item.checked ? (*item.checked ? "[x]" : "[ ]") : "") << '(';
        for (const Block& inner : item.blocks)
            PrintTo(inner, os);
        *os << ')';
    }
    *os << "] code \"" << block.code.language.toStdString() << "\" \"" << block.code.code.toStdString() << "\")";
}

}  // namespace Markdown

namespace {

// An empty link means plain text. The literals go through fromUtf8 because several cases hold
// characters outside ASCII.
Span text(const char* t, SpanStyles styles = {}, const char* link = "")
{
    return {QString::fromUtf8(t), styles, QString::fromUtf8(link)};
}
Span linked(const char* t, const char* link) { return text(t, {}, link); }

// Fields not named in these builders keep the defaults of Block, so an expected tree states only
// what matters for its kind.
Block paragraph(Spans spans) { return {.kind = Block::Kind::Paragraph, .spans = std::move(spans)}; }
Block heading(int level, const char* t) { return {.kind = Block::Kind::Heading, .level = level, .spans = {text(t)}}; }
Block quote(std::vector<Block> blocks) { return {.kind = Block::Kind::BlockQuote, .blocks = std::move(blocks)}; }
Block code(const char* language, const char* c)
{
    return {.kind = Block::Kind::CodeBlock, .code = {QString::fromUtf8(language), QString::fromUtf8(c)}};
}
Block rule() { return {.kind = Block::Kind::ThematicBreak}; }
// For a bullet list the cases expect start 1, although no number is shown. tight is false as soon
// as a blank line separates parts of the list.
Block list(bool ordered, int start, bool tight, std::vector<ListItem> items)
{
    return {.kind = Block::Kind::List, .list = {ordered, start, tight, std::move(items)}};
}
ListItem item(std::vector<Block> blocks, std::optional<bool> checked = {}) { return {checked, std::move(blocks)}; }
// A cell is a Spans value, so it can hold several styled pieces, or none when the cell is empty.
Block table(QList<Alignment> alignments, QList<Spans> header, QList<QList<Spans>> rows)
{
    return {.kind = Block::Kind::Table, .table = {std::move(alignments), std::move(header), std::move(rows)}};
}

struct Case {
    const char* markdown;
    std::vector<Block> expected;
};

// Uses EXPECT, so one failing case does not hide the rest, and prints the Markdown of the one that
// failed.
void expectBlocks(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(parse(QString::fromUtf8(c.markdown)), c.expected) << c.markdown;
}

// Counts only quotes and lists as levels. For "> - a" the paragraph gives 0, the list around it 1
// and the quote 2; blocks side by side do not add up, the deepest one counts.
int depth(const std::vector<Block>& blocks)
{
    int deepest = 0;
    for (const Block& block : blocks) {
        int inner = depth(block.blocks);
        for (const ListItem& i : block.list.items)
            inner = std::max(inner, depth(i.blocks));
        const bool container = block.kind == Block::Kind::BlockQuote || block.kind == Block::Kind::List;
        deepest = std::max(deepest, inner + (container ? 1 : 0));
    }
    return deepest;
}

// Joins the text of the spans in document order, going down into quotes and list items. Code and
// table cells are not included, so text found this way was parsed as ordinary text.
QString allText(const std::vector<Block>& blocks)
{
    QString all;
    for (const Block& block : blocks) {
        for (const Span& span : block.spans)
            all += span.text;
        all += allText(block.blocks);
        for (const ListItem& i : block.list.items)
            all += allText(i.blocks);
    }
    return all;
}

}  // namespace

TEST(MarkdownBlock, HeadingsParagraphsBreaksAndRules)
{
    // A single line break becomes a space, while two trailing blanks or a backslash make a real
    // break. "===" right under a line turns it into a heading, and "---" after a blank line is a
    // rule. Seven hashes are one too many for a heading and stay as text, and entities such as
    // &lt; arrive decoded.
    expectBlocks({
        {"", {}},
        {"# One\n## Two\n###### Six\nSetext\n===", {heading(1, "One"), heading(2, "Two"), heading(6, "Six"), heading(1, "Setext")}},
        {"####### seven is text", {paragraph({text("####### seven is text")})}},
        {"a\nb", {paragraph({text("a b")})}},
        {"a  \nb\\\nc", {paragraph({text("a\nb\nc")})}},
        {"a\n\n---\n\n***\nb", {paragraph({text("a")}), rule(), rule(), paragraph({text("b")})}},
        {"café ünï 😀 &lt;b&gt; &amp;", {paragraph({text("café ünï 😀 <b> &")})}},
    });
}

TEST(MarkdownBlock, InlineStylesBecomeTypedSpans)
{
    // One tilde strikes through just as two do. Nested styles combine on the span, so code within
    // bold splits the run into three spans and the middle one carries both styles. Markers without
    // a partner remain in the text.
    expectBlocks({
        {"a **b** *c* ~~d~~ ~e~ `f` ***g***",
         {paragraph({text("a "), text("b", SpanStyle::Strong), text(" "), text("c", SpanStyle::Emphasis), text(" "),
                     text("d", SpanStyle::Strikethrough), text(" "), text("e", SpanStyle::Strikethrough), text(" "),
                     text("f", SpanStyle::Code), text(" "), text("g", SpanStyle::Strong | SpanStyle::Emphasis)})}},
        {"**bold `code` in**", {paragraph({text("bold ", SpanStyle::Strong), text("code", SpanStyle::Strong | SpanStyle::Code),
                                           text(" in", SpanStyle::Strong)})}},
        {"`` a ` b ``", {paragraph({text("a ` b", SpanStyle::Code)})}},
        {"**not closed", {paragraph({text("**not closed")})}},
    });
}

TEST(MarkdownBlock, OnlyWebAndMailLinksAreActive)
{
    expectBlocks({
        {"[site](https://example.com/a?b=1)", {paragraph({linked("site", "https://example.com/a?b=1")})}},
        {"[site](HTTP://example.com)", {paragraph({linked("site", "HTTP://example.com")})}},
        {"[mail](mailto:ann@example.com)", {paragraph({linked("mail", "mailto:ann@example.com")})}},
        {"[**bold** link](https://x.example)",
         {paragraph({text("bold", SpanStyle::Strong, "https://x.example"), linked(" link", "https://x.example")})}},
        {"[js](javascript:alert(1)) [file](file:///etc/passwd) [rel](docs/a.md) [ftp](ftp://x.example/f)",
         {paragraph({text("js file rel ftp")})}},
        {"<https://a.example/x> and <javascript:alert(1)>",
         {paragraph({linked("https://a.example/x", "https://a.example/x"), text(" and javascript:alert(1)")})}},
        {"see www.example.com or ann@example.com",
         {paragraph({text("see "), linked("www.example.com", "http://www.example.com"), text(" or "),
                     linked("ann@example.com", "mailto:ann@example.com")})}},
        {"[ref]\n\n[ref]: https://example.com", {paragraph({linked("ref", "https://example.com")})}},
    });
    for (const char* address : {"http://x", "https://x/y", "mailto:a@b", "HTTPS://X"})
        EXPECT_TRUE(isActiveLink(QString::fromUtf8(address))) << address;
    // Relative addresses and "//host/x" have no scheme of their own, so they are refused along
    // with the wrong schemes.
    for (const char* address : {"", "javascript:alert(1)", "file:///etc", "data:text/html,x", "x/y", "//host/x", "ftp://x"})
        EXPECT_FALSE(isActiveLink(QString::fromUtf8(address))) << address;
}

TEST(MarkdownBlock, ImagesAreNeverLoadedButShownAsText)
{
    // The alternative text stands in for the image and links to its address if that is web or
    // mail; without such text the address itself is shown. If neither can be used, as with the
    // data: image, nothing is left and not even an empty paragraph appears. Inside a link, the
    // outer address wins over the image's.
    expectBlocks({
        {"![a cat](https://x.example/cat.png)", {paragraph({linked("a cat", "https://x.example/cat.png")})}},
        {"![](https://x.example/cat.png)", {paragraph({linked("https://x.example/cat.png", "https://x.example/cat.png")})}},
        {"![*tracker*](file:///tmp/x.png)", {paragraph({text("tracker", SpanStyle::Emphasis)})}},
        {"![](data:image/png;base64,AAAA)", {}},
        {"[![logo](https://x.example/l.png)](https://site.example)", {paragraph({linked("logo", "https://site.example")})}},
        {"see ![x](javascript:1) here", {paragraph({text("see x here")})}},
    });
}

TEST(MarkdownBlock, RawHtmlIsLiteralText)
{
    // An HTML block runs to the next blank line and keeps its line breaks, and Markdown inside it
    // such as *hi* is not read. Tags within a line join the surrounding text in one span and take
    // on its style, as "<i>x</i>" does between the asterisks.
    expectBlocks({
        {"<script>alert(1)</script>", {paragraph({text("<script>alert(1)</script>")})}},
        {"<div>\n*hi* <img src=x onerror=alert(1)>\n</div>\n\nafter",
         {paragraph({text("<div>\n*hi* <img src=x onerror=alert(1)>\n</div>")}), paragraph({text("after")})}},
        {"a <b>bold</b> <img src=\"https://x.example/t.gif\"> <!-- c -->",
         {paragraph({text("a <b>bold</b> <img src=\"https://x.example/t.gif\"> <!-- c -->")})}},
        {"**<i>x</i>**", {paragraph({text("<i>x</i>", SpanStyle::Strong)})}},
        {"<a href=\"javascript:alert(1)\">click</a>", {paragraph({text("<a href=\"javascript:alert(1)\">click</a>")})}},
    });
}

TEST(MarkdownBlock, FencedCodeKeepsItsLanguageAndText)
{
    // The language is trimmed, and indented code has none and loses its four leading blanks. A
    // fence never closed runs to the end of the text. A fence of four backticks can hold one of
    // three, which then counts as content. The code keeps its final line break; shown() is what
    // removes it.
    expectBlocks({
        {"```python\nprint(1)\n```", {code("python", "print(1)\n")}},
        {"```\nno language\n```", {code("", "no language\n")}},
        {"~~~ rust  \nfn main() {}\n~~~", {code("rust", "fn main() {}\n")}},
        {"    indented\n    code", {code("", "indented\ncode\n")}},
        {"```html\n<b>**not bold**</b> [x](javascript:1)\n```", {code("html", "<b>**not bold**</b> [x](javascript:1)\n")}},
        {"```sh\nopen to the end", {code("sh", "open to the end\n")}},
        {"````md\n```\ninner\n```\n````", {code("md", "```\ninner\n```\n")}},
        {"text\n```c\nx;\n```\nmore", {paragraph({text("text")}), code("c", "x;\n"), paragraph({text("more")})}},
    });
}

TEST(MarkdownBlock, CodeIsShownWithoutItsOuterLineBreaks)
{
    // Only line breaks at the very start and end go, carriage returns included. Indentation and
    // trailing blanks stay, so the fourth case keeps the two blanks before "a" and after "b".
    const struct {
        const char* code;
        const char* shown;
    } cases[] = {
        {"", ""}, {"\n\n", ""}, {"x\n", "x"}, {"\n\n  a\n b  \n\n", "  a\n b  "}, {"\r\nwin\r\n", "win"},
    };
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma inside CodeBlock{...} would split the macro's arguments.
    for (const auto& c : cases)
        EXPECT_EQ((CodeBlock{{}, QString::fromUtf8(c.code)}.shown()), QString::fromUtf8(c.shown)) << c.code;
}

TEST(MarkdownBlock, ListsNestWithTheirItems)
{
    // An ordered list keeps the number it starts with, so "3. three" gives start 3. A task marker
    // is taken out of the text and kept in checked: true for done, false for open, unset for a
    // plain item.
    expectBlocks({
        {"- a\n- b", {list(false, 1, true, {item({paragraph({text("a")})}), item({paragraph({text("b")})})})}},
        {"3. three\n4. four", {list(true, 3, true, {item({paragraph({text("three")})}), item({paragraph({text("four")})})})}},
        {"- a\n\n- b", {list(false, 1, false, {item({paragraph({text("a")})}), item({paragraph({text("b")})})})}},
        {"1. one\n2. two\n   - x\n   - y\n     > said\n\n     ```\n     code\n     ```\n3. three",
         {list(true, 1, true,
               {item({paragraph({text("one")})}),
                item({paragraph({text("two")}),
                      list(false, 1, false,  // the blank line inside the last item loosens the list
                           {item({paragraph({text("x")})}),
                            item({paragraph({text("y")}), quote({paragraph({text("said")})}), code("", "code\n")})})}),
                item({paragraph({text("three")})})})}},
        {"- [x] done\n- [ ] **todo**\n- plain",
         {list(false, 1, true,
               {item({paragraph({text("done")})}, true), item({paragraph({text("todo", SpanStyle::Strong)})}, false),
                item({paragraph({text("plain")})})})}},
        {"> a\n>\n> > b\n> - c", {quote({paragraph({text("a")}), quote({paragraph({text("b")})}),
                                       list(false, 1, true, {item({paragraph({text("c")})})})})}},
    });
}

TEST(MarkdownBlock, TablesHaveOneCellPerColumnInEveryRow)
{
    // Each row is fitted to the header's three columns: "b" alone is filled up with two empty
    // cells, and "extra" is cut off. A header with no rows under it is still a table. An escaped
    // pipe belongs to the cell's text, and HTML and refused images in a cell become text as they
    // do elsewhere.
    expectBlocks({
        {"| Name | Size | Kind |\n|:-----|-----:|:---:|\n| `a` | **1** | x |\n| b |\n| c | 2 | y | extra |",
         {table({Alignment::Left, Alignment::Right, Alignment::Center}, {{text("Name")}, {text("Size")}, {text("Kind")}},
                {{{text("a", SpanStyle::Code)}, {text("1", SpanStyle::Strong)}, {text("x")}},
                 {{text("b")}, {}, {}},
                 {{text("c")}, {text("2")}, {text("y")}}})}},
        {"a | b\n--|--", {table({Alignment::None, Alignment::None}, {{text("a")}, {text("b")}}, {})}},
        {"| link | html |\n|---|---|\n| [x](https://x.example) | <b>y</b> ![i](file:///z) |",
         {table({Alignment::None, Alignment::None}, {{text("link")}, {text("html")}},
                {{{linked("x", "https://x.example")}, {text("<b>y</b> i")}}})}},
        {"| a \\| b | c |\n|---|---|\n| 1 | 2 |",
         {table({Alignment::None, Alignment::None}, {{text("a | b")}, {text("c")}}, {{{text("1")}, {text("2")}}})}},
    });
}

// The depth bound counts the containers a block is inside, not every one opened before it.
TEST(MarkdownBlock, EverySectionKeepsItsListsAndQuotes)
{
    QString markdown;
    // A section opens three containers: a list, the list nested in it, and a quote. Eight sections
    // open 24, twice the depth of 12 allowed elsewhere in these tests, yet none lies more than two
    // deep, so a count that failed to go down again would lose the later ones.
    for (int section = 0; section < 8; ++section)
        markdown += QStringLiteral("## S%1\n\n- a\n  - b\n\n> q%1\n\n").arg(section);
    const std::vector<Block> blocks = parse(markdown);
    // Three top-level blocks per section (heading, list, quote) make 8 * 3 = 24, so the list of a
    // section is at section * 3 + 1 and its quote at section * 3 + 2. The ASSERT also protects the
    // indexing below.
    ASSERT_EQ(blocks.size(), 24u);
    for (int section = 0; section < 8; ++section) {
        SCOPED_TRACE(section);
        const Block& bullets = blocks[std::size_t(section) * 3 + 1];
        ASSERT_EQ(bullets.kind, Block::Kind::List);
        ASSERT_EQ(bullets.list.items.size(), 1u);
        // The item holds its own paragraph and then the nested list.
        ASSERT_EQ(bullets.list.items[0].blocks.size(), 2u);
        EXPECT_EQ(bullets.list.items[0].blocks[1].kind, Block::Kind::List);
        // The buffer behind qPrintable lasts until the end of this statement, which is long enough
        // because text copies it into a QString.
        EXPECT_EQ(blocks[std::size_t(section) * 3 + 2], quote({paragraph({text(qPrintable(QStringLiteral("q%1").arg(section)))})}));
    }
}

// Each of these once took seconds to lay out; a table far wider than anyone reads stays text,
// and quotes past the depth shown are never opened.
TEST(MarkdownBlock, HostileTablesAndQuoteRunsStayBounded)
{
    // The first input has two columns but a row of 16'000 pipes; the second has a row of 32'000
    // filled cells. Both start out as valid tables, so the refusal has to come from the size of
    // the row.
    const QString wide = QStringLiteral("a|b\n-|-\n") + QString(16'000, QLatin1Char('|'));
    const QString row = QStringLiteral("|a|b|\n|-|-|\n|") + QStringLiteral("x|").repeated(32'000);
    const QString quotesAndBrackets = QString(16'000, QLatin1Char('>')) + QString(16'000, QLatin1Char('['));
    for (const QString& markdown : {wide, row}) {
        const std::vector<Block> blocks = parse(markdown);
        ASSERT_FALSE(blocks.empty());
        for (const Block& block : blocks)
            EXPECT_NE(block.kind, Block::Kind::Table);
        // Either run of pipes will do, one for each input. allText leaves out table cells, so
        // finding them proves that the row survived as plain text.
        EXPECT_TRUE(allText(blocks).contains(QStringLiteral("||||")) || allText(blocks).contains(QStringLiteral("x|x|")));
    }
    const std::vector<Block> quoted = parse(quotesAndBrackets);
    EXPECT_LE(depth(quoted), 12);
    // Quote marks past the bound are dropped and do not show up as text, while all 16'000 brackets
    // remain.
    EXPECT_EQ(allText(quoted), QString(16'000, QLatin1Char('[')));
    // A sane table still is one.
    const QString columns = QStringLiteral("|a").repeated(40) + QStringLiteral("|\n") + QStringLiteral("|-").repeated(40) + QStringLiteral("|\n");
    // A header of forty columns and its delimiter line, with no rows, must still come out as one
    // table, so the bound cannot be set too low.
    ASSERT_EQ(parse(columns).size(), 1u);
    EXPECT_EQ(parse(columns)[0].kind, Block::Kind::Table);
}

TEST(MarkdownBlock, DeepNestingIsLaidOutAtABoundedDepth)
{
    const QString quotes = QString(2000, QLatin1Char('>')) + QStringLiteral(" deep");
    QString bullets;
    // Each level is indented two blanks more than the one before, which puts every item inside the
    // previous one and makes 300 nested lists.
    for (int level = 0; level < 300; ++level)
        bullets += QString(level * 2, QLatin1Char(' ')) + QStringLiteral("- l%1\n").arg(level);
    const QString emphasis = QString(5000, QLatin1Char('*')) + QStringLiteral("x") + QString(5000, QLatin1Char('*'));
    for (const QString& markdown : {quotes, bullets, emphasis}) {
        const std::vector<Block> blocks = parse(markdown);
        // The same bound of 12 holds for quotes and for lists. Emphasis adds no level in depth, so
        // that input mainly checks that parsing comes to an end with the text intact.
        EXPECT_LE(depth(blocks), 12);
        EXPECT_FALSE(allText(blocks).isEmpty());
    }
    EXPECT_EQ(allText(parse(quotes)), QStringLiteral("deep"));
    // The innermost item lies far beyond the bound, so finding its text at the very end shows that
    // deep content is flattened, not thrown away.
    EXPECT_TRUE(allText(parse(bullets)).endsWith(QStringLiteral("l299")));
    // All 5000 asterisks on either side pair up as markers, so none may be left over in the text.
    EXPECT_EQ(allText(parse(emphasis)), QStringLiteral("x"));
}
