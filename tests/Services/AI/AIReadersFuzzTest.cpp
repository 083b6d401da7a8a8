#include "Support/FuzzMutator.h"
#include "Services/AI/AITools.h"
#include "Services/AI/FileMentions.h"
#include "Services/AI/MarkdownBlock.h"
#include "Services/AI/MarkdownChunks.h"
#include "Support/TempHome.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

constexpr int kRounds = 1200;

int depth(const std::vector<Markdown::Block>& blocks)
{
    int deepest = 0;
    for (const Markdown::Block& block : blocks) {
        int inner = depth(block.blocks);
        for (const Markdown::ListItem& item : block.list.items)
            inner = std::max(inner, depth(item.blocks));
        const bool container = block.kind == Markdown::Block::Kind::BlockQuote || block.kind == Markdown::Block::Kind::List;
        deepest = std::max(deepest, inner + (container ? 1 : 0));
    }
    return deepest;
}

}  // namespace

// Mutated replies, hostile ones among them, always come out as blocks no deeper than the layout
// shows, with tables that have one cell per column.
TEST(AIReadersFuzz, TheMarkdownParserTakesAnyReply)
{
    const QList<QByteArray> samples{
        "# Title\n\nSome **bold** and `code` with [a link](https://example.com).\n\n- one\n  - two\n\n> quote\n> > deeper\n",
        "| a | b |\n|:-|-:|\n| 1 | 2 |\n\n```sh\nrm -rf ~/x\n```\n\n1. [x] done\n2. [ ] open\n",
        "<!-- c -->\n\n<script>alert(1)</script>\n\n![img](file:///etc/passwd) ~~gone~~ www.example.com\n",
    };
    FuzzMutator mutator(0x3D);
    for (int round = 0; round < kRounds; ++round) {
        const QString text = QString::fromUtf8(mutator.mutate(samples[round % samples.size()]));
        const std::vector<Markdown::Block> blocks = Markdown::parse(text);
        ASSERT_LE(depth(blocks), 12) << "round " << round;
        for (const Markdown::Block& block : blocks) {
            for (const QList<Markdown::Spans>& row : block.table.rows)
                ASSERT_EQ(row.size(), block.table.alignments.size()) << "round " << round;
        }
    }
}

// However a mutated reply arrives, a scanner given only the text from where it reads next cuts it
// where a scanner of the whole does, so a streaming list keeps no more of it than that.
TEST(AIReadersFuzz, TheScannerCutsAnyStreamedReplyWhereItCutsTheWhole)
{
    const QList<QByteArray> samples{
        QByteArray("# Title\n\nSome words in a paragraph.\n\n- one\n- two\n\n```\ncode\n\n```\n\n").repeated(40),
        QByteArray("<!--\n\nhidden\n\n-->\n\n> quote\n\nplain ").repeated(300) + QByteArray(40'000, 'x'),
    };
    FuzzMutator mutator(0x5C);
    for (int round = 0; round < kRounds / 10; ++round) {
        const QString text = QString::fromUtf8(mutator.mutate(samples[round % samples.size()]));
        const QList<qsizetype> whole = Markdown::ChunkScanner().scan(text);
        Markdown::ChunkScanner windowed;
        QList<qsizetype> streamed;
        for (qsizetype end = 0; end < text.size();) {
            end = std::min(text.size(), end + 1 + mutator.below(3000));
            const qsizetype from = windowed.position();
            streamed += windowed.scan(QStringView(text).first(end).sliced(from), from);
        }
        ASSERT_EQ(streamed, whole) << "round " << round;
    }
}

// Mentions come only from absolute paths in the text, and only existing ones are kept.
TEST(AIReadersFuzz, FileMentionsTakeAnyReply)
{
    TempHome home;
    const QString file = home.write(QStringLiteral("Downloads/report 1.pdf"), "x");
    const QByteArray sample = "See " + file.toUtf8() + ", /tmp and ~/Downloads/ or `" + file.toUtf8() + "`.";
    FuzzMutator mutator(0xF11E);
    for (int round = 0; round < kRounds; ++round) {
        const QString text = QString::fromUtf8(mutator.mutate(sample));
        for (const QString& candidate : FileMentions::candidates(text))
            ASSERT_TRUE(candidate.startsWith(QLatin1Char('/')) || candidate.startsWith(QLatin1Char('~'))) << "round " << round;
        for (const FileMention& mention : FileMentions::extract(text))
            ASSERT_FALSE(mention.path.contains(QChar(0))) << "round " << round;
    }
}

// The tools' argument readers take any JSON a model sends: numbers held in range, strings kept as
// strings, paths with control characters refused.
TEST(AIReadersFuzz, ToolArgumentsAreReadSafely)
{
    TempHome home;
    const QByteArray sample = R"({"path":"~/Downloads","paths":["~/a","/b"],"limit":20,"minSizeMB":5,"root":"/tmp","name":"x"})";
    FuzzMutator mutator(0x7001);
    for (int round = 0; round < kRounds; ++round) {
        const QJsonValue input = QJsonDocument::fromJson(mutator.mutate(sample)).object();
        const int limit = AITools::limit(input, 20, 100);
        ASSERT_GE(limit, 1);
        ASSERT_LE(limit, 100);
        ASSERT_GE(AITools::minimumBytes(input), 0);
        for (const QString& path : AITools::jsonStringArray(input, QStringLiteral("paths")).value_or(QStringList()))
            (void)AITools::absolutePath(path);
        const auto path = AITools::text(input, QStringLiteral("path"));
        const auto refused = AITools::refusedPath(input, QStringLiteral("path"));
        ASSERT_EQ(refused.has_value(), path && !AITools::isPathText(*path)) << "round " << round;
    }
}
