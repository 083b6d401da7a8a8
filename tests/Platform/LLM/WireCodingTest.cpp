/*
 * Checks both directions of the four LLM wires. Going out, a StepRequest is turned into a JSON
 * body and compared with a fixture file or probed for single keys, and the endpoint URL of an
 * adapter is compared as text. Coming back, raw stream bytes pass through SseParser, the resulting
 * events go in order to one decoder, and its result is read after the last of them. The stream
 * table keeps the bytes and the expected outcome side by side, so the two have to be changed
 * together. The last tests cover the helpers for error bodies, compact JSON and the merging of
 * neighbouring messages.
 */
#include "Platform/LLM/LLMWire.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace LLM;

namespace {

// A file that can't be opened, or one that holds no JSON object, ends up as an empty object:
// EXPECT_TRUE records the failure but lets the function run on, and fromJson gives a null document
// for bytes it can't parse.
QJsonObject golden(const QString& name)
{
    // BRIMLET_TESTS_DIR has to expand to a string literal, because it is joined with the rest of
    // the path at compile time.
    QFile file(QStringLiteral(BRIMLET_TESTS_DIR "/fixtures/llm/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Gives the indented form, so that a failed comparison prints a body that can be read next to its
// fixture.
QString pretty(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson());
}

// Text that doesn't parse, or whose top level is an array, silently becomes an empty object. A
// typo in one of the literals therefore shows up only as a failed comparison later on.
QJsonObject parsed(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

// A conversation with every kind of message: system text, a system message in the list, plain
// turns, a step with two calls, their results (one an error) and a user turn right after them.
StepRequest conversation()
{
    StepRequest request;
    request.model = QStringLiteral("m-1");
    request.system = QStringLiteral("You help.");
    // The ids tie this step to the tool message below: call_1 is answered with 42 bytes, and
    // call_2 with an error, marked by the true at the end of its result.
    const QList<ToolCall> calls{
        {QStringLiteral("call_1"), QStringLiteral("folderSize"), parsed(R"({"path": "~/Downloads"})")},
        {QStringLiteral("call_2"), QStringLiteral("listLargeFiles"), parsed(R"({"limit": 3})")},
    };
    // The braces fill each message by position: role, text, calls, results. The golden bodies
    // follow from these values and their order, so an edit here needs the same edit in all four
    // fixtures.
    request.messages = {
        {Role::user, QStringLiteral("Hi"), {}, {}},
        {Role::assistant, QStringLiteral("Hello"), {}, {}},
        {Role::system, QStringLiteral("Be brief."), {}, {}},
        {Role::user, QStringLiteral("How big is Downloads?"), {}, {}},
        {Role::assistant, QStringLiteral("Let me look."), calls, {}},
        {Role::tool, {}, {}, {{QStringLiteral("call_1"), QStringLiteral("folderSize"), parsed(R"({"bytes": 42})"), false},
                              {QStringLiteral("call_2"), QStringLiteral("listLargeFiles"), parsed(R"({"error": "no scan"})"), true}}},
        {Role::user, QStringLiteral("Thanks"), {}, {}},
    };
    // The first schema carries $schema and additionalProperties, and the second has no properties
    // at all, so the fixtures also fix what each wire does with such schemas.
    request.tools = {
        {QStringLiteral("folderSize"), QStringLiteral("Size of a folder"),
         parsed(R"({"$schema": "http://json-schema.org/draft-07/schema#", "type": "object",
                    "properties": {"path": {"type": "string"}}, "required": ["path"], "additionalProperties": false})")},
        {QStringLiteral("listLargeFiles"), QStringLiteral("Large files"), parsed(R"({"type": "object", "properties": {}})")},
    };
    return request;
}

}  // namespace

TEST(WireCoding, EachWireEncodesTheConversationAsItsGoldenBody)
{
    const std::vector<std::pair<WireKind, const char*>> wires{
        {WireKind::openAIChat, "openai-request.json"},
        {WireKind::anthropicMessages, "anthropic-request.json"},
        {WireKind::gemini, "gemini-request.json"},
        {WireKind::cohereChat, "cohere-request.json"},
    };
    for (const auto& [kind, file] : wires) {
        // The comparison is between JSON objects and not texts: key order and spacing in a fixture
        // don't matter, but the order of array elements does.
        const QJsonObject body = wire(kind).body(conversation());
        const QJsonObject expected = golden(QString::fromLatin1(file));
        // A fixture that opens but doesn't parse is an empty object, and would match an encoder
        // that wrongly gave an empty body too.
        EXPECT_FALSE(expected.isEmpty()) << file;
        EXPECT_EQ(body, expected) << file << "\n" << pretty(body).toStdString();
    }
}

TEST(WireCoding, AStepOfCallsAloneHasNullOrNoContent)
{
    StepRequest request;
    request.model = QStringLiteral("m");
    // One assistant message with empty text and a single call that takes no arguments. The same
    // request serves all the checks below.
    request.messages = {{Role::assistant, {}, {{QStringLiteral("c"), QStringLiteral("t"), QJsonObject()}}, {}}};
    const QJsonObject openAI = wire(WireKind::openAIChat).body(request)["messages"][0].toObject();
    // The key must be there and hold a JSON null. The Cohere body below differs: there the key
    // itself has to be absent.
    EXPECT_TRUE(openAI.contains("content") && openAI["content"].isNull());
    const QJsonObject cohere = wire(WireKind::cohereChat).body(request)["messages"][0].toObject();
    EXPECT_FALSE(cohere.contains("content"));
    // No tools: no tools key, and no system text for the wires that keep it apart.
    EXPECT_FALSE(wire(WireKind::anthropicMessages).body(request).contains("tools"));
    EXPECT_FALSE(wire(WireKind::anthropicMessages).body(request).contains("system"));
    EXPECT_FALSE(wire(WireKind::gemini).body(request).contains("systemInstruction"));
}

TEST(WireCoding, EachWirePostsToItsEndpoint)
{
    // The custom server's base URL ends in a slash, and the result must still have just one before
    // chat/completions. The first argument of azure becomes part of the host name. Only the Google
    // URL contains the model, m-1, in its path.
    const std::vector<std::pair<Adapter, const char*>> cases{
        {openAI(QStringLiteral("k")), "https://api.openai.com/v1/chat/completions"},
        {openAICompatible(QStringLiteral("custom"), QUrl(QStringLiteral("http://127.0.0.1:8080/v1/")), {}),
         "http://127.0.0.1:8080/v1/chat/completions"},
        {azure(QStringLiteral("mycompany"), QStringLiteral("k")),
         "https://mycompany.openai.azure.com/openai/v1/chat/completions?api-version=v1"},
        {anthropic(QStringLiteral("k")), "https://api.anthropic.com/v1/messages"},
        {google(QStringLiteral("k")),
         "https://generativelanguage.googleapis.com/v1beta/models/m-1:streamGenerateContent?alt=sse"},
        {cohere(QStringLiteral("k")), "https://api.cohere.com/v2/chat"},
    };
    // The wire is taken from the adapter, so a row checks that the adapter names a fitting wire as
    // well as how that wire builds the path.
    for (const auto& [adapter, url] : cases)
        EXPECT_EQ(wire(adapter.wire).url(Model{adapter, QStringLiteral("m-1")}).toString(), QString::fromLatin1(url));
}

// ---- Decoding ----

namespace {

// The outcome of one run. The text gathered while streaming is kept apart from the decoder's own
// result, so that a test can hold both against the expected text.
struct Decoded {
    QString text;  // the deltas joined
    StepResult result;
};

// Reads a whole stream, split in two at `split`, through the parser and the wire's decoder.
Decoded decode(WireKind kind, const QByteArray& stream, qsizetype split)
{
    SseParser parser;
    // A decoder gathers state from event to event, such as the fragments of a call's arguments, so
    // each stream needs a new one.
    auto decoder = wire(kind).decoder();
    Decoded decoded;
    // With split 0 the first piece is empty, and with split equal to the size the second one is.
    // Both are still fed, so the parser has to accept empty input.
    QList<SseEvent> events = parser.feed(stream.left(split));
    events += parser.feed(stream.mid(split));
    // Gives out an event that was still open when the bytes ended. The Gemini text case has no
    // blank line after its last event, so its second call and its finishReason reach the decoder
    // only through this step.
    events += parser.finish();
    for (const SseEvent& event : events)
        decoded.text += decoder->feed(event).join(QString());
    // Read only after the last event, since a call's arguments or the end marker may come that
    // late.
    decoded.result = decoder->result();
    return decoded;
}

// One row of the stream table. The defaults describe a stream that ended properly without an
// error, so such rows can stop after their calls.
struct StreamCase {
    const char* name;
    WireKind wire;
    QByteArray stream;
    // Expected twice: as the joined deltas and as the text of the final result.
    QString text;
    QList<ToolCall> calls;
    // False for the rows that break off or end in an error. Text received before that point is
    // still expected.
    bool complete = true;
    // No value means that the decoder must report no error at all, which is not the same as an
    // empty message.
    std::optional<QString> error;
};

// The input that several rows must arrive at, whether the wire sends it as pieces of JSON text or,
// as Gemini does, as a finished object.
const QJsonObject kArgs = parsed(R"({"path": "~/Downloads", "deep": true})");

// For OpenAI, pieces of arguments belong together by index. In the fragments row, index 0 gets
// {"path": "~/Down, then index 1 arrives whole, then index 0 gets loads", "deep": true}, and the
// joined text must parse to kArgs. Without an index, pieces that share the id x are joined
// instead. Arguments that never become JSON, such as {oops, leave the call in place with an
// undefined input. Two rows end without [DONE] and still count as complete, because a
// finish_reason came.
std::vector<StreamCase> streamCases()
{
    return {
        {"openai text", WireKind::openAIChat,
         "data: {\"choices\":[{\"index\":0,\"delta\":{\"role\":\"assistant\",\"content\":\"\"}}]}\n\n"
         "data: {\"choices\":[{\"index\":0,\"delta\":{\"content\":\"Hel\"}}]}\n\n"
         "data: {\"choices\":[{\"index\":0,\"delta\":{\"content\":\"lo \\u00e9\"}}]}\n\n"
         "data: {\"choices\":[{\"index\":0,\"delta\":{},\"finish_reason\":\"stop\"}]}\n\n"
         "data: [DONE]\n\n",
         QString::fromUtf8("Hello é"), {}},
        {"openai tool calls in fragments", WireKind::openAIChat,
         "data: {\"choices\":[{\"delta\":{\"tool_calls\":[{\"index\":0,\"id\":\"call_a\",\"type\":\"function\",\"function\":{\"name\":\"folderSize\",\"arguments\":\"\"}}]}}]}\n\n"
         "data: {\"choices\":[{\"delta\":{\"tool_calls\":[{\"index\":0,\"function\":{\"arguments\":\"{\\\"path\\\": \\\"~/Down\"}}]}}]}\n\n"
         "data: {\"choices\":[{\"delta\":{\"tool_calls\":[{\"index\":1,\"id\":\"call_b\",\"function\":{\"name\":\"listLargeFiles\",\"arguments\":\"{}\"}}]}}]}\n\n"
         "data: {\"choices\":[{\"delta\":{\"tool_calls\":[{\"index\":0,\"function\":{\"arguments\":\"loads\\\", \\\"deep\\\": true}\"}}]}}]}\n\n"
         "data: {\"choices\":[{\"delta\":{},\"finish_reason\":\"tool_calls\"}]}\n\n"
         "data: [DONE]\n\n",
         {}, {{QStringLiteral("call_a"), QStringLiteral("folderSize"), kArgs},
              {QStringLiteral("call_b"), QStringLiteral("listLargeFiles"), QJsonObject()}}},
        {"openai fragments joined by id", WireKind::openAIChat,
         "data: {\"choices\":[{\"delta\":{\"tool_calls\":[{\"id\":\"x\",\"function\":{\"name\":\"folderSize\",\"arguments\":\"{\\\"path\\\": \\\"~/Downloads\\\", \"}}]}}]}\n\n"
         "data: {\"choices\":[{\"delta\":{\"tool_calls\":[{\"id\":\"x\",\"function\":{\"arguments\":\"\\\"deep\\\": true}\"}}]}}]}\n\n"
         "data: {\"choices\":[{\"delta\":{},\"finish_reason\":\"tool_calls\"}]}\n\n",
         {}, {{QStringLiteral("x"), QStringLiteral("folderSize"), kArgs}}},
        {"openai bad arguments", WireKind::openAIChat,
         "data: {\"choices\":[{\"delta\":{\"tool_calls\":[{\"index\":0,\"id\":\"x\",\"function\":{\"name\":\"t\",\"arguments\":\"{oops\"}}]},\"finish_reason\":\"tool_calls\"}]}\n\n",
         {}, {{QStringLiteral("x"), QStringLiteral("t"), QJsonValue(QJsonValue::Undefined)}}},
        {"openai error in stream", WireKind::openAIChat,
         "data: {\"choices\":[{\"delta\":{\"content\":\"Hi\"}}]}\n\n"
         "data: {\"error\":{\"message\":\"overloaded\",\"type\":\"server_error\"}}\n\n",
         QStringLiteral("Hi"), {}, false, QStringLiteral("overloaded")},
        {"openai cut short", WireKind::openAIChat,
         "data: {\"choices\":[{\"delta\":{\"content\":\"Hi\"}}]}\n\n", QStringLiteral("Hi"), {}, false},
        {"anthropic text and tool", WireKind::anthropicMessages,
         "event: message_start\ndata: {\"type\":\"message_start\",\"message\":{\"id\":\"m\",\"role\":\"assistant\",\"content\":[]}}\n\n"
         "event: content_block_start\ndata: {\"type\":\"content_block_start\",\"index\":0,\"content_block\":{\"type\":\"text\",\"text\":\"\"}}\n\n"
         "event: ping\ndata: {\"type\":\"ping\"}\n\n"
         "event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"index\":0,\"delta\":{\"type\":\"text_delta\",\"text\":\"Let me \"}}\n\n"
         "event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"index\":0,\"delta\":{\"type\":\"text_delta\",\"text\":\"look.\"}}\n\n"
         "event: content_block_stop\ndata: {\"type\":\"content_block_stop\",\"index\":0}\n\n"
         "event: content_block_start\ndata: {\"type\":\"content_block_start\",\"index\":1,\"content_block\":{\"type\":\"tool_use\",\"id\":\"toolu_1\",\"name\":\"folderSize\",\"input\":{}}}\n\n"
         "event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"index\":1,\"delta\":{\"type\":\"input_json_delta\",\"partial_json\":\"\"}}\n\n"
         "event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"index\":1,\"delta\":{\"type\":\"input_json_delta\",\"partial_json\":\"{\\\"path\\\": \\\"~/Downloads\\\",\"}}\n\n"
         "event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"index\":1,\"delta\":{\"type\":\"input_json_delta\",\"partial_json\":\" \\\"deep\\\": true}\"}}\n\n"
         "event: content_block_stop\ndata: {\"type\":\"content_block_stop\",\"index\":1}\n\n"
         "event: message_delta\ndata: {\"type\":\"message_delta\",\"delta\":{\"stop_reason\":\"tool_use\"}}\n\n"
         "event: message_stop\ndata: {\"type\":\"message_stop\"}\n\n",
         QStringLiteral("Let me look."), {{QStringLiteral("toolu_1"), QStringLiteral("folderSize"), kArgs}}},
        {"anthropic error event", WireKind::anthropicMessages,
         "event: error\ndata: {\"type\":\"error\",\"error\":{\"type\":\"overloaded_error\",\"message\":\"Overloaded\"}}\n\n",
         {}, {}, false, QStringLiteral("Overloaded")},
        {"gemini text and calls", WireKind::gemini,
         "data: {\"candidates\":[{\"content\":{\"role\":\"model\",\"parts\":[{\"text\":\"Checking\"}]}}]}\r\n\r\n"
         "data: {\"candidates\":[{\"content\":{\"role\":\"model\",\"parts\":[{\"thought\":true,\"text\":\"hidden\"},{\"functionCall\":{\"name\":\"folderSize\",\"args\":{\"path\":\"~/Downloads\",\"deep\":true}}}]}}]}\r\n\r\n"
         "data: {\"candidates\":[{\"content\":{\"role\":\"model\",\"parts\":[{\"functionCall\":{\"name\":\"listLargeFiles\"}}]},\"finishReason\":\"STOP\"}]}",
         QStringLiteral("Checking"), {{QStringLiteral("call_0"), QStringLiteral("folderSize"), kArgs},
                                      {QStringLiteral("call_1"), QStringLiteral("listLargeFiles"), QJsonObject()}}},
        {"gemini error", WireKind::gemini,
         "data: {\"error\":{\"code\":429,\"message\":\"Quota exceeded\",\"status\":\"RESOURCE_EXHAUSTED\"}}\n\n",
         {}, {}, false, QStringLiteral("Quota exceeded")},
        {"cohere text and tool", WireKind::cohereChat,
         "event: message-start\ndata: {\"id\":\"1\",\"type\":\"message-start\",\"delta\":{\"message\":{\"role\":\"assistant\"}}}\n\n"
         "event: tool-plan-delta\ndata: {\"type\":\"tool-plan-delta\",\"delta\":{\"message\":{\"tool_plan\":\"I will\"}}}\n\n"
         "event: tool-call-start\ndata: {\"type\":\"tool-call-start\",\"index\":0,\"delta\":{\"message\":{\"tool_calls\":{\"id\":\"fs_1\",\"type\":\"function\",\"function\":{\"name\":\"folderSize\",\"arguments\":\"\"}}}}}\n\n"
         "event: tool-call-delta\ndata: {\"type\":\"tool-call-delta\",\"index\":0,\"delta\":{\"message\":{\"tool_calls\":{\"function\":{\"arguments\":\"{\\\"path\\\": \\\"~/Downloads\\\", \\\"deep\\\"\"}}}}}\n\n"
         "event: tool-call-delta\ndata: {\"type\":\"tool-call-delta\",\"index\":0,\"delta\":{\"message\":{\"tool_calls\":{\"function\":{\"arguments\":\": true}\"}}}}}\n\n"
         "event: tool-call-end\ndata: {\"type\":\"tool-call-end\",\"index\":0}\n\n"
         "event: content-start\ndata: {\"type\":\"content-start\",\"index\":0,\"delta\":{\"message\":{\"content\":{\"type\":\"text\",\"text\":\"\"}}}}\n\n"
         "event: content-delta\ndata: {\"type\":\"content-delta\",\"index\":0,\"delta\":{\"message\":{\"content\":{\"text\":\"Sure.\"}}}}\n\n"
         "event: message-end\ndata: {\"type\":\"message-end\",\"delta\":{\"finish_reason\":\"TOOL_CALL\"}}\n\n",
         QStringLiteral("Sure."), {{QStringLiteral("fs_1"), QStringLiteral("folderSize"), kArgs}}},
        {"cohere cut short", WireKind::cohereChat,
         "event: content-delta\ndata: {\"type\":\"content-delta\",\"index\":0,\"delta\":{\"message\":{\"content\":{\"text\":\"Su\"}}}}\n\n",
         QStringLiteral("Su"), {}, false},
    };
}

}  // namespace

TEST(WireCoding, EachDecoderReadsItsStreamSplitAtEveryByte)
{
    for (const StreamCase& c : streamCases()) {
        // The upper bound is included, so a stream of n bytes is decoded n + 1 times. Some cuts
        // fall inside a field name, between \r and \n, or between the two line ends that close an
        // event.
        for (qsizetype split = 0; split <= c.stream.size(); ++split) {
            const Decoded decoded = decode(c.wire, c.stream, split);
            // ASSERT ends the test at the first mismatch. With EXPECT, one fault could be reported
            // again for nearly every split.
            ASSERT_EQ(decoded.text, c.text) << c.name << " split at " << split;
            ASSERT_EQ(decoded.result.text(), c.text) << c.name;
            // The order of the calls counts too: in the fragments row call_a stays first, although
            // its arguments are finished after those of call_b.
            ASSERT_EQ(decoded.result.toolCalls, c.calls) << c.name << " split at " << split;
            ASSERT_EQ(decoded.result.complete, c.complete) << c.name;
            ASSERT_EQ(decoded.result.error, c.error) << c.name;
            // Holds for the bad arguments row as well: its event is valid JSON, and only the
            // argument text inside it is broken.
            ASSERT_FALSE(decoded.result.malformed) << c.name;
        }
    }
}

TEST(WireCoding, AnEventThatIsNotJSONSpoilsTheStep)
{
    // The blank line closes the event, so the parser passes {"trunc on as ordinary data, and it is
    // the decoder that has to notice that it isn't JSON.
    for (WireKind kind : {WireKind::openAIChat, WireKind::anthropicMessages, WireKind::gemini, WireKind::cohereChat})
        EXPECT_TRUE(decode(kind, "data: {\"trunc\n\n", 0).result.malformed);
}

TEST(WireCoding, ProviderErrorBodiesGiveTheirMessage)
{
    EXPECT_EQ(errorMessage(QByteArray(R"({"error": {"message": "Bad key", "type": "invalid_request_error"}})")), QStringLiteral("Bad key"));
    // The word error and the two type fields must not be mistaken for the message.
    EXPECT_EQ(errorMessage(QByteArray(R"({"type": "error", "error": {"type": "authentication_error", "message": "invalid x-api-key"}})")),
              QStringLiteral("invalid x-api-key"));
    // The same nested form inside an array, which has to be looked into first.
    EXPECT_EQ(errorMessage(QByteArray(R"([{"error": {"code": 400, "message": "API key not valid"}}])")), QStringLiteral("API key not valid"));
    // There is no error object here: the message stands at the top level.
    EXPECT_EQ(errorMessage(QByteArray(R"({"message": "invalid api token"})")), QStringLiteral("invalid api token"));
    // The error is itself the text, not an object with a message in it.
    EXPECT_EQ(errorMessage(QByteArray(R"({"error": "model not found"})")), QStringLiteral("model not found"));
    // A body that isn't JSON gives no value rather than its raw text, so a caller can tell that
    // there is no message to show.
    EXPECT_EQ(errorMessage(QByteArray("<html>502</html>")), std::nullopt);
}

TEST(WireCoding, ScalarsAndStructuresTravelAsCompactJSON)
{
    // QJsonDocument is made from an object or an array, so a bare number, string or null needs
    // handling of its own.
    EXPECT_EQ(compactJSON(QJsonValue(3)), QStringLiteral("3"));
    EXPECT_EQ(compactJSON(QJsonValue(QStringLiteral("a\"b"))), QStringLiteral("\"a\\\"b\""));
    // A default QJsonValue is null, not undefined.
    EXPECT_EQ(compactJSON(QJsonValue()), QStringLiteral("null"));
    EXPECT_EQ(compactJSON(QJsonArray{1, true}), QStringLiteral("[1,true]"));
    // QJsonObject keeps its keys sorted, so a comes before b although the source has them the
    // other way round.
    EXPECT_EQ(compactJSON(parsed(R"({"b": 1, "a": [ ]})")), QStringLiteral("{\"a\":[],\"b\":1}"));
}

TEST(WireCoding, AlternatingRolesMergeNeighboursAndLeaveSystemMessagesOut)
{
    // Seven messages become three. Leaving out s makes a and b neighbours, c takes in the call
    // that follows it, and the tool result shares an entry with d.
    const QList<Message> merged = alternating({
        {Role::user, QStringLiteral("a"), {}, {}},
        {Role::system, QStringLiteral("s"), {}, {}},
        {Role::user, QStringLiteral("b"), {}, {}},
        {Role::assistant, QStringLiteral("c"), {}, {}},
        {Role::assistant, {}, {{QStringLiteral("x"), QStringLiteral("t"), QJsonObject()}}, {}},
        {Role::tool, {}, {}, {{QStringLiteral("x"), QStringLiteral("t"), QJsonValue(1), false}}},
        {Role::user, QStringLiteral("d"), {}, {}},
    });
    // ASSERT, because the lines below index into the list.
    ASSERT_EQ(merged.size(), 3);
    EXPECT_EQ(merged[0].text, QStringLiteral("a\n\nb"));
    EXPECT_EQ(merged[1].role, Role::assistant);
    // The message with the call has no text, so no blank line may be added after c.
    EXPECT_EQ(merged[1].text, QStringLiteral("c"));
    EXPECT_EQ(merged[1].toolCalls.size(), 1);
    // The result and the user's text that came after it end up in the same message.
    EXPECT_EQ(merged[2].toolResults.size(), 1);
    EXPECT_EQ(merged[2].text, QStringLiteral("d"));
}
