/*
 * Drives the model behind the AI settings pane and checks what it stores, shows and sends: keys,
 * endpoint and model drafts, the outcome of a connection test and the cleaned failure texts. The
 * fixture makes an AppState and a settings page over it, and `ai` is that page's AI part. Queued
 * work takes effect only when a test runs it, through runPage() or services.runPending(), so the
 * states in between can be checked too. Tests that talk to the scripted server use settles() to
 * mix that work with real network events.
 */
#include "Pages/Settings/SettingsFixture.h"
#include "Pages/Settings/SettingsTexts.h"
#include "Services/AI/AIService.h"
#include "Services/KeychainStore.h"
#include "Support/ScriptedHttpServer.h"

#include <QAbstractItemModelTester>
#include <QTest>

using P = AIProviderID;
using Response = ScriptedHttpServer::Response;

namespace {

// Entry names in KeychainStore. Tests look there directly, as the model never hands a stored key
// back.
const QString kOpenAI = QStringLiteral("apiKey.openai");
const QString kCustom = QStringLiteral("apiKey.custom");

// One streamed answer of an OpenAI-compatible server.
QList<QByteArray> answer(const QByteArray& text)
{
    // The first event carries the text, the second ends the answer. `text` goes into the JSON
    // unescaped, so it must not hold quotes or backslashes.
    return {"data: {\"choices\":[{\"delta\":{\"content\":\"" + text + "\"}}]}\n\n",
            "data: {\"choices\":[{\"delta\":{},\"finish_reason\":\"stop\"}]}\n\ndata: [DONE]\n\n"};
}

class AISettings : public SettingsFixture {
protected:
    AISettings()
    {
        store = makeStore();
        page = makePage(*store);
        ai = page->ai();
        ai->loadDrafts();  // the tab is shown
    }

    AIService& service() const { return *store->aiService(); }
    // Selects by row, through the pane's own list, whereas modifyPrefs() changes the provider
    // behind the pane's back.
    void choose(P provider) { ai->chooseProvider(ai->providers()->indexOf(rawValue(provider))); }
    // The short note beside a provider's name, such as \"· key set\"; empty when there is nothing
    // to say.
    QString mark(P provider) const
    {
        return ai->providers()->data(ai->providers()->index(ai->providers()->indexOf(rawValue(provider))), ChoiceListModel::DetailRole).toString();
    }
    // The custom provider at a loopback server, with a key and a model.
    void useServer(const ScriptedHttpServer& server)
    {
        // Key and preferences go straight to the services and not through the drafts. The key's
        // exact value matters later: a failure text that quotes it must come out without it.
        KeychainStore::set(QStringLiteral("sk-loop-123"), kCustom);
        service().modifyPrefs([&](AIPreferences& prefs) {
            prefs.providerID = P::custom;
            prefs.baseURLs[P::custom] = server.url(QStringLiteral("/v1")).toString();
            prefs.models[P::custom] = QStringLiteral("local-1");
        });
    }
    // Runs the page's and the service's queued work while the network answers.
    bool settles(const std::function<bool()>& done, int timeoutMs = 10000)
    {
        // qWaitFor keeps the real event loop turning for the sockets and calls the lambda again
        // and again. The services run before the page, so that an answer they pass on can reach
        // the page in the same round. Gives false when `done` does not hold in time.
        return QTest::qWaitFor([&] {
            services.runPending();
            runPage();
            return done();
        }, timeoutMs);
    }
    bool testEnds() { return settles([&] { return !ai->testing(); }); }

    // `page` is declared after `store` and so is destroyed before the store it was made over. `ai`
    // is borrowed from `page` and must not be used once that is gone.
    std::unique_ptr<AppState> store;
    std::unique_ptr<SettingsPageModel> page;
    AISettingsModel* ai = nullptr;
};

}  // namespace

TEST_F(AISettings, AKeyIsStoredReplacedAndRemovedAndNeverReadBack)
{
    // In fatal mode a broken item model rule stops the run at once, for instance when the marks
    // change as a key is saved or removed.
    QAbstractItemModelTester tester(ai->providers(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_FALSE(ai->keySaved());
    EXPECT_EQ(ai->keyPlaceholder(), QStringLiteral("sk-…"));

    // No provider chosen: the key is OpenAI's, trimmed, and the draft is cleared.
    ai->setDraftKey(QStringLiteral("  sk-one \n"));
    ai->saveKey();
    runPage();
    EXPECT_EQ(KeychainStore::get(kOpenAI), QStringLiteral("sk-one"));
    EXPECT_EQ(ai->draftKey(), QString());
    EXPECT_TRUE(ai->keySaved());
    EXPECT_EQ(ai->keyPlaceholder(), QStringLiteral("Key saved — type to replace"));
    EXPECT_EQ(mark(P::openai), QStringLiteral("· key set"));
    ai->loadDrafts();
    EXPECT_EQ(ai->draftKey(), QString()) << "the stored key stays in the key store";

    // A draft takes precedence over the saved key in the placeholder, although the first key is
    // still stored until saveKey() has run.
    ai->setDraftKey(QStringLiteral("sk-two"));
    EXPECT_EQ(ai->keyPlaceholder(), QStringLiteral("sk-…")) << "typing replaces the saved state";
    ai->setShowKey(true);
    ai->saveKey();
    runPage();
    EXPECT_EQ(KeychainStore::get(kOpenAI), QStringLiteral("sk-two"));
    EXPECT_EQ(ai->draftKey(), QString());

    // Blanks store nothing.
    ai->setDraftKey(QStringLiteral(" \t "));
    // Trimmed, this draft is empty, so saving leaves both the stored key and the typed text as
    // they are. Clearing a key takes removeKey().
    ai->saveKey();
    EXPECT_EQ(KeychainStore::get(kOpenAI), QStringLiteral("sk-two"));
    EXPECT_EQ(ai->draftKey(), QStringLiteral(" \t "));

    ai->removeKey();
    runPage();
    EXPECT_EQ(KeychainStore::get(kOpenAI), std::nullopt);
    EXPECT_FALSE(ai->keySaved());
    EXPECT_EQ(ai->draftKey(), QString());
    EXPECT_EQ(mark(P::openai), QString());
    EXPECT_EQ(mark(P::ollama), QStringLiteral("· local"));
}

// The keyring is written on a worker, and the pane says so while it waits; a key the keyring
// refused is said under the field, for this provider, until the drafts are loaded again.
TEST_F(AISettings, AKeyTheKeyringRefusedIsSaidInThePane)
{
    // Reading works and finds an empty keyring; only writes fail. That separates a refused key
    // from a keyring that cannot be read.
    class RefusingKeychain final : public KeychainBackend {
    public:
        std::optional<QHash<QString, QString>> readAll() override { return QHash<QString, QString>{}; }
        bool write(const QString&, const QString&) override { return false; }
        bool remove(const QString&) override { return true; }
        QString lastFailure() const override { return QStringLiteral("the collection is locked"); }
    };
    KeychainStore::setBackend(std::make_shared<RefusingKeychain>());
    ai->loadDrafts();
    runPage();  // the keyring's first read
    EXPECT_EQ(ai->keyStatus(), QString());
    ai->setDraftKey(QStringLiteral("sk-refused"));
    ai->saveKey();
    // Checked before runPage(), while the write is still queued; afterwards the saving state would
    // be over.
    EXPECT_TRUE(ai->keySaving());
    EXPECT_EQ(ai->keyStatus(), QStringLiteral("Saving the key in the keyring…"));
    runPage();
    EXPECT_FALSE(ai->keySaving());
    // The pane shows its own sentence and not the wording from lastFailure().
    EXPECT_EQ(ai->keyStatus(), QStringLiteral("The key couldn't be stored in the keyring. It works until you quit Brimlet."));
    EXPECT_TRUE(ai->keySaved()) << "kept for this run";
    EXPECT_FALSE(KeychainStore::keysPersist());
    ai->loadDrafts();
    EXPECT_EQ(ai->keyStatus(), QString());
}

TEST_F(AISettings, TheRowsAndDraftsFollowTheChosenProvider)
{
    struct Case {
        std::optional<P> provider;
        bool baseURL, key, suggestions;
        QString draftBaseURL, modelPlaceholder;
    };
    // With no provider chosen the pane falls back to OpenAI's model. Of the providers that show a
    // base URL, Ollama and LM Studio come with a local default, while Azure and the custom one
    // start empty.
    const std::vector<Case> cases{
        {std::nullopt, false, true, true, {}, QStringLiteral("gpt-4o")},
        {P::anthropic, false, true, true, {}, QStringLiteral("claude-sonnet-4-6")},
        {P::baseten, false, true, false, {}, QStringLiteral("model-id")},
        {P::azure, true, true, false, {}, QStringLiteral("model-id")},
        {P::ollama, true, false, true, QStringLiteral("http://127.0.0.1:11434/v1"), QStringLiteral("llama3.2")},
        {P::lmstudio, true, false, false, QStringLiteral("http://127.0.0.1:1234/v1"), QStringLiteral("local-model")},
        {P::custom, true, true, false, {}, QStringLiteral("model-id")},
    };
    for (const Case& c : cases) {
        // There is no loadDrafts() call here: the drafts have to follow a provider that was
        // changed in the preferences.
        service().modifyPrefs([&](AIPreferences& prefs) { prefs.providerID = c.provider; });
        const QString name = c.provider ? rawValue(*c.provider) : QStringLiteral("none");
        EXPECT_EQ(ai->showsBaseURL(), c.baseURL) << qPrintable(name);
        EXPECT_EQ(ai->showsKey(), c.key) << qPrintable(name);
        EXPECT_EQ(ai->hasSuggestions(), c.suggestions) << qPrintable(name);
        EXPECT_EQ(ai->suggestions()->rowCount() > 0, c.suggestions) << qPrintable(name);
        EXPECT_EQ(ai->draftBaseURL(), c.draftBaseURL) << qPrintable(name);
        EXPECT_EQ(ai->modelPlaceholder(), c.modelPlaceholder) << qPrintable(name);
    }
    // The loop leaves the custom provider selected, being the last case, and the texts below
    // depend on that.
    EXPECT_EQ(ai->baseURLPlaceholder(), QStringLiteral("https://…"));
    EXPECT_EQ(ai->providerName(), QStringLiteral("Custom (OpenAI-compatible)"));
    EXPECT_EQ(ai->headerSubtitle(), QStringLiteral("On · using Custom (OpenAI-compatible)"));
    ai->setEnabled(false);
    EXPECT_FALSE(service().prefs().enabled);
    EXPECT_EQ(ai->headerSubtitle(), QStringLiteral("Off"));
}

TEST_F(AISettings, OnlyANewSelectedProviderReloadsTheDrafts)
{
    // No provider is stored yet, so the pane is already working on OpenAI. Choosing it below
    // writes the preference but changes nothing the drafts depend on, and the unsaved input stays.
    ai->setDraftModel(QStringLiteral("typed"));
    ai->setDraftKey(QStringLiteral("sk-unsaved"));
    ai->setShowKey(true);
    choose(P::openai);  // the provider already worked on
    EXPECT_EQ(service().prefs().providerID, P::openai);
    EXPECT_EQ(ai->draftModel(), QStringLiteral("typed"));
    EXPECT_EQ(ai->draftKey(), QStringLiteral("sk-unsaved"));

    // Groq differs from the provider in use, so the model draft becomes Groq's default, and the
    // key draft and the show-key switch are reset.
    choose(P::groq);
    EXPECT_EQ(ai->draftModel(), QStringLiteral("llama-3.3-70b-versatile"));
    EXPECT_EQ(ai->draftKey(), QString());
    EXPECT_FALSE(ai->showKey());
    EXPECT_EQ(KeychainStore::get(kOpenAI), std::nullopt) << "an unsaved draft is dropped";
}

TEST_F(AISettings, EndpointsAndModelsAreStoredAsTyped)
{
    choose(P::ollama);
    // The blanks around the address are kept, unlike those around a key, which saveKey() trims.
    ai->setDraftBaseURL(QStringLiteral(" http://example.org/v1 "));
    ai->saveBaseURL();
    EXPECT_EQ(service().prefs().baseURLs.at(P::ollama), QStringLiteral(" http://example.org/v1 "));
    ai->setDraftBaseURL({});
    ai->saveBaseURL();
    ai->loadDrafts();
    EXPECT_EQ(ai->draftBaseURL(), QStringLiteral("http://127.0.0.1:11434/v1")) << "an empty entry means the default";

    // A suggestion fills the draft and is stored in one step, with no saveModel() call.
    ai->chooseSuggestion(QStringLiteral("qwen2.5"));
    EXPECT_EQ(ai->draftModel(), QStringLiteral("qwen2.5"));
    EXPECT_EQ(service().modelID(P::ollama), QStringLiteral("qwen2.5"));
    // An empty model is stored as no choice, so modelID() falls back to the provider's default.
    ai->setDraftModel({});
    ai->saveModel();
    EXPECT_EQ(service().modelID(P::ollama), QStringLiteral("llama3.2"));
}

TEST_F(AISettings, TheTestReportsTheOutcomeWithoutQueriesOrKeys)
{
    ScriptedHttpServer server;
    useServer(server);
    // Set after useServer() has stored local-1, so the request shows whether the test uses the
    // draft or the stored model.
    ai->setDraftModel(QStringLiteral("unsaved-model"));
    server.enqueue(Response::events(answer("ok")));
    ai->runTest();
    EXPECT_TRUE(ai->testing());
    ASSERT_TRUE(testEnds());
    EXPECT_EQ(ai->testResult(), (AISettingsModel::TestResult{true, {}}));
    EXPECT_EQ(ai->testSubtitle(), QStringLiteral("Connected. You're good to go."));
    EXPECT_EQ(server.requests().at(0).json().value(QStringLiteral("model")).toString(), QStringLiteral("unsaved-model"));
    EXPECT_EQ(service().modelID(P::custom), QStringLiteral("local-1")) << "the test saves nothing";

    // The server's message holds the stored key, an address with a query and a token value. Each
    // is treated in its own way: the key is replaced by a note, the address loses everything from
    // the question mark on, and the token keeps its name but not its value.
    server.enqueue(Response::json(401, R"json({"error":{"message":"Bad key sk-loop-123 for https://gw.example/v1?api_key=AIzaXYZ&region=eu (token=abc)"}})json"));
    ai->runTest();
    ASSERT_TRUE(testEnds());
    ASSERT_TRUE(ai->testResult());
    EXPECT_EQ(ai->testOutcome(), QStringLiteral("fail"));
    EXPECT_EQ(ai->testSubtitle(), QStringLiteral("Bad key [key removed] for https://gw.example/v1 (token=[removed])"));

    // The set-up problems come from the model service, unchecked here.
    service().modifyPrefs([](AIPreferences& prefs) { prefs.baseURLs[P::custom] = QStringLiteral("http://example.org/v1"); });
    ai->runTest();
    ASSERT_TRUE(testEnds());
    EXPECT_EQ(ai->testSubtitle(), QStringLiteral("Custom (OpenAI-compatible) needs a base URL that starts with https://, or http:// for a "
                                                 "server on this computer. Fix it in Settings → AI."));
    // Only the first two tests reached the server. The third was turned down before a request went
    // out, since plain http is accepted just for this computer.
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(AISettings, AnOutcomeThatNoLongerBelongsToThePaneIsDropped)
{
    ScriptedHttpServer server;
    useServer(server);
    ai->loadDrafts();
    // Each entry makes a running test's outcome stale in a different way. The loop expects the
    // same of all four: testing stops at once and no result appears, then or later.
    const std::vector<std::pair<const char*, std::function<void()>>> interruptions{
        {"another provider", [&] { choose(P::anthropic); }},
        {"a key saved", [&] {
             ai->setDraftKey(QStringLiteral("sk-new"));
             ai->saveKey();
         }},
        {"the key removed", [&] { ai->removeKey(); }},
        {"the drafts loaded", [&] { ai->loadDrafts(); }},
    };
    for (const auto& [name, interrupt] : interruptions) {
        // Earlier rounds may have changed the provider or removed the key, so both are put back
        // before the next test starts.
        choose(P::custom);
        KeychainStore::set(QStringLiteral("sk-loop-123"), kCustom);
        const qsizetype asked = server.requests().size();
        server.enqueue(Response::events(answer("late"), 300));
        ai->runTest();
        // Waiting for the request makes sure that the test is under way when it is interrupted.
        // The count is relative to `asked` because the server keeps the requests of earlier
        // rounds.
        ASSERT_TRUE(server.waitForRequests(int(asked) + 1)) << name;
        interrupt();
        EXPECT_FALSE(ai->testing()) << name << ": Test can be pressed again";
        EXPECT_FALSE(ai->testResult()) << name;
        QTest::qWait(1000);  // the answer has come by now
        // Gives a late answer its chance to reach the page; without these two calls it could sit
        // in a queue and the check below would prove nothing.
        services.runPending();
        runPage();
        EXPECT_FALSE(ai->testResult()) << name;
    }
}

TEST_F(AISettings, ATestGivesUpAfterSixtySeconds)
{
    ScriptedHttpServer server;
    useServer(server);
    ai->loadDrafts();
    // The answer is held back far beyond the limit, so only the limit can end this test.
    server.enqueue(Response::events(answer("much later"), 3'600'000));
    ai->runTest();
    ASSERT_TRUE(server.waitForRequests(1));
    // Two steps pin the limit down: still running at 59 seconds, over at exactly 60.
    advance(std::chrono::seconds(59));
    EXPECT_TRUE(ai->testing());
    advance(std::chrono::seconds(1));
    EXPECT_FALSE(ai->testing());
    EXPECT_EQ(ai->testSubtitle(), QStringLiteral("Custom (OpenAI-compatible) did not answer within 60 seconds."));

    // The next test has a limit of its own, and the text is in the UI language.
    L10n::setLanguage(QStringLiteral("de"));
    choose(P::ollama);
    service().modifyPrefs([&](AIPreferences& prefs) { prefs.baseURLs[P::ollama] = server.url(QStringLiteral("/v1")).toString(); });
    server.enqueue(Response::events(answer("much later"), 3'600'000));
    ai->runTest();
    // Counts both tests' requests. Time is moved on only once the second has arrived, and it takes
    // a full 60 seconds again.
    ASSERT_TRUE(server.waitForRequests(2));
    advance(std::chrono::seconds(60));
    EXPECT_EQ(ai->testSubtitle(), QStringLiteral("Ollama (local) hat nicht innerhalb von 60 Sekunden geantwortet."));
}

TEST(SettingsTexts, AFailureTextLosesQueriesAndSecretValues)
{
    // An address loses its query or fragment while the words after it stay. Secret values are
    // found by name, in upper or lower case, and end at a blank or an ampersand, so x=1 survives.
    // Ordinary sentences and harmless pairs such as page=2 pass through unchanged.
    const std::vector<std::pair<QString, QString>> cases{
        {"Error transferring https://h.example/v1/chat?key=AIza123&alt=sse - server replied: Forbidden",
         "Error transferring https://h.example/v1/chat - server replied: Forbidden"},
        {"see http://127.0.0.1:8080/v1#frag.", "see http://127.0.0.1:8080/v1"},
        {"api_key=abc&x=1 access_token=def Signature=ghi", "api_key=[removed]&x=1 access_token=[removed] Signature=[removed]"},
        {"Model not found: gpt-9. Try gpt-4o.", "Model not found: gpt-9. Try gpt-4o."},
        {"region=eu page=2", "region=eu page=2"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(SettingsTexts::shownFailure(text), shown) << qPrintable(text);
}
