/*
 * Runs TextStream through whole conversations with a scripted local server, covering four provider
 * formats, tool calls, errors, limits, redirects and cancelling. A test queues responses, and
 * building a Call starts the stream at once; its handlers then record parts and ends while the
 * test runs the Qt event loop. Most checks compare those records with the requests the server
 * received, because the second request shows what was made of the first answer. Tools may run on
 * other threads, so what they share with a test is atomic or a latch.
 */
#include "Async/QtExecutor.h"
#include "Platform/LLM/LLMStep.h"
#include "Platform/LLM/TextStream.h"
#include "Support/ScriptedHttpServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QTest>
#include <gtest/gtest.h>
#include <atomic>
#include <latch>
#include <thread>

using namespace LLM;
using Response = ScriptedHttpServer::Response;

namespace {

// Distinctive text, so that a search of headers, request targets and error descriptions finds it
// wherever it turns up.
const QString kKey = QStringLiteral("sk-test-SECRET-123");

// How each wire says "call this tool" (arguments split over pieces) and "here is text".
struct Script {
    const char* name;
    // Besides building the adapter, this pointer identifies the format: the conversation test
    // compares it to choose the checks that apply to one provider only.
    Adapter (*adapter)(const QString& key);
    QList<QByteArray> (*toolStep)(const QByteArray& callID);
    QList<QByteArray> (*textStep)(const QByteArray& text);
    // The tool result the next request echoes back, found in its body.
    bool (*echoesResult)(const QJsonObject& body, const QString& callID);
    // Only the end of this header's value is compared with the key, so a scheme word may stand
    // before it.
    QByteArray keyHeader;
};

// The arguments arrive as {"pa and th": "~"}, which are valid JSON only once joined to {"path":
// "~"}. The id and name come with the first piece alone, so index 0 is what ties the second piece
// to the call.
QList<QByteArray> openAITool(const QByteArray& id)
{
    return {"data: {\"choices\":[{\"delta\":{\"tool_calls\":[{\"index\":0,\"id\":\"" + id
                + "\",\"function\":{\"name\":\"folderSize\",\"arguments\":\"{\\\"pa\"}}]}}]}\n\n",
            "data: {\"choices\":[{\"delta\":{\"tool_calls\":[{\"index\":0,\"function\":{\"arguments\":\"th\\\": \\\"~\\\"}\"}}]}}]}\n\n",
            "data: {\"choices\":[{\"delta\":{},\"finish_reason\":\"tool_calls\"}]}\n\ndata: [DONE]\n\n"};
}
// Cuts the text after two bytes, so "Done, 42 bytes." travels as "Do" and "ne, 42 bytes.". The
// text goes into the JSON unescaped and must hold no quotes or backslashes, and no character that
// spans the cut.
QList<QByteArray> openAIText(const QByteArray& text)
{
    return {"data: {\"choices\":[{\"delta\":{\"content\":\"" + text.left(2) + "\"}}]}\n\n",
            "data: {\"choices\":[{\"delta\":{\"content\":\"" + text.mid(2) + "\"}}]}\n\n",
            "data: {\"choices\":[{\"delta\":{},\"finish_reason\":\"stop\"}]}\n\ndata: [DONE]\n\n"};
}
bool openAIEcho(const QJsonObject& body, const QString& id)
{
    for (const QJsonValue& message : body["messages"].toArray()) {
        // The result travels as a string that itself holds JSON, so it is parsed a second time
        // before bytes can be read.
        if (message["role"] == QLatin1String("tool") && message["tool_call_id"] == id)
            return QJsonDocument::fromJson(message["content"].toString().toUtf8()).object()["bytes"] == 42;
    }
    return false;
}

// The opening block carries the id, the name and an empty input; the real arguments follow as
// partial JSON. The last piece holds two events, so one read can both complete the arguments and
// end the message.
QList<QByteArray> anthropicTool(const QByteArray& id)
{
    return {"event: content_block_start\ndata: {\"type\":\"content_block_start\",\"index\":0,\"content_block\":{\"type\":\"tool_use\",\"id\":\""
                + id + "\",\"name\":\"folderSize\",\"input\":{}}}\n\n",
            "event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"index\":0,\"delta\":{\"type\":\"input_json_delta\",\"partial_json\":\"{\\\"pa\"}}\n\n",
            "event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"index\":0,\"delta\":{\"type\":\"input_json_delta\",\"partial_json\":\"th\\\": \\\"~\\\"}\"}}\n\n"
            "event: message_stop\ndata: {\"type\":\"message_stop\"}\n\n"};
}
QList<QByteArray> anthropicText(const QByteArray& text)
{
    return {"event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"index\":0,\"delta\":{\"type\":\"text_delta\",\"text\":\"" + text.left(2) + "\"}}\n\n",
            "event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"index\":0,\"delta\":{\"type\":\"text_delta\",\"text\":\"" + text.mid(2) + "\"}}\n\n",
            "event: message_stop\ndata: {\"type\":\"message_stop\"}\n\n"};
}
bool anthropicEcho(const QJsonObject& body, const QString& id)
{
    for (const QJsonValue& message : body["messages"].toArray()) {
        // A message whose content is plain text gives an empty array here and is passed over, as
        // the opening question may be.
        for (const QJsonValue& block : message["content"].toArray()) {
            if (block["type"] == QLatin1String("tool_result") && block["tool_use_id"] == id)
                return message["role"] == QLatin1String("user")
                    && QJsonDocument::fromJson(block["content"].toString().toUtf8()).object()["bytes"] == 42;
        }
    }
    return false;
}

// Takes no id because this format's call has none here. The arguments come whole, but the two
// pieces are halves of one data line, so nothing can be parsed until the second arrives.
QList<QByteArray> geminiTool(const QByteArray&)
{
    return {"data: {\"candidates\":[{\"content\":{\"role\":\"model\",\"parts\":[{\"functionCall\":{\"name\":\"folderSize\",\"args\":{\"path\":\"~\"}}}]},",
            "\"finishReason\":\"STOP\"}]}\n\n"};
}
// The finish reason shares an event with the last text, so that event has to give both the text
// and the end.
QList<QByteArray> geminiText(const QByteArray& text)
{
    return {"data: {\"candidates\":[{\"content\":{\"parts\":[{\"text\":\"" + text.left(2) + "\"}]}}]}\n\n",
            "data: {\"candidates\":[{\"content\":{\"parts\":[{\"text\":\"" + text.mid(2) + "\"}]},\"finishReason\":\"STOP\"}]}\n\n"};
}
bool geminiEcho(const QJsonObject& body, const QString&)
{
    for (const QJsonValue& content : body["contents"].toArray()) {
        for (const QJsonValue& part : content["parts"].toArray()) {
            const QJsonValue response = part["functionResponse"];
            // The call is found by name since there is no id to match. The result is a real JSON
            // object here, so it is read directly without a second parse.
            if (response["name"] == QLatin1String("folderSize"))
                return content["role"] == QLatin1String("user") && response["response"]["content"]["bytes"] == 42;
        }
    }
    return false;
}

// Here tool_calls is a single object and not an array, and the second piece repeats neither the id
// nor the name.
QList<QByteArray> cohereTool(const QByteArray& id)
{
    return {"event: tool-call-start\ndata: {\"type\":\"tool-call-start\",\"index\":0,\"delta\":{\"message\":{\"tool_calls\":{\"id\":\"" + id
                + "\",\"type\":\"function\",\"function\":{\"name\":\"folderSize\",\"arguments\":\"{\\\"pa\"}}}}}\n\n",
            "event: tool-call-delta\ndata: {\"type\":\"tool-call-delta\",\"index\":0,\"delta\":{\"message\":{\"tool_calls\":{\"function\":{\"arguments\":\"th\\\": \\\"~\\\"}\"}}}}}\n\n",
            "event: message-end\ndata: {\"type\":\"message-end\",\"delta\":{\"finish_reason\":\"TOOL_CALL\"}}\n\n"};
}
QList<QByteArray> cohereText(const QByteArray& text)
{
    return {"event: content-delta\ndata: {\"type\":\"content-delta\",\"index\":0,\"delta\":{\"message\":{\"content\":{\"text\":\"" + text.left(2) + "\"}}}}\n\n",
            "event: content-delta\ndata: {\"type\":\"content-delta\",\"index\":0,\"delta\":{\"message\":{\"content\":{\"text\":\"" + text.mid(2) + "\"}}}}\n\n",
            "event: message-end\ndata: {\"type\":\"message-end\",\"delta\":{\"finish_reason\":\"COMPLETE\"}}\n\n"};
}

// A new format needs one row here to go through the whole conversation test. The last row reuses
// openAIEcho, because both formats send tool results back in the same shape.
const std::vector<Script>& scripts()
{
    static const std::vector<Script> all{
        {"openai", &openAI, &openAITool, &openAIText, &openAIEcho, "authorization"},
        {"anthropic", &anthropic, &anthropicTool, &anthropicText, &anthropicEcho, "x-api-key"},
        {"gemini", &google, &geminiTool, &geminiText, &geminiEcho, "x-goog-api-key"},
        {"cohere", &cohere, &cohereTool, &cohereText, &openAIEcho, "authorization"},
    };
    return all;
}

QJsonObject schema()
{
    // The path is described but not required, so a call with empty arguments still fits the
    // schema.
    return QJsonDocument::fromJson(R"({"type": "object", "properties": {"path": {"type": "string"}}})").object();
}

// One call against the loopback server, with everything it reported.
class Call {
public:
    // Starts the stream before returning, so a test that sets onPart must do so before it runs the
    // event loop. The handlers capture this, so the object must stay where it was built.
    Call(const Adapter& adapter, ToolSet tools, int maxSteps, qsizetype maxAnswerLength = 64 * 1024 * 1024)
        : network(makeNetwork(nullptr))
    {
        TextStream::Options options{Model{adapter, QStringLiteral("m-1")}, QStringLiteral("You help."),
                                    {{Role::user, QStringLiteral("How big is my home?"), {}, {}}}, std::move(tools), maxSteps,
                                    maxAnswerLength};
        TextStream::Handlers handlers{
            [this](const StreamPart& part) {
                parts.append(part);
                if (onPart)
                    onPart(part);
            },
            [this](const std::optional<Error>& error) {
                // Counted and not just flagged, so that a second end would show up.
                ++ends;
                this->error = error;
            },
        };
        stream = std::make_unique<TextStream>(network.get(), std::make_shared<QtExecutor>(), std::move(options), std::move(handlers));
        stream->start();
    }

    // Returns at the first end or after the timeout; a test that wants to rule out a later event
    // has to wait some more itself.
    bool waitForEnd(int timeoutMs = 10000) { return QTest::qWaitFor([this] { return ends > 0; }, timeoutMs); }

    // Joins the text of every step in order of arrival, so text from before and after a tool call
    // runs together.
    QString text() const
    {
        QString all;
        for (const StreamPart& part : parts) {
            if (const auto* delta = std::get_if<TextDelta>(&part))
                all += delta->text;
        }
        return all;
    }

    template <typename P>
    int count() const
    {
        return int(std::count_if(parts.begin(), parts.end(), [](const StreamPart& p) { return std::holds_alternative<P>(p); }));
    }

    // Declared before the stream, which is handed only a bare pointer to it, so that it is
    // destroyed after the stream.
    std::unique_ptr<QNetworkAccessManager> network;
    std::unique_ptr<TextStream> stream;
    QList<StreamPart> parts;
    std::function<void(const StreamPart&)> onPart;
    int ends = 0;
    std::optional<Error> error;
};

Adapter pointedAt(const Script& script, const ScriptedHttpServer& server, const QString& path)
{
    Adapter adapter = script.adapter(kKey);
    // Replaces only the address; the key and the provider's way of building requests stay as the
    // adapter made them.
    adapter.baseURL = server.url(path);
    return adapter;
}

// The counter is atomic because tools may run off the test's thread, and it must outlive the run.
// Without one the tool just answers.
ToolSet folderSizeTool(std::atomic<int>* calls = nullptr)
{
    return {{QStringLiteral("folderSize"), Tool{QStringLiteral("Size of a folder"), schema(), [calls](const QJsonValue& input) -> ToolOutput {
                 if (calls)
                     ++*calls;
                 // Holds only if the argument pieces were joined properly, so each run of the tool
                 // also checks the assembly.
                 EXPECT_EQ(input["path"], QLatin1String("~"));
                 return QJsonValue(QJsonObject{{"bytes", 42}});
             }}}};
}

}  // namespace

TEST(TextStream, EachWireRunsATwoStepToolConversation)
{
    for (const Script& script : scripts()) {
        SCOPED_TRACE(script.name);
        ScriptedHttpServer server;
        // One response is used for each request: the first asks for the tool, and the second
        // answers once the result has been sent back.
        server.enqueue(Response::events(script.toolStep("call_7"), 5));
        server.enqueue(Response::events(script.textStep("Done, 42 bytes."), 5));
        std::atomic<int> calls = 0;
        Call run(pointedAt(script, server, QStringLiteral("/v1")), folderSizeTool(&calls), 6);
        ASSERT_TRUE(run.waitForEnd());
        // The message after the check is evaluated only when the check fails, which is when there
        // is an error to read.
        EXPECT_FALSE(run.error) << run.error->description().toStdString();
        EXPECT_EQ(calls, 1);
        // The parts are the call, its result, two pieces of text and one finish. The end of the
        // first step adds no part of its own.
        ASSERT_EQ(run.parts.size(), 5);
        const auto* call = std::get_if<ToolCallPart>(&run.parts[0]);
        ASSERT_TRUE(call);
        EXPECT_EQ(call->call.name, QStringLiteral("folderSize"));
        const auto* result = std::get_if<ToolResultPart>(&run.parts[1]);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->output["bytes"], 42);
        EXPECT_EQ(run.text(), QStringLiteral("Done, 42 bytes."));
        EXPECT_TRUE(std::holds_alternative<FinishPart>(run.parts.last()));
        EXPECT_EQ(run.ends, 1);

        ASSERT_EQ(server.requests().size(), 2);
        // The Gemini stream brings no id of its own, and its echo check goes by the tool's name
        // and ignores this value.
        const QString callID = script.adapter == &google ? QStringLiteral("call_0") : QStringLiteral("call_7");
        EXPECT_TRUE(script.echoesResult(server.requests()[1].json(), callID)) << server.requests()[1].body.toStdString();
        for (const auto& request : server.requests()) {
            EXPECT_EQ(request.method, "POST");
            EXPECT_TRUE(request.header(script.keyHeader).endsWith(kKey.toUtf8()));
            EXPECT_FALSE(request.target.contains(kKey.toUtf8())) << "the key never goes into the URL";
            EXPECT_EQ(request.header("content-type"), "application/json");
        }
        if (script.adapter == &anthropic) {
            EXPECT_EQ(server.requests()[0].header("anthropic-version"), "2023-06-01");
        }
    }
}

TEST(TextStream, StopsAfterTheLastStepEvenWhenTheModelKeepsCallingTools)
{
    ScriptedHttpServer server;
    // Seven answers for a limit of six steps: a loop that ran one step too far would find an
    // answer and show up as a seventh request.
    for (int i = 0; i < 7; ++i)
        server.enqueue(Response::events(openAITool("call_" + QByteArray::number(i))));
    std::atomic<int> calls = 0;
    Call run(openAICompatible(QStringLiteral("custom"), server.url(QStringLiteral("/v1")), {}), folderSizeTool(&calls), 6);
    ASSERT_TRUE(run.waitForEnd());
    EXPECT_FALSE(run.error);
    EXPECT_EQ(server.requests().size(), 6);
    EXPECT_EQ(calls, 6);  // the tools of the last step still run
    EXPECT_EQ(run.count<ToolResultPart>(), 6);
    // The call still finishes normally, although the model never gave a final answer.
    EXPECT_EQ(run.count<FinishPart>(), 1);
    EXPECT_TRUE(server.requests()[0].header("authorization").isEmpty()) << "no key, no header";
}

TEST(TextStream, RunsTheCallsOfAStepTogetherAndAwaitsDeferredResults)
{
    ScriptedHttpServer server;
    // All five calls come in one event: two that wait for each other, one that answers later, one
    // with an unknown name and one that throws. That gives three results and two errors.
    server.enqueue(Response::events(
        {"data: {\"choices\":[{\"delta\":{\"tool_calls\":["
         "{\"index\":0,\"id\":\"a\",\"function\":{\"name\":\"wait\",\"arguments\":\"{}\"}},"
         "{\"index\":1,\"id\":\"b\",\"function\":{\"name\":\"wait\",\"arguments\":\"{}\"}},"
         "{\"index\":2,\"id\":\"c\",\"function\":{\"name\":\"later\",\"arguments\":\"{}\"}},"
         "{\"index\":3,\"id\":\"d\",\"function\":{\"name\":\"nosuch\",\"arguments\":\"{}\"}},"
         "{\"index\":4,\"id\":\"e\",\"function\":{\"name\":\"throws\",\"arguments\":\"{}\"}}]},\"finish_reason\":\"tool_calls\"}]}\n\n"}));
    server.enqueue(Response::events(openAIText("All done.")));

    // Each "wait" returns only once the other has started: they must run at the same time.
    auto together = std::make_shared<std::latch>(2);
    auto executor = std::make_shared<QtExecutor>();
    ToolSet tools{
        {QStringLiteral("wait"), Tool{QStringLiteral("w"), schema(), [together](const QJsonValue&) -> ToolOutput {
             together->arrive_and_wait();
             return QJsonValue(true);
         }}},
        {QStringLiteral("later"), Tool{QStringLiteral("l"), schema(), [executor](const QJsonValue&) -> ToolOutput {
             // The tool returns at once with a pending result, which another thread resolves about
             // 30 ms later. The step has to wait for it, or the second request would go out
             // without it.
             Promise<QJsonValue> promise(executor);
             std::thread([promise] {
                 std::this_thread::sleep_for(std::chrono::milliseconds(30));
                 promise.resolve(QJsonValue(QStringLiteral("late")));
             }).detach();
             return promise.async();
         }}},
        {QStringLiteral("throws"), Tool{QStringLiteral("t"), schema(), [](const QJsonValue&) -> ToolOutput {
             // The exception must not end the call: its text becomes this tool's error, and the
             // model still gets to answer.
             throw std::runtime_error("disk gone");
         }}},
    };
    Call run(openAICompatible(QStringLiteral("custom"), server.url(QStringLiteral("/v1")), {}), tools, 6);
    ASSERT_TRUE(run.waitForEnd());
    EXPECT_FALSE(run.error);
    EXPECT_EQ(run.count<ToolCallPart>(), 5);
    EXPECT_EQ(run.count<ToolResultPart>(), 3);
    EXPECT_EQ(run.count<ToolErrorPart>(), 2);
    EXPECT_EQ(run.text(), QStringLiteral("All done."));

    // The results go back in the order of the calls, errors as such.
    ASSERT_EQ(server.requests().size(), 2);
    QStringList echoed;
    for (const QJsonValue& message : server.requests()[1].json()["messages"].toArray()) {
        // The content is compared as raw JSON text, which is why the string result keeps its
        // quotes while true has none.
        if (message["role"] == QLatin1String("tool"))
            echoed << message["tool_call_id"].toString() + QLatin1Char('=') + message["content"].toString();
    }
    EXPECT_EQ(echoed, (QStringList{QStringLiteral("a=true"), QStringLiteral("b=true"), QStringLiteral("c=\"late\""),
                                   QStringLiteral("d={\"error\":\"There is no tool named \\\"nosuch\\\".\"}"),
                                   QStringLiteral("e={\"error\":\"disk gone\"}")}));
}

TEST(TextStream, ErrorsEndTheCallOnceWithTheKeyScrubbed)
{
    struct Case {
        const char* name;
        Response response;
        Error::Kind kind;
        QString description;
    };
    // Removing the third piece takes away the finish reason and the end marker, so the connection
    // drops after the text but before the answer is complete.
    Response dropped = Response::events(openAIText("Partial answer"));
    dropped.pieces.removeLast();
    dropped.drop = true;
    // The first and third cases put the key into the provider's own message, once in an error
    // response and once inside a stream that began normally. The description has to keep the rest
    // of the message and replace just the key.
    const std::vector<Case> cases{
        {"status with a provider message",
         Response::json(401, "{\"error\":{\"message\":\"Incorrect API key provided: " + kKey.toUtf8() + ".\"}}"),
         Error::Kind::status, QStringLiteral("Incorrect API key provided: [key removed].")},
        {"status without a message", Response::json(429, "<html>slow down</html>"), Error::Kind::status,
         QStringLiteral("The server answered with status 429.")},
        {"error inside the stream",
         Response::events({"data: {\"error\":{\"message\":\"key " + QUrl::toPercentEncoding(kKey) + " overloaded\"}}\n\n"}),
         Error::Kind::provider, QStringLiteral("key [key removed] overloaded")},
        {"dropped connection", dropped, Error::Kind::incomplete, {}},
        {"unreadable stream", Response::events({"data: {not json\n\n"}), Error::Kind::unreadable,
         QStringLiteral("The answer from the server could not be read.")},
        {"error without a message", Response::events({"event: error\ndata: {\"error\":{}}\n\n"}), Error::Kind::provider,
         QStringLiteral("The provider reported an error.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHttpServer server;
        server.enqueue(c.response);
        Call run(openAICompatible(QStringLiteral("custom"), server.url(QStringLiteral("/v1")), kKey), folderSizeTool(), 6);
        ASSERT_TRUE(run.waitForEnd());
        // The wait above stops at the first end, so this gives a wrongly repeated one time to
        // arrive.
        QTest::qWait(20);
        EXPECT_EQ(run.ends, 1);
        ASSERT_TRUE(run.error);
        // A dropped connection may be noticed as a network error or as a stream that stopped
        // early, so either kind is accepted.
        if (c.kind == Error::Kind::incomplete) {
            EXPECT_TRUE(run.error->kind == Error::Kind::incomplete || run.error->kind == Error::Kind::network);
        } else {
            EXPECT_EQ(run.error->kind, c.kind);
        }
        // An empty description in the table means that the wording is left unchecked; the check
        // for the key below still applies.
        if (!c.description.isEmpty()) {
            EXPECT_EQ(run.error->description(), c.description);
        }
        EXPECT_FALSE(run.error->description().contains(kKey));
        EXPECT_EQ(run.count<FinishPart>(), 0);
    }
}

TEST(TextStream, APromptTheProviderBlockedSaysSoWithItsReason)
{
    // These events hold no candidates, so without a special case the call would look like an
    // answer that says nothing. In the first case the reason is quoted in brackets.
    const std::vector<std::pair<QByteArray, QString>> cases{
        {"data: {\"promptFeedback\":{\"blockReason\":\"SAFETY\"},\"usageMetadata\":{\"promptTokenCount\":9}}\r\n\r\n",
         QStringLiteral("The provider blocked the prompt (SAFETY).")},
        {"data: {\"promptFeedback\":{\"blockReason\":\"\"}}\r\n\r\n", QStringLiteral("The provider blocked the prompt.")},
    };
    for (const auto& [event, description] : cases) {
        ScriptedHttpServer server;
        server.enqueue(Response::events({event}));
        Adapter adapter = google(kKey);
        adapter.baseURL = server.url(QStringLiteral("/v1beta"));
        Call run(adapter, folderSizeTool(), 1);
        ASSERT_TRUE(run.waitForEnd());
        ASSERT_TRUE(run.error);
        EXPECT_EQ(run.error->description(), description);
    }
}

// A server that never ends its line, an answer past the bound, a step of more calls than any
// real one: each ends the call at once with its own error, the text so far kept.
TEST(TextStream, UnboundedAnswersEndWithAClearError)
{
    // Opens a JSON string that is never closed in time. The event before it delivers "He", the
    // first two bytes of "Hello", and that text must survive the error.
    const QByteArray endlessLine = "data: {\"choices\":[{\"delta\":{\"content\":\"";
    QList<QByteArray> endless{openAIText("Hello").first(), endlessLine};
    // Nine pieces of 1 MiB without a line break have to pass the limit on a single event.
    for (int piece = 0; piece < 9; ++piece)
        endless.append(QByteArray(1024 * 1024, 'a'));
    Response hanging = Response::events(endless);
    // The closing piece is held back for 60 s while the test waits 10 s, so the error can come
    // only from the limit and not from the end of the line.
    hanging.pieces.append({"\"}}]}\n\n", 60'000});  // long after the test gave up

    // Ten pieces of ten characters meet a limit of 55. Five make 50 and fit; the sixth would make
    // 60, so it is left out whole and the text stays at 50.
    QList<QByteArray> longText;
    for (int piece = 0; piece < 10; ++piece)
        longText.append("data: {\"choices\":[{\"delta\":{\"content\":\"0123456789\"}}]}\n\n");
    Response tooLong = Response::events(longText);
    tooLong.pieces.append({"data: [DONE]\n\n", 60'000});

    QByteArray calls;
    // The bound is inclusive, so this makes one call more than maxCalls. Their empty arguments
    // would also fail the check inside the tool if one of them ran.
    for (qsizetype index = 0; index <= ToolCallAssembler::maxCalls; ++index)
        calls += "data: {\"choices\":[{\"delta\":{\"tool_calls\":[{\"index\":" + QByteArray::number(index) + ",\"id\":\"c"
                 + QByteArray::number(index) + "\",\"function\":{\"name\":\"folderSize\",\"arguments\":\"{}\"}}]}}]}\n\n";
    Response manyCalls = Response::events({calls});
    manyCalls.pieces.append({"data: [DONE]\n\n", 60'000});

    const std::vector<std::tuple<const char*, Response, Error::Kind, QString>> cases{
        {"endless line", hanging, Error::Kind::eventTooLong, QStringLiteral("He")},
        {"answer too long", tooLong, Error::Kind::tooLong, QStringLiteral("0123456789").repeated(5)},
        {"too many calls", manyCalls, Error::Kind::tooManyCalls, {}},
    };
    for (const auto& [name, response, kind, text] : cases) {
        SCOPED_TRACE(name);
        ScriptedHttpServer server;
        server.enqueue(response);
        // The 55 is the longest answer allowed. The endless line does not trip it, because its
        // text is never parsed and just "He" counts.
        Call run(openAICompatible(QStringLiteral("custom"), server.url(QStringLiteral("/v1")), kKey), folderSizeTool(), 2, 55);
        ASSERT_TRUE(run.waitForEnd());
        ASSERT_TRUE(run.error);
        EXPECT_EQ(run.error->kind, kind);
        EXPECT_EQ(run.text(), text);
        // Even the calls within the limit are not reported, since the step was never completed.
        EXPECT_EQ(run.count<ToolCallPart>(), 0);
    }
    EXPECT_EQ((Error{Error::Kind::tooLong, 0, {}}.description()), QStringLiteral("The answer was too long, so it was cut off."));
}

TEST(TextStream, RefusesToSendAKeyInTheClear)
{
    ScriptedHttpServer server;
    // Plain HTTP to a host that is not this computer: refused before any connection.
    Adapter adapter = openAICompatible(QStringLiteral("custom"), QUrl(QStringLiteral("http://192.0.2.1:9/v1")), kKey);
    Call run(adapter, {}, 1);
    ASSERT_TRUE(run.waitForEnd());
    ASSERT_TRUE(run.error);
    // This kind, and not a network error, shows that the address was turned down by rule and not
    // because connecting failed.
    EXPECT_EQ(run.error->kind, Error::Kind::insecure);
}

TEST(TextStream, FollowsNoRedirectToAnotherOrigin)
{
    // Both servers are on this machine and differ in port, which is enough to make another origin.
    // A local target is therefore no exception to the rule.
    ScriptedHttpServer elsewhere;
    ScriptedHttpServer server;
    server.enqueue(Response::redirect(elsewhere.url(QStringLiteral("/v1/chat/completions"))));
    Call run(openAICompatible(QStringLiteral("custom"), server.url(QStringLiteral("/v1")), kKey), {}, 1);
    ASSERT_TRUE(run.waitForEnd());
    ASSERT_TRUE(run.error);
    EXPECT_EQ(run.error->kind, Error::Kind::redirected);
    // Gives a request that was sent on regardless time to reach the other server before its list
    // is checked.
    QTest::qWait(50);
    EXPECT_TRUE(elsewhere.requests().isEmpty());
}

TEST(TextStream, CancelStopsASlowAnswerAndDropsLateToolResults)
{
    {
        ScriptedHttpServer server;
        server.enqueue(Response::events(openAIText("Slow answer"), 150));
        Call run(openAICompatible(QStringLiteral("custom"), server.url(QStringLiteral("/v1")), {}), {}, 1);
        // Cancels from inside the stream's own handler, so the stream must cope with being stopped
        // while it is still reporting a part.
        run.onPart = [&run](const StreamPart&) { run.stream->cancel(); };
        ASSERT_TRUE(QTest::qWaitFor([&] { return !run.parts.isEmpty(); }, 10000));
        // Leaves time for the rest of the slow answer, which would add a second part if the cancel
        // had not held.
        QTest::qWait(500);
        EXPECT_EQ(run.parts.size(), 1);
        // A cancelled call reports no end at all, so a caller that cancels must not wait for one.
        EXPECT_EQ(run.ends, 0);
    }
    {
        ScriptedHttpServer server;
        server.enqueue(Response::events(openAITool("call_1")));
        // The first latch tells the test that the tool is running, the second holds the tool until
        // the cancel is done. The tool shares ownership of both, so they last as long as it may
        // use them.
        auto started = std::make_shared<std::latch>(1);
        auto release = std::make_shared<std::latch>(1);
        ToolSet tools{{QStringLiteral("folderSize"), Tool{QStringLiteral("f"), schema(), [started, release](const QJsonValue&) -> ToolOutput {
                           started->count_down();
                           release->wait();
                           return QJsonValue(1);
                       }}}};
        Call run(openAICompatible(QStringLiteral("custom"), server.url(QStringLiteral("/v1")), {}), tools, 6);
        // Polls instead of blocking on the latch, because the answer that starts the tool is
        // delivered by this thread's event loop.
        ASSERT_TRUE(QTest::qWaitFor([&] { return started->try_wait(); }, 10000));
        // Must come before the release; otherwise the result could be reported before the call was
        // cancelled.
        run.stream->cancel();
        release->count_down();
        QTest::qWait(200);
        EXPECT_EQ(run.count<ToolCallPart>(), 1);
        EXPECT_EQ(run.count<ToolResultPart>(), 0);
        EXPECT_EQ(run.ends, 0);
        // The late result is not sent to the server either, so the first request stays the only
        // one.
        EXPECT_EQ(server.requests().size(), 1);
    }
}

// Qt never proxies loopback connections, so only the setting itself can be looked at here.
TEST(TextStream, ItsNetworkUsesNoProxy)
{
    const std::unique_ptr<QNetworkAccessManager> network(makeNetwork(nullptr));
    // A manager with no proxy set reports the default type, which may follow the application's
    // settings, so this shows that the choice was made explicitly.
    EXPECT_EQ(network->proxy().type(), QNetworkProxy::NoProxy);
}
