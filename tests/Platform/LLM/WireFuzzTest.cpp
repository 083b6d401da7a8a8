#include "Support/FuzzMutator.h"
#include "Platform/LLM/LLMWire.h"
#include "Platform/LLM/SseParser.h"

#include <gtest/gtest.h>

using namespace LLM;

namespace {

constexpr int kRounds = 1500;

struct Sample {
    WireKind wire;
    QByteArray stream;
};

const std::vector<Sample> kSamples{
    {WireKind::openAIChat,
     "data: {\"choices\":[{\"index\":0,\"delta\":{\"content\":\"Hi \\u00e9\"}}]}\n\n"
     "data: {\"choices\":[{\"delta\":{\"tool_calls\":[{\"index\":0,\"id\":\"a\",\"function\":{\"name\":\"f\",\"arguments\":\"{\\\"p\\\":[1,2]}\"}}]}}]}\n\n"
     "data: {\"choices\":[{\"delta\":{},\"finish_reason\":\"stop\"}]}\n\ndata: [DONE]\n\n"},
    {WireKind::anthropicMessages,
     "event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"index\":0,\"delta\":{\"type\":\"text_delta\",\"text\":\"Hi\"}}\n\n"
     "event: content_block_start\ndata: {\"type\":\"content_block_start\",\"index\":1,\"content_block\":{\"type\":\"tool_use\",\"id\":\"t\",\"name\":\"f\",\"input\":{}}}\n\n"
     "event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"index\":1,\"delta\":{\"type\":\"input_json_delta\",\"partial_json\":\"{\\\"p\\\": 1}\"}}\n\n"
     "event: message_stop\ndata: {\"type\":\"message_stop\"}\n\n"},
    {WireKind::gemini,
     "data: {\"candidates\":[{\"content\":{\"parts\":[{\"text\":\"Hi\"},{\"functionCall\":{\"name\":\"f\",\"args\":{\"p\":1}}}]},\"finishReason\":\"STOP\"}]}\r\n\r\n"
     "data: {\"promptFeedback\":{\"blockReason\":\"SAFETY\"}}\r\n\r\n"},
    {WireKind::cohereChat,
     "event: content-delta\ndata: {\"type\":\"content-delta\",\"delta\":{\"message\":{\"content\":{\"text\":\"Hi\"}}}}\n\n"
     "event: tool-call-start\ndata: {\"type\":\"tool-call-start\",\"index\":0,\"delta\":{\"message\":{\"tool_calls\":{\"id\":\"c\",\"function\":{\"name\":\"f\",\"arguments\":\"{}\"}}}}}\n\n"
     "event: message-end\ndata: {\"type\":\"message-end\",\"delta\":{\"finish_reason\":\"COMPLETE\"}}\n\n"},
};

}  // namespace

// The reader never keeps more than its bound of one open event, and every event it gives is
// within it; the rest of a stream after an overflow gives nothing.
TEST(WireFuzz, TheEventStreamReaderStaysWithinItsBound)
{
    FuzzMutator mutator(0x55E);
    constexpr qsizetype kLimit = 4096;
    for (int round = 0; round < kRounds; ++round) {
        const QByteArray input = mutator.mutate(kSamples[round % kSamples.size()].stream);
        SseParser parser(kLimit);
        QList<SseEvent> events;
        for (qsizetype at = 0; at < input.size(); at += 1 + round % 97)
            events += parser.feed(input.mid(at, 1 + round % 97));
        events += parser.finish();
        for (const SseEvent& event : events)
            ASSERT_LE(event.data.toUtf8().size(), kLimit) << "round " << round;
    }
}

// Whatever a wire's stream turns into, its decoder gives text that adds up, at most the calls a
// step may carry, inputs that are JSON or marked as not, and no crash.
TEST(WireFuzz, EachDecoderReadsMutatedStreams)
{
    FuzzMutator mutator(0xDEC0DE);
    for (int round = 0; round < kRounds; ++round) {
        const Sample& sample = kSamples[round % kSamples.size()];
        const QByteArray input = mutator.mutate(sample.stream);
        SseParser parser;
        auto decoder = wire(sample.wire).decoder();
        QList<SseEvent> events = parser.feed(input);
        events += parser.finish();
        QString text;
        for (const SseEvent& event : events)
            text += decoder->feed(event).join(QString());
        const StepResult result = decoder->result();
        ASSERT_EQ(result.text(), text) << "round " << round;
        ASSERT_LE(result.toolCalls.size(), ToolCallAssembler::maxCalls);
        for (const ToolCall& call : result.toolCalls)
            ASSERT_TRUE(call.input.isUndefined() || call.input.isObject() || call.input.isArray()) << "round " << round;
    }
}

// The arguments of calls, joined from mutated fragments: each is an object, an array, or marked as
// not valid JSON for the tool loop to refuse.
TEST(WireFuzz, ToolArgumentsDecodeOrAreMarkedInvalid)
{
    FuzzMutator mutator(0xA4C5);
    const QByteArray arguments = R"({"paths":["~/Downloads/a.iso","/tmp/x"],"reason":"Old","limit":20,"minSizeMB":1.5})";
    for (int round = 0; round < kRounds; ++round) {
        const QByteArray mutated = mutator.mutate(arguments);
        ToolCallAssembler calls;
        const QString text = QString::fromUtf8(mutated);
        const qsizetype half = text.size() / 2;
        calls.fragment(round % 3, QStringLiteral("id%1").arg(round % 5), QStringLiteral("f"), text.left(half));
        calls.fragment(round % 3, {}, {}, text.mid(half));
        const QList<ToolCall> joined = calls.calls();
        ASSERT_EQ(joined.size(), 1);
        ASSERT_TRUE(joined[0].input.isUndefined() || joined[0].input.isObject() || joined[0].input.isArray()) << "round " << round;
    }
}
