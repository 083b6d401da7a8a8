/*
 * Checks that SseParser gives the same events however the stream is cut into chunks, and that its
 * size limit is final. The table test sends whole streams through parse, which feeds the chunks in
 * order and then calls finish. The other tests keep one parser and look at what each single feed
 * returns, since the moment an event comes out matters there.
 */
#include "Platform/LLM/SseParser.h"

#include <gtest/gtest.h>

using LLM::SseEvent;
using LLM::SseParser;

namespace {

QList<SseEvent> parse(const QList<QByteArray>& chunks)
{
    SseParser parser;
    QList<SseEvent> events;
    for (const QByteArray& chunk : chunks)
        events += parser.feed(chunk);
    // An event that no blank line has closed comes out only here, so leaving finish out would lose
    // the last event of some streams.
    return events + parser.finish();
}

struct Case {
    const char* name;
    QByteArray stream;
    QList<SseEvent> events;
};

// The type is the one an event gets when its stream names none.
const SseEvent hello{QStringLiteral("message"), QStringLiteral("hello")};

}  // namespace

// Each stream is also read split in two at every byte, and one byte at a time.
TEST(SseParser, ReadsEveryLineEndingFieldAndEndAtAnySplit)
{
    // In the byte order mark case the literal is in two parts because the d of data is a hex digit
    // and would otherwise join the last escape.
    const std::vector<Case> cases{
        {"LF", "data: hello\n\n", {hello}},
        {"CRLF", "data: hello\r\n\r\n", {hello}},
        {"CR", "data: hello\r\r", {hello}},
        {"mixed endings", "data: a\r\ndata: b\rdata: c\n\n", {{QStringLiteral("message"), QStringLiteral("a\nb\nc")}}},
        {"event type", "event: message_stop\ndata: {}\n\n", {{QStringLiteral("message_stop"), QStringLiteral("{}")}}},
        {"type resets", "event: x\ndata: 1\n\ndata: 2\n\n",
         {{QStringLiteral("x"), QStringLiteral("1")}, {QStringLiteral("message"), QStringLiteral("2")}}},
        {"comments and other fields", ": keep-alive\nid: 7\nretry: 10\ndata: hello\n\n", {hello}},
        {"no space after colon", "data:hello\n\n", {hello}},
        {"only the first space goes", "data:  two\n\n", {{QStringLiteral("message"), QStringLiteral(" two")}}},
        {"empty data line", "data\n\n", {{QStringLiteral("message"), QString()}}},
        {"blank lines alone", "\n\n\r\n", {}},
        {"event without data", "event: ping\n\n", {}},
        {"last event without blank line", "data: a\n\ndata: hello", {{QStringLiteral("message"), QStringLiteral("a")}, hello}},
        {"last line ended but no blank line", "data: hello\n", {hello}},
        {"byte order mark", "\xEF\xBB\xBF" "data: hello\n\n", {hello}},
        {"UTF-8 text", "data: \xC3\xA9t\xC3\xA9 \xE2\x86\x92\n\n", {{QStringLiteral("message"), QString::fromUtf8("été →")}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse({c.stream}), c.events) << c.name;
        // Both ends are included, so an empty first or last chunk is tried too, as is a cut
        // between CR and LF.
        for (qsizetype i = 0; i <= c.stream.size(); ++i)
            EXPECT_EQ(parse({c.stream.left(i), c.stream.mid(i)}), c.events) << c.name << " split at " << i;
        QList<QByteArray> bytes;
        for (char b : c.stream)
            bytes.append(QByteArray(1, b));
        EXPECT_EQ(parse(bytes), c.events) << c.name << " byte by byte";
    }
}

TEST(SseParser, ReportsEventsAsSoonAsTheyEnd)
{
    SseParser parser;
    EXPECT_TRUE(parser.feed("data: hel").isEmpty());
    // This ends the line but not the event; the blank line in the next feed does that.
    EXPECT_TRUE(parser.feed("lo\n").isEmpty());
    EXPECT_EQ(parser.feed("\ndata: next"), QList<SseEvent>{hello});
    EXPECT_EQ(parser.finish(), (QList<SseEvent>{{QStringLiteral("message"), QStringLiteral("next")}}));
}

// An event still open past the limit ends the parse, whether its line never ends or its data
// lines never meet a blank line; what came before it still counts.
TEST(SseParser, AnEventPastTheLimitOverflowsAndKeepsNothingMore)
{
    // The first is one line of 106 bytes; the second is ten lines of 17 bytes, each below the
    // limit of 64 but 170 together.
    for (const QByteArray& open : {QByteArray("data: ") + QByteArray(100, 'x'), QByteArray("data: 0123456789\n").repeated(10)}) {
        SseParser parser(64);
        EXPECT_EQ(parser.feed("data: hello\n\n"), QList<SseEvent>{hello});
        EXPECT_FALSE(parser.overflowed());
        EXPECT_TRUE(parser.feed(open).isEmpty());
        EXPECT_TRUE(parser.overflowed());
        // Overflow is lasting: even a complete, short event is no longer reported.
        EXPECT_TRUE(parser.feed("\n\ndata: hello\n\n").isEmpty());
        EXPECT_TRUE(parser.finish().isEmpty());
    }
    SseParser roomy(64);
    // The line is 6 + 58 = 64 bytes, so reaching the limit exactly is still allowed.
    EXPECT_EQ(roomy.feed(QByteArray("data: ") + QByteArray(58, 'x') + "\n\n").size(), 1);
    EXPECT_FALSE(roomy.overflowed());
}
