#include "Services/AI/MarkdownBlock.h"
#include "Services/AI/MarkdownSanitizer.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(MarkdownSanitizer, ClosesWhatIsOpen)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"plain text with *single* and _under_ ~~strike~~ [a](b)", "plain text with *single* and _under_ ~~strike~~ [a](b)"},
        {"```swift\nlet a = 1\nlet b = 2", "```swift\nlet a = 1\nlet b = 2\n```"},
        {"```swift\nlet a = 1\n", "```swift\nlet a = 1\n```"},
        {"```\nodd ** and ` inside\n```\nand **bold", "```\nodd ** and ` inside\n```\nand **bold**"},
        {"**bold", "**bold**"},
        {"use `code", "use `code`"},
        {"**bold `code", "**bold `code**`"},
        {"***", "*****"},
        {"****", "****"},
        // The fourth backtick belongs to the segment after the fence marker, here inside the fence.
        {"x````", "x````\n```"},
        {"a ````b```c", "a ````b```c"},
        {"**a\n```\ncode\n```\nrest", "**a\n**```\ncode\n```\nrest"},
        {"`a` **b** ```\nx\n```", "`a` **b** ```\nx\n```"},
        // Backticks are counted one by one, even when the spans are complete.
        {"``a`b`` and **x**", "``a`b`` and **x**`"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarkdownSanitizer::stabilize(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

namespace {

const char* const kReplies[] = {
    "# Title\n\nSome **bold** text and `code`.\n\n```python\nprint(\"hi\")\nx = 1\n```\n\nAfter the *code*.\n",
    "- item **one**\n- item `two`\n  - nested\n\n| a | b |\n|---|---|\n| `x` | **y** |\n",
    "Before\n```\nplain\n```\n```js\nlet a;\n```\nend `c` **d** ünï 😀",
};

}  // namespace

// A reply cut anywhere only gains a closing marker at its end, and the result needs nothing more.
TEST(MarkdownSanitizer, AStreamCutAtEveryPositionGainsOnlyClosingMarkers)
{
    const QStringList closings{QString(), QStringLiteral("**"), QStringLiteral("`"), QStringLiteral("**`"),
                               QStringLiteral("```"), QStringLiteral("\n```")};
    for (const char* reply : kReplies) {
        const QString full = QString::fromUtf8(reply);
        EXPECT_EQ(MarkdownSanitizer::stabilize(full), full);
        for (qsizetype cut = 0; cut <= full.size(); ++cut) {
            const QString prefix = full.left(cut);
            const QString stable = MarkdownSanitizer::stabilize(prefix);
            ASSERT_EQ(stable.left(prefix.size()), prefix) << reply << " cut at " << cut;
            EXPECT_TRUE(closings.contains(stable.mid(prefix.size())))
                << reply << " cut at " << cut << ": " << stable.mid(prefix.size()).toStdString();
            EXPECT_EQ(MarkdownSanitizer::stabilize(stable), stable) << reply << " cut at " << cut;
        }
    }
}

// While the code of a fenced block streams in, the reply shows it as a code block that grows.
TEST(MarkdownSanitizer, AStreamingCodeBlockRendersAsTheCodeSoFar)
{
    const QString full = QString::fromUtf8(kReplies[0]);
    const qsizetype begin = full.indexOf(QStringLiteral("```python\n")) + 10;
    const qsizetype end = full.indexOf(QStringLiteral("```"), begin);
    for (qsizetype cut = begin; cut < end; ++cut) {
        const std::vector<Markdown::Block> blocks = Markdown::parse(MarkdownSanitizer::stabilize(full.left(cut)));
        ASSERT_FALSE(blocks.empty());
        const Markdown::Block& last = blocks.back();
        ASSERT_EQ(last.kind, Markdown::Block::Kind::CodeBlock) << "cut at " << cut;
        EXPECT_EQ(last.code.language, QStringLiteral("python"));
        QString streamed = full.mid(begin, cut - begin);
        if (!streamed.isEmpty() && !streamed.endsWith(QLatin1Char('\n')))
            streamed += QLatin1Char('\n');  // the line break before the closing fence
        EXPECT_EQ(last.code.code, streamed) << "cut at " << cut;
    }
}
