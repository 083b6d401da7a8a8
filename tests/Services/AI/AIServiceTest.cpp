/*
 * Checks how the AI service turns preferences and stored keys into a usable model, and how it
 * streams a conversation. The first half needs no network: it compares configuration checks,
 * defaults, set-up errors and the adapter built for each provider with tables of expected values.
 * The second half queues canned event streams on a local HTTP server, lets the service call it as
 * a custom provider, and records the reported events in a small collector. Replies are queued in
 * the order the requests will arrive, and the tests run the Qt event loop while they wait.
 */
#include "Async/QtExecutor.h"
#include "Services/AI/AIProviders.h"
#include "Services/AI/AIService.h"
#include "Support/ScriptedHttpServer.h"
#include "Support/TempHome.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <gtest/gtest.h>

using P = AIProviderID;
using Kind = AIServiceError::Kind;
using Response = ScriptedHttpServer::Response;

namespace {

using Keys = std::map<QString, QString>;

// The lookup keeps its own copy of the map, so it stays valid after the caller's map is gone. An
// unknown account gives nullopt, which differs from a stored empty string; the tests below depend
// on that difference.
AIService::Dependencies withKeys(Keys keys)
{
    return {[keys](const QString& account) -> std::optional<QString> {
                const auto it = keys.find(account);
                return it == keys.end() ? std::nullopt : std::optional(it->second);
            },
            std::make_shared<QtExecutor>()};
}

// Fields not passed here keep the defaults of AIPreferences. Tests that need another switch state
// change it afterwards.
AIPreferences chosen(std::optional<P> provider, std::map<P, QString> models = {}, std::map<P, QString> baseURLs = {})
{
    AIPreferences prefs;
    prefs.providerID = provider;
    prefs.models = std::move(models);
    prefs.baseURLs = std::move(baseURLs);
    return prefs;
}

const QString kKey = QStringLiteral("sk-live-abc");

// Turns the thrown set-up error into a value that a table can compare, with nullopt meaning that
// the model was built. Exceptions of other types pass through and fail the test.
std::optional<AIServiceError> makeError(const AIService& service, P provider, const QString& model)
{
    try {
        service.makeModel(provider, model);
    } catch (const AIServiceError& error) {
        return error;
    }
    return std::nullopt;
}

}  // namespace

TEST(AIService, IsConfiguredChecksSwitchProviderKeyBaseURLAndModel)
{
    TempHome home;
    struct Case {
        const char* name;
        AIPreferences prefs;
        Keys keys;
        bool configured;
    };
    // Ollama is ready without any settings, so the switch alone decides the result of this case.
    AIPreferences off = chosen(P::ollama);
    off.enabled = false;
    // A false result here often comes from one absent piece while the rest is present, so the case
    // shows which piece is required. The key check asks only whether an entry exists: an empty
    // stored key counts as configured, although makeModel refuses it later. Baseten needs a chosen
    // model because it has no default, whereas an empty Groq entry falls back to one.
    const std::vector<Case> cases{
        {"nothing chosen", AIPreferences::empty(), {}, false},
        {"switched off", off, {}, false},
        {"ollama needs nothing", chosen(P::ollama), {}, true},
        {"lmstudio needs nothing", chosen(P::lmstudio), {}, true},
        {"openai without a key", chosen(P::openai), {}, false},
        {"openai with a key", chosen(P::openai), {{"apiKey.openai", kKey}}, true},
        {"an empty stored key counts", chosen(P::openai), {{"apiKey.openai", ""}}, true},
        {"another provider's key", chosen(P::openai), {{"apiKey.anthropic", kKey}}, false},
        {"baseten without a model", chosen(P::baseten), {{"apiKey.baseten", kKey}}, false},
        {"baseten with a model", chosen(P::baseten, {{P::baseten, "m"}}), {{"apiKey.baseten", kKey}}, true},
        {"azure without a resource", chosen(P::azure, {{P::azure, "gpt"}}), {{"apiKey.azure", kKey}}, false},
        {"azure complete", chosen(P::azure, {{P::azure, "gpt"}}, {{P::azure, "res"}}), {{"apiKey.azure", kKey}}, true},
        {"custom without a base URL", chosen(P::custom, {{P::custom, "m"}}), {{"apiKey.custom", kKey}}, false},
        {"an empty model entry means the default", chosen(P::groq, {{P::groq, ""}}), {{"apiKey.groq", kKey}}, true},
    };
    for (const Case& c : cases) {
        AIService service(c.prefs, withKeys(c.keys));
        EXPECT_EQ(service.isConfigured(), c.configured) << c.name;
    }
    AIService service(AIPreferences::empty(), {});
    EXPECT_FALSE(service.isConfigured());  // no key store at all
}

TEST(AIService, ModelAndBaseURLFallBackToTheProviderDefaults)
{
    TempHome home;
    // The empty strings stand for fields that were cleared. They must act like absent entries and
    // lead to the provider's default, not to an empty model or address.
    AIService service(chosen(P::ollama, {{P::ollama, ""}, {P::openai, "o3"}}, {{P::lmstudio, ""}, {P::custom, "http://127.0.0.1:9/v1"}}),
                      withKeys({}));
    EXPECT_EQ(service.modelID(P::ollama), QStringLiteral("llama3.2"));
    EXPECT_EQ(service.modelID(P::openai), QStringLiteral("o3"));
    EXPECT_EQ(service.modelID(P::lmstudio), QStringLiteral("local-model"));
    // Baseten has no default model, so the result is empty and the caller has to treat that as not
    // chosen.
    EXPECT_EQ(service.modelID(P::baseten), QString());
    EXPECT_EQ(service.baseURL(P::ollama), QStringLiteral("http://127.0.0.1:11434/v1"));
    EXPECT_EQ(service.baseURL(P::lmstudio), QStringLiteral("http://127.0.0.1:1234/v1"));
    EXPECT_EQ(service.baseURL(P::custom), QStringLiteral("http://127.0.0.1:9/v1"));
    EXPECT_EQ(service.baseURL(P::azure), QString());
    // An empty result does not mean that OpenAI has no address. Its fixed address is filled in
    // when the model is built, as the adapter table below shows.
    EXPECT_EQ(service.baseURL(P::openai), QString());
}

// Only the first problem is reported, and the order is model, key, then base URL. The first case
// lacks both a model and a key and must report the model.
TEST(AIService, MakeModelReportsSetUpProblemsInOrder)
{
    TempHome home;
    struct Case {
        const char* name;
        P provider;
        QString model;
        QString baseURL;
        Keys keys;
        // No value means that the model must be built without an error.
        std::optional<Kind> error;
    };
    const Keys custom{{"apiKey.custom", kKey}};
    const Keys azure{{"apiKey.azure", kKey}};
    const std::vector<Case> cases{
        {"model first", P::baseten, "", "", {}, Kind::missingModel},
        {"no key", P::baseten, "m", "", {}, Kind::missingAPIKey},
        {"empty key", P::openai, "m", "", {{"apiKey.openai", ""}}, Kind::missingAPIKey},
        {"no base URL", P::custom, "m", "", custom, Kind::missingBaseURL},
        {"no resource", P::azure, "m", "", azure, Kind::missingBaseURL},
        {"ollama needs no key", P::ollama, "m", "", {}, std::nullopt},
        {"https anywhere", P::custom, "m", "https://llm.example.com/v1", custom, std::nullopt},
        {"http to localhost", P::custom, "m", "http://localhost:8080/v1", custom, std::nullopt},
        {"http to 127.0.0.0/8", P::custom, "m", "http://127.0.0.2:8080/v1", custom, std::nullopt},
        {"http to ::1", P::custom, "m", "http://[::1]:1234/v1", custom, std::nullopt},
        {"http to another host", P::custom, "m", "http://llm.example.com/v1", custom, Kind::insecureBaseURL},
        {"http to the local network", P::ollama, "m", "http://192.168.1.5:11434/v1", {}, Kind::insecureBaseURL},
        {"loopback name inside another host", P::custom, "m", "http://127.0.0.1.example.com/v1", custom, Kind::insecureBaseURL},
        {"another scheme", P::custom, "m", "ftp://127.0.0.1/v1", custom, Kind::insecureBaseURL},
        {"relative", P::custom, "m", "/v1", custom, Kind::insecureBaseURL},
        {"no host", P::custom, "m", "http:///v1", custom, Kind::insecureBaseURL},
        {"not a URL", P::lmstudio, "m", "local server", {}, Kind::insecureBaseURL},
        {"resource name", P::azure, "m", "my-company2", azure, std::nullopt},
        {"resource with a dot", P::azure, "m", "evil.example.com#", azure, Kind::invalidResourceName},
        {"resource with a slash", P::azure, "m", "evil.com/x", azure, Kind::invalidResourceName},
        {"resource as a URL", P::azure, "m", "https://mine.openai.azure.com", azure, Kind::invalidResourceName},
        {"resource with an outer hyphen", P::azure, "m", "-mine", azure, Kind::invalidResourceName},
        {"resource too long", P::azure, "m", QString(64, QLatin1Char('a')), azure, Kind::invalidResourceName},
        {"resource of 63", P::azure, "m", QString(63, QLatin1Char('a')), azure, std::nullopt},
        {"resource with a final line feed", P::azure, "m", "abc\n", azure, Kind::invalidResourceName},
    };
    for (const Case& c : cases) {
        // The model goes straight to makeModel and is left out of the preferences, so an empty
        // model is reported as missing. An empty base URL means the default, which is why Ollama
        // still succeeds with one.
        AIService service(chosen(c.provider, {}, {{c.provider, c.baseURL}}), withKeys(c.keys));
        const auto error = makeError(service, c.provider, c.model);
        // Both sides are optionals, so an unexpected error and an expected error that never came
        // both fail here.
        EXPECT_EQ(error ? std::optional(error->kind()) : std::nullopt, c.error) << c.name;
        if (error) {
            EXPECT_EQ(error->provider(), c.provider) << c.name;
        }
    }
}

TEST(AIService, SetUpErrorsNameTheProvider)
{
    // The texts contain an arrow outside ASCII, so they must be read as UTF-8 on both sides of the
    // comparison.
    const std::vector<std::pair<AIServiceError, const char*>> texts{
        {{Kind::missingAPIKey, P::openai}, "OpenAI needs an API key. Add one in Settings → AI."},
        {{Kind::missingBaseURL, P::azure}, "Azure OpenAI needs a base URL. Add one in Settings → AI."},
        {{Kind::missingBaseURL, P::custom}, "Custom (OpenAI-compatible) needs a base URL. Add one in Settings → AI."},
        {{Kind::missingModel, P::baseten}, "No model chosen for Baseten. Pick one in Settings → AI."},
        {{Kind::noProviderSelected, std::nullopt}, "No AI provider selected. Open Settings → AI to pick one."},
        {{Kind::insecureBaseURL, P::custom},
         "Custom (OpenAI-compatible) needs a base URL that starts with https://, or http:// for a server on this computer. Fix it in Settings → AI."},
        {{Kind::invalidResourceName, P::azure},
         "Azure OpenAI needs a resource name of letters, digits and inner hyphens, at most 63 characters. Fix it in Settings → AI."},
    };
    for (const auto& [error, text] : texts) {
        EXPECT_EQ(error.description(), QString::fromUtf8(text));
        // The inherited what() must carry the same sentence, encoded as UTF-8, for code that
        // catches only the standard exception type.
        EXPECT_EQ(QString::fromUtf8(error.what()), QString::fromUtf8(text));
    }
}

TEST(AIService, MakeModelBuildsEachProvidersAdapter)
{
    TempHome home;
    Keys keys;
    std::map<P, QString> baseURLs;
    // Every provider gets its own key and a base URL, including those that must not use them. A
    // key sent to the wrong provider, or an override where the address is fixed, then shows up in
    // the table.
    for (P provider : AIProviders::all()) {
        keys[AIProviders::keyAccount(provider)] = QStringLiteral("key-") + rawValue(provider);
        baseURLs[provider] = QStringLiteral("https://ignored.example.com/v1");
    }
    // These changes must follow the loop, which would overwrite them. Azure takes a resource name
    // instead of a URL, and Ollama loses its entry so that its default address is tested.
    baseURLs[P::azure] = QStringLiteral("mycompany");
    baseURLs.erase(P::ollama);
    baseURLs[P::custom] = QStringLiteral("http://127.0.0.1:8080/v1");
    AIService service(chosen(P::openai, {}, baseURLs), withKeys(keys));

    struct Row {
        P provider;
        LLM::WireKind wire;
        const char* url;
        QByteArray header;
        // False means that the adapter must carry no key even though one is stored for the
        // provider.
        bool keyed;
    };
    using W = LLM::WireKind;
    // Of the providers that were given the placeholder address, only LM Studio may use it; the
    // others keep their fixed one. Azure builds its host from the resource name, so mycompany
    // becomes mycompany.openai.azure.com.
    const std::vector<Row> rows{
        {P::openai, W::openAIChat, "https://api.openai.com/v1", "Authorization", true},
        {P::anthropic, W::anthropicMessages, "https://api.anthropic.com/v1", "x-api-key", true},
        {P::google, W::gemini, "https://generativelanguage.googleapis.com/v1beta", "x-goog-api-key", true},
        {P::xai, W::openAIChat, "https://api.x.ai/v1", "Authorization", true},
        {P::groq, W::openAIChat, "https://api.groq.com/openai/v1", "Authorization", true},
        {P::mistral, W::openAIChat, "https://api.mistral.ai/v1", "Authorization", true},
        {P::deepseek, W::openAIChat, "https://api.deepseek.com/v1", "Authorization", true},
        {P::perplexity, W::openAIChat, "https://api.perplexity.ai", "Authorization", true},
        {P::cohere, W::cohereChat, "https://api.cohere.com/v2", "Authorization", true},
        {P::together, W::openAIChat, "https://api.together.xyz/v1", "Authorization", true},
        {P::fireworks, W::openAIChat, "https://api.fireworks.ai/inference/v1", "Authorization", true},
        {P::cerebras, W::openAIChat, "https://api.cerebras.ai/v1", "Authorization", true},
        {P::baseten, W::openAIChat, "https://inference.baseten.co/v1", "Authorization", true},
        {P::deepinfra, W::openAIChat, "https://api.deepinfra.com/v1/openai", "Authorization", true},
        {P::azure, W::openAIChat, "https://mycompany.openai.azure.com/openai/v1", "api-key", true},
        {P::vercel, W::openAIChat, "https://ai-gateway.vercel.sh/v1", "Authorization", true},
        {P::openrouter, W::openAIChat, "https://openrouter.ai/api/v1", "Authorization", true},
        {P::ollama, W::openAIChat, "http://127.0.0.1:11434/v1", "Authorization", false},
        {P::lmstudio, W::openAIChat, "https://ignored.example.com/v1", "Authorization", false},
        {P::custom, W::openAIChat, "http://127.0.0.1:8080/v1", "Authorization", true},
    };
    // A provider added to the list without a row here fails at this point instead of going
    // untested.
    ASSERT_EQ(rows.size(), AIProviders::all().size());
    for (const Row& row : rows) {
        SCOPED_TRACE(rawValue(row.provider).toStdString());
        const LLM::Model model = service.makeModel(row.provider, QStringLiteral("m-1"));
        EXPECT_EQ(model.id, QStringLiteral("m-1"));
        EXPECT_EQ(model.adapter.name, rawValue(row.provider));
        EXPECT_EQ(model.adapter.wire, row.wire);
        EXPECT_EQ(model.adapter.baseURL.toString(), QLatin1String(row.url));
        EXPECT_EQ(model.adapter.keyHeader, row.header);
        // The header name is set even for Ollama and LM Studio, so the empty key is what shows
        // that no stored key is passed on.
        EXPECT_EQ(model.adapter.apiKey, row.keyed ? QStringLiteral("key-") + rawValue(row.provider) : QString());
    }
}

// ---- Streaming against the loopback server ----

namespace {

// Builds one server-sent event that holds a complete tool call. The arguments are JSON text inside
// a JSON string, hence the double escaping. The finish reason tells the service to run the tool
// and send another request, so a further reply must be queued behind this one. The blank line at
// the end closes the event.
QByteArray toolCallStep(const QByteArray& id)
{
    return "data: {\"choices\":[{\"delta\":{\"tool_calls\":[{\"index\":0,\"id\":\"" + id
        + "\",\"function\":{\"name\":\"folderSize\",\"arguments\":\"{\\\"path\\\":\\\"~\\\"}\"}}]},\"finish_reason\":\"tool_calls\"}]}\n\n";
}

// Gives one list element for each piece, so the server can send them apart, and a last element
// with the stop reason and the end marker. With no pieces only that last element is left, which
// makes an answer without text. Pieces go into the JSON unescaped, so they must not contain quotes
// or backslashes.
QList<QByteArray> textStep(const QStringList& pieces)
{
    QList<QByteArray> stream;
    for (const QString& piece : pieces)
        stream << "data: {\"choices\":[{\"delta\":{\"content\":\"" + piece.toUtf8() + "\"}}]}\n\n";
    stream << "data: {\"choices\":[{\"delta\":{},\"finish_reason\":\"stop\"}]}\n\ndata: [DONE]\n\n";
    return stream;
}

// The single tool ignores its input and gives a fixed result, so the expected events don't depend
// on the disk.
LLM::ToolSet tools()
{
    return {{QStringLiteral("folderSize"),
             LLM::Tool{QStringLiteral("Size of a folder"), QJsonObject{{"type", "object"}},
                       [](const QJsonValue&) -> LLM::ToolOutput { return QJsonValue(QJsonObject{{"bytes", 42}}); }}}};
}

// Collects what one stream reports. The ends are counted instead of flagged, so that a second end
// would be noticed.
struct Turn {
    QList<AIStreamEvent> events;
    int ends = 0;
    std::optional<LLM::Error> error;

    // The handlers hold a pointer to this object, so it must stay in place and outlive the stream.
    // The tests declare it before the stream for that reason.
    AIStream::Handlers handlers()
    {
        return {[this](const AIStreamEvent& event) { events.append(event); },
                [this](const std::optional<LLM::Error>& e) {
                    ++ends;
                    error = e;
                }};
    }
};

// Points the custom provider at the local server. Its address is plain http, which the base URL
// check accepts for loopback hosts.
AIPreferences customAt(const ScriptedHttpServer& server)
{
    return chosen(P::custom, {{P::custom, "local-1"}}, {{P::custom, server.url(QStringLiteral("/v1")).toString()}});
}

}  // namespace

// Set-up problems are thrown by the call itself, before a stream exists, so callers must catch
// them there and not wait for the end handler.
TEST(AIService, StreamThrowsSetUpErrorsAtTheCall)
{
    TempHome home;
    Turn turn;
    AIService none(AIPreferences::empty(), withKeys({}));
    try {
        none.stream(QStringLiteral("s"), {}, {}, turn.handlers());
        FAIL() << "no provider";
    } catch (const AIServiceError& error) {
        EXPECT_EQ(error.kind(), Kind::noProviderSelected);
    }
    // A provider is chosen this time, so the absent key is what makes the call throw.
    AIService keyless(chosen(P::anthropic), withKeys({}));
    EXPECT_THROW(keyless.stream(QStringLiteral("s"), {}, {}, turn.handlers()), AIServiceError);
}

TEST(AIService, AToolConversationStreamsItsEventsInOrder)
{
    TempHome home;
    ScriptedHttpServer server;
    // One reply is used for each request: two rounds that ask for the tool, then the text. The
    // service has to send each tool result back by itself to reach the third reply.
    server.enqueue(Response::events({toolCallStep("c1")}));
    server.enqueue(Response::events({toolCallStep("c2")}));
    server.enqueue(Response::events(textStep({QStringLiteral("Your home "), QStringLiteral("holds 42 bytes.")})));
    AIService service(customAt(server), withKeys({{"apiKey.custom", kKey}}));
    Turn turn;
    const QList<AIChatMessage> messages{{QUuid::createUuid(), AIChatMessage::Role::user, QStringLiteral("How big is my home?")},
                                        {QUuid::createUuid(), AIChatMessage::Role::assistant, QStringLiteral("Let me check.")},
                                        {QUuid::createUuid(), AIChatMessage::Role::user, QStringLiteral("Go on.")}};
    // The returned stream has to be kept, because letting it go would end the reports.
    auto stream = service.stream(QStringLiteral("You help with storage."), messages, tools(), turn.handlers());
    ASSERT_TRUE(QTest::qWaitFor([&] { return turn.ends > 0; }, 10000));
    EXPECT_FALSE(turn.error);

    const QJsonObject bytes{{"bytes", 42}};
    const QJsonObject args{{"path", "~"}};
    // Each round gives a call followed by its result, then come the two text pieces as separate
    // events. Finished appears once, after the last round, and not after each tool round.
    const QList<AIStreamEvent> expected{
        {AIStreamEvent::ToolCall{QStringLiteral("folderSize"), args}},
        {AIStreamEvent::ToolResult{QStringLiteral("folderSize"), bytes}},
        {AIStreamEvent::ToolCall{QStringLiteral("folderSize"), args}},
        {AIStreamEvent::ToolResult{QStringLiteral("folderSize"), bytes}},
        {AIStreamEvent::TextDelta{QStringLiteral("Your home ")}},
        {AIStreamEvent::TextDelta{QStringLiteral("holds 42 bytes.")}},
        {AIStreamEvent::Finished{}},
    };
    EXPECT_EQ(turn.events, expected);
    EXPECT_EQ(turn.ends, 1);

    // The first request: the system text, the plain messages without their ids, the tools.
    ASSERT_EQ(server.requests().size(), 3);
    const QJsonObject first = server.requests()[0].json();
    EXPECT_EQ(first["model"], QLatin1String("local-1"));
    const QJsonArray sent = first["messages"].toArray();
    // Three chat messages plus the system text make four, with the system text first.
    ASSERT_EQ(sent.size(), 4);
    EXPECT_EQ(sent[0].toObject(), (QJsonObject{{"role", "system"}, {"content", "You help with storage."}}));
    EXPECT_EQ(sent[2].toObject(), (QJsonObject{{"role", "assistant"}, {"content", "Let me check."}}));
    EXPECT_EQ(first["tools"][0]["function"]["name"], QLatin1String("folderSize"));
    EXPECT_EQ(server.requests()[0].header("authorization"), "Bearer " + kKey.toUtf8());
}

TEST(AIService, ANewTurnSilencesTheOneBefore)
{
    TempHome home;
    ScriptedHttpServer server;
    // The delay spreads the old answer out, so the new turn can start after its first piece while
    // the others are still to come.
    server.enqueue(Response::events(textStep({QStringLiteral("old "), QStringLiteral("late "), QStringLiteral("text")}), 150));
    server.enqueue(Response::events(textStep({QStringLiteral("new")})));
    AIService service(customAt(server), withKeys({{"apiKey.custom", kKey}}));
    Turn oldTurn;
    Turn newTurn;
    // The old stream stays held in this variable, so its silence must come from the new turn and
    // not from its own destruction.
    auto first = service.stream({}, {}, {}, oldTurn.handlers());
    // Waiting for the first event makes sure that the old turn is really running when it is
    // replaced.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !oldTurn.events.isEmpty(); }, 10000));
    auto second = service.stream({}, {}, {}, newTurn.handlers());
    // A later turn has a higher generation number.
    EXPECT_GT(second->generation(), first->generation());
    ASSERT_TRUE(QTest::qWaitFor([&] { return newTurn.ends > 0; }, 10000));
    QTest::qWait(500);  // the old answer would have ended by now
    // Only the first piece was reported before the new turn began. A replaced turn gets neither an
    // end nor an error, so callers can't count on the end handler to clean up after it.
    EXPECT_EQ(oldTurn.events.size(), 1);
    EXPECT_EQ(oldTurn.ends, 0);
    // The two events are the text and Finished; the closing chunk holds no text and adds nothing.
    EXPECT_EQ(newTurn.events.size(), 2);
    EXPECT_FALSE(newTurn.error);

    // Cancelling, or letting the turn go, ends its reports just the same.
    server.enqueue(Response::events(textStep({QStringLiteral("a"), QStringLiteral("b")}), 100));
    Turn cancelled;
    auto third = service.stream({}, {}, {}, cancelled.handlers());
    // The cancel comes before the event loop runs again, so not even the first piece may be
    // reported.
    third->cancel();
    QTest::qWait(400);
    EXPECT_TRUE(cancelled.events.isEmpty());
    EXPECT_EQ(cancelled.ends, 0);
}

TEST(AIService, TheConnectionTestPassesAtTheFirstWordAndReportsFailures)
{
    TempHome home;
    const Keys keys{{"apiKey.custom", kKey}};
    // Success is an empty optional, the same as an absent error text. A test that gives no value
    // at all is therefore turned into a text of its own, so that it can't pass for a success.
    auto result = [](Async<std::optional<QString>> test) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return test.isReady(); }, 10000));
        return test.value().value_or(QStringLiteral("never came"));
    };
    {
        // Success as soon as text comes, long before this slow answer ends.
        ScriptedHttpServer server;
        server.enqueue(Response::events(textStep({QStringLiteral("ok"), QStringLiteral(" then more")}), 300));
        AIService service(customAt(server), withKeys(keys));
        // This reply, with no text in it, is for the second connection test below, so it must be
        // queued after the slow one.
        server.enqueue(Response::events(textStep({})));
        // The model passed in is used instead of the saved local-1, so a choice can be tried
        // before it is stored.
        EXPECT_EQ(result(service.testConnection(P::custom, QStringLiteral("untested-model"))), std::nullopt);
        ASSERT_EQ(server.requests().size(), 1);
        const QJsonObject body = server.requests()[0].json();
        EXPECT_EQ(body["model"], QLatin1String("untested-model"));
        // The test request holds one short user message, with no system text and no tools.
        EXPECT_EQ(body["messages"].toArray(), (QJsonArray{QJsonObject{{"role", "user"}, {"content", "Say ok."}}}));
        EXPECT_FALSE(body.contains("tools"));
        // An answer without any text passes too.
        EXPECT_EQ(result(service.testConnection(P::custom, QStringLiteral("m"))), std::nullopt);
    }
    {
        ScriptedHttpServer server;
        // The server repeats the key in its error message, and the text shown to the user must not
        // contain it.
        server.enqueue(Response::json(401, "{\"error\":{\"message\":\"Invalid key " + kKey.toUtf8() + "\"}}"));
        AIService service(customAt(server), withKeys(keys));
        EXPECT_EQ(result(service.testConnection(P::custom, QStringLiteral("m"))), QStringLiteral("Invalid key [key removed]"));
    }
    {
        // An address loses its query and fragment before the key is replaced, so nothing of them stays.
        ScriptedHttpServer server;
        server.enqueue(Response::json(403, "{\"error\":{\"message\":\"Denied at https://h/v1?api-key=" + kKey.toUtf8()
                                               + "&x=1 and http://h/#k=" + kKey.toUtf8() + " x for " + kKey.toUtf8() + "\"}}"));
        AIService service(customAt(server), withKeys(keys));
        EXPECT_EQ(result(service.testConnection(P::custom, QStringLiteral("m"))),
                  QStringLiteral("Denied at https://h/v1 and http://h/ x for [key removed]"));
    }
    // No provider is selected here, yet the test works for the one passed in. Unlike stream, it
    // delivers set-up problems as its result instead of throwing them.
    AIService service(AIPreferences::empty(), withKeys({}));
    EXPECT_EQ(result(service.testConnection(P::baseten, {})), QStringLiteral("No model chosen for Baseten. Pick one in Settings → AI."));
    EXPECT_EQ(result(service.testConnection(P::cohere, QStringLiteral("command-r"))),
              QStringLiteral("Cohere needs an API key. Add one in Settings → AI."));
}
