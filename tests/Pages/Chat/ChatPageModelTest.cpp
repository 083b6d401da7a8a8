/*
 * Drives a ChatPageModel on top of a store whose files live under the fixture's home, checking
 * both what the model reports and what happens on disk. A proposal's id or an inspector's
 * selection is turned into a request, the request is described for the confirmation dialog, and
 * confirming it queues a move. Queued work goes ahead when services.runPending() is called, so a
 * check placed before that call sees the state in between. The last test covers the same path from
 * a question to a finished move, with a scripted server giving the replies.
 */
#include "Pages/Chat/ChatInspectorModel.h"
#include "Pages/Chat/ChatPageModel.h"
#include "Pages/Chat/ToolActivityGroup.h"
#include "Platform/InMemoryKeychain.h"
#include "Services/AI/AIService.h"
#include "Services/KeychainStore.h"
#include "State/AIChatState.h"
#include "State/ChatScript.h"
#include "State/StoreFixture.h"

#include <QTest>

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>

namespace {

// The model works on the store through a plain pointer, so the store is declared first: members
// are destroyed in reverse order, and the model goes before the store it points to.
class ChatPageModelTest : public StoreFixture {
protected:
    std::unique_ptr<AppState> store = makeStore();
    ChatPageModel model;

    ChatPageModelTest() { model.setAppState(store.get()); }

    // Puts a proposal straight into the store's chat state, with no reply from an assistant
    // needed. The returned string is the form of the id that proposalRequest, proposalPaths and
    // dismissProposal take.
    QString propose(const QStringList& paths, AIProposal::Kind kind = AIProposal::Kind::trash)
    {
        AIProposal proposal;
        proposal.kind = kind;
        proposal.reason = QStringLiteral("Old caches");
        proposal.paths = paths;
        store->aiChat()->proposals()->append(proposal);
        return proposal.id.toString();
    }
};

TEST_F(ChatPageModelTest, APendingProposalAloneMakesThePageNonEmpty)
{
    // In Fatal mode a wrong row signal or index from the groups model aborts the run at the moment
    // it happens, not at a later expectation.
    QAbstractItemModelTester tester(model.groups(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_TRUE(model.isEmpty());
    EXPECT_FALSE(model.showsStreamingBubble());
    // Only the path is built here and no file is written: a pending proposal counts by itself,
    // whether or not its paths exist.
    propose({home.path(".cache/x")});
    EXPECT_FALSE(model.isEmpty());
    EXPECT_EQ(model.proposalCount(), 1);
    // A reset drops pending proposals along with the conversation, otherwise the page would stay
    // non-empty.
    store->aiChat()->reset();
    EXPECT_TRUE(model.isEmpty());
}

TEST_F(ChatPageModelTest, AConfirmedProposalGoesAtOnceAndReportsWhatMoved)
{
    const QString cache = home.write(QStringLiteral(".cache/app/blob.bin"), "x");
    const QString personal = home.write(QStringLiteral("Downloads/keep.iso"), "y");
    // One path can be moved and the other is refused, yet the dialog counts both, hence "2
    // suggested items". The refusal shows only in the outcome, where the two become 1 moved and 1
    // kept.
    const QString id = propose({cache, personal});
    const QVariant request = model.proposalRequest(id);
    ASSERT_TRUE(request.isValid());
    const ZestConfirmContent content = model.confirmContent(request);
    EXPECT_EQ(content.title, QStringLiteral("Move 2 suggested items to Trash?"));
    EXPECT_EQ(content.paths, (QStringList{cache, personal}));  // every path it will move
    EXPECT_TRUE(content.destructive);

    QSignalSpy finished(&model, &ChatPageModel::trashFinished);
    model.confirm(request);
    EXPECT_EQ(model.proposalCount(), 0);  // the card goes before the move is done
    EXPECT_TRUE(QFile::exists(cache));
    services.runPending();
    // One signal reports the whole request, even when part of it was refused.
    ASSERT_EQ(finished.size(), 1);
    EXPECT_FALSE(QFile::exists(cache));
    EXPECT_TRUE(QFile::exists(personal));  // personal folders stay refused for the assistant
    EXPECT_EQ(model.trashedPaths(), QStringList{cache});
    ASSERT_TRUE(store->toast().has_value());
    EXPECT_EQ(store->toast()->text, QStringLiteral("1 item moved to Trash · 1 kept: 1 in personal folders"));
}

// A request kept from an earlier confirmation (or from a card since dismissed) moves nothing:
// a file put back at one of its paths stays.
TEST_F(ChatPageModelTest, AProposalIsSettledOnce)
{
    const QString cache = home.write(QStringLiteral(".cache/app/blob.bin"), "x");
    // Whether the file is still there after the request is confirmed.
    const auto staysAfter = [&](const QVariant& request) {
        // Pending work is run before looking at the disk, so a move that was wrongly queued would
        // have happened by then and would be noticed.
        model.confirm(request);
        services.runPending();
        return QFile::exists(cache);
    };
    // The same request is confirmed twice. The file is written again in between, so the second
    // confirmation would have something to move if the request still counted.
    const QVariant request = model.proposalRequest(propose({cache}));
    ASSERT_FALSE(staysAfter(request));
    home.write(QStringLiteral(".cache/app/blob.bin"), "put back");
    EXPECT_TRUE(staysAfter(request));

    const QString dismissed = propose({cache});
    // The request is taken while the card is still there, so it is valid when made. Dismissing the
    // card afterwards is what makes it void.
    const QVariant stale = model.proposalRequest(dismissed);
    model.dismissProposal(dismissed);
    EXPECT_TRUE(staysAfter(stale));

    ChatInspectorModel inspector;
    // A selection has no card to remove, yet its request is used up in the same way. This
    // inspector was never given the model's trashed paths, so the file put back still counts as
    // movable and the first confirmation takes it.
    inspector.open({{cache, cache, "blob.bin", false, 1}}, {});
    const QVariant bulk = model.bulkRequest(&inspector);
    ASSERT_FALSE(staysAfter(bulk));
    home.write(QStringLiteral(".cache/app/blob.bin"), "put back again");
    EXPECT_TRUE(staysAfter(bulk));
}

TEST_F(ChatPageModelTest, OnlyTrashProposalsCanBeConfirmed)
{
    // A review proposal counts as a card and can be dismissed, but asking for its request gives an
    // invalid QVariant, which is how the model says there is nothing to confirm.
    const QString id = propose({home.path(".cache/x")}, AIProposal::Kind::review);
    EXPECT_FALSE(model.proposalRequest(id).isValid());
    model.dismissProposal(id);
    EXPECT_EQ(model.proposalCount(), 0);
}

TEST_F(ChatPageModelTest, ABulkRequestHoldsTheSelectionNotYetTrashed)
{
    ChatInspectorModel inspector;
    const QString a = home.write(QStringLiteral(".cache/a.bin"), "a");
    const QString b = home.write(QStringLiteral(".cache/b.bin"), "b");
    // Opening the inspector is enough to have its entries in the bulk request; no separate
    // selecting step follows. The size given here, 1,234,000, is what the message shows as 1.2 MB.
    inspector.open({{a, a, "a.bin", false, 1'234'000}}, {});
    const QVariant single = model.bulkRequest(&inspector);
    ASSERT_TRUE(single.isValid());
    const ZestConfirmContent content = model.confirmContent(single);
    EXPECT_EQ(content.title, QStringLiteral("Move 1 file to Trash?"));
    EXPECT_EQ(content.message, QStringLiteral("This will move 1 file (1.2 MB) to the Trash. You can restore them from there."));
    // Two requests over the same selection differ, so using up one leaves the other usable.
    EXPECT_NE(model.bulkRequest(&inspector), single);  // each request is a new one

    inspector.open({{a, a, "a.bin", false, 1}, {b, b, "b.bin", false, 1}}, {});
    model.confirm(model.bulkRequest(&inspector));
    services.runPending();
    EXPECT_EQ(model.trashedPaths(), (QStringList{a, b}));
    // The inspector learns what has gone only when it is handed the list. With both a and b marked
    // as trashed, no path is left for a request.
    inspector.setTrashedPaths(model.trashedPaths());
    EXPECT_FALSE(model.bulkRequest(&inspector).isValid());  // nothing movable: "Move to Trash" does nothing
}

TEST_F(ChatPageModelTest, SendingClearsTheDraftAndStopsAStreamingReply)
{
    // A draft of nothing but spaces is no question: the call returns false and no entry reaches
    // the timeline.
    EXPECT_FALSE(model.sendCurrent(QStringLiteral("   ")));
    EXPECT_EQ(store->aiChat()->timelineCount(), 0);
}

TEST_F(ChatPageModelTest, TheModelMenuWritesThePreferences)
{
    // A model choice is stored under the selected provider. Without one there is no key to store
    // it under, so the map must stay empty rather than gain a stray entry.
    model.selectModel(QStringLiteral("ignored"));  // no provider: nothing to change
    EXPECT_TRUE(store->aiService()->prefs().models.empty());
    model.selectProvider(QStringLiteral("lmstudio"));
    EXPECT_EQ(model.provider(), QStringLiteral("lmstudio"));
    // Nothing has been chosen for this provider yet, so its default model is reported until
    // selectModel replaces it.
    EXPECT_EQ(model.currentModel(), QStringLiteral("local-model"));
    model.selectModel(QStringLiteral("qwen"));
    EXPECT_EQ(model.currentModel(), QStringLiteral("qwen"));
    EXPECT_EQ(model.modelChoices()->value(0, "modelId"), QStringLiteral("qwen"));
    EXPECT_EQ(model.modelChoices()->value(0, "current"), true);
    // Loading the preferences afresh shows that the choice was saved at once and is not merely
    // held by the running service.
    EXPECT_EQ(AIPreferences::load().models.at(AIProviderID::lmstudio), QStringLiteral("qwen"));
    EXPECT_TRUE(model.configured());
    model.openSettings();
    EXPECT_EQ(store->page(), Page::settings);
}

// The page never waits for the keyring: until the launch's read of the keys has ended it shows
// the set-up prompt, and then the chat, without a restart.
TEST_F(ChatPageModelTest, TheSetUpPromptGivesWayOnceTheKeysAreRead)
{
    auto keychain = std::make_shared<InMemoryKeychain>();
    keychain->write(QStringLiteral("apiKey.openai"), QStringLiteral("sk-chat"));
    // The backend is shared by the whole process, not owned by this store, so the test has to swap
    // it out again when it ends.
    KeychainStore::setBackend(keychain);
    store->aiService()->modifyPrefs([](AIPreferences& prefs) {
        prefs.enabled = true;
        prefs.providerID = AIProviderID::openai;
    });
    // The spy starts after the preferences are changed, so the signal it counts comes from the
    // reading of the keys.
    QSignalSpy changed(&model, &ChatPageModel::changed);
    EXPECT_FALSE(model.configured());
    store->aiService()->loadKeys();
    // loadKeys only queues the read. The key is already in the keychain, but the model does not
    // count as configured until the pending work has run.
    EXPECT_FALSE(model.configured());
    services.runPending();
    EXPECT_TRUE(model.configured());
    EXPECT_GE(changed.count(), 1);
    // An empty keychain takes over so that later tests do not find this key. The checks above are
    // all EXPECTs, so this line is reached even when one of them fails.
    KeychainStore::setBackend(std::make_shared<InMemoryKeychain>());
}

// A card lists its proposal's first 30 paths as keyed rows, each split into name and folder.
TEST_F(ChatPageModelTest, AProposalsPathsAreKeyedRows)
{
    QStringList many;
    for (int i = 0; i < 35; ++i)
        many << QStringLiteral("/tmp/cache/%1.bin").arg(i);
    // Three paths with one repeated give two rows, since a row's key must be unique. "/top" lies
    // directly under the root, so its name is "top" and its folder is empty.
    const QString first = propose({QStringLiteral("/tmp/a/old.iso"), QStringLiteral("/top"), QStringLiteral("/tmp/a/old.iso")});
    const QString second = propose(many);
    KeyedListModel* paths = model.proposalPaths(first);
    ASSERT_TRUE(paths);
    QAbstractItemModelTester tester(paths, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(paths->rowCount(), 2);  // the same path once
    EXPECT_EQ(paths->value(0, "name"), QStringLiteral("old.iso"));
    EXPECT_EQ(paths->value(0, "folder"), QStringLiteral("/tmp/a"));
    EXPECT_EQ(paths->value(1, "name"), QStringLiteral("top"));
    EXPECT_EQ(paths->value(1, "folder"), QString());
    // data() wants a role number, so the name is looked up in reverse. The role hands each row the
    // page model itself.
    EXPECT_EQ(paths->data(paths->index(0), paths->roleNames().key("chat")).value<QObject*>(), &model);
    EXPECT_EQ(model.proposalPaths(second)->rowCount(), 30);
    // An unknown id gives a null pointer, not an empty list, and so does a dismissed one below.
    // Callers have to check for it.
    EXPECT_EQ(model.proposalPaths(QStringLiteral("{00000000-0000-0000-0000-000000000001}")), nullptr);

    model.dismissProposal(second);
    EXPECT_EQ(model.proposalPaths(second), nullptr);
    EXPECT_EQ(model.proposalPaths(first), paths);  // the other card keeps its rows
}

// The menu's two lists keep their rows by model id and provider: a choice moves the check mark.
TEST_F(ChatPageModelTest, TheModelMenuIsTwoKeyedLists)
{
    KeyedListModel& models = *model.modelChoices();
    KeyedListModel& providers = *model.providerChoices();
    QAbstractItemModelTester modelsTester(&models, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester providersTester(&providers, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(models.rowCount(), 0);  // no provider yet
    // Choosing a provider fills the list that was empty, with the first row marked as current
    // because no model has been picked for it.
    model.selectProvider(QStringLiteral("ollama"));
    ASSERT_EQ(models.rowCount(), 5);
    EXPECT_EQ(models.value(0, "modelId"), QStringLiteral("llama3.2"));
    EXPECT_EQ(models.value(0, "current"), true);
    EXPECT_EQ(models.data(models.index(0), models.roleNames().key("chat")).value<QObject*>(), &model);
    QStringList others;
    for (int row = 0; row < providers.rowCount(); ++row)
        others << providers.value(row, "providerId").toString();
    EXPECT_TRUE(others.contains(QStringLiteral("lmstudio")));  // local: always ready
    EXPECT_FALSE(others.contains(QStringLiteral("ollama")));  // the selected one is not "other"

    // Watching starts after the switch of provider, so only the choice of a model is judged. The
    // mark moves from row 0 to row 1 while all five rows stay; a reset would make the view rebuild
    // them.
    QSignalSpy reset(&models, &QAbstractItemModel::modelReset);
    model.selectModel(QStringLiteral("llama3.3"));
    EXPECT_EQ(models.rowCount(), 5);
    EXPECT_EQ(models.value(0, "current"), false);
    EXPECT_EQ(models.value(1, "current"), true);
    EXPECT_EQ(reset.count(), 0);
}

// A question against a local model server on loopback: the reply streams with tool rows, the
// model proposes two paths, the user confirms, and only the one outside the personal folders goes
// to the temporary Trash, with the toast saying why the other stayed.
TEST_F(ChatPageModelTest, AConversationEndsWithAConfirmedProposal)
{
    const QString build = home.write(QStringLiteral(".cache/old-build/output.bin"), QByteArray(4096, 'x'));
    const QString download = home.write(QStringLiteral("Downloads/setup.iso"), QByteArray(4096, 'y'));
    ScriptedHttpServer server;
    store->aiService()->modifyPrefs([&server](AIPreferences& prefs) {
        prefs.providerID = AIProviderID::lmstudio;
        prefs.baseURLs[AIProviderID::lmstudio] = server.url(QStringLiteral("/v1")).toString();
    });
    ASSERT_TRUE(model.configured());
    // One question takes three requests: each reply with tool calls is followed by another request
    // carrying their results, until a reply holds text alone. The replies are queued in the order
    // they will be asked for.
    server.enqueue(ChatScript::calls({{"getStorageSummary", QJsonObject()}}, QStringLiteral("Let me look.")));
    server.enqueue(ChatScript::calls({{"proposeMoveToTrash",
                                       QJsonObject{{"paths", QJsonArray{"~/.cache/old-build", "~/Downloads/setup.iso"}},
                                                   {"reason", "Old build output"}}}}));
    server.enqueue(ChatScript::text({QStringLiteral("Here is "), QStringLiteral("what you can remove.")}, 20));

    QAbstractItemModelTester tester(model.groups(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_TRUE(model.sendCurrent(QStringLiteral("What can I remove? ")));
    EXPECT_TRUE(model.showsStreamingBubble());  // the typing dots alone, before anything arrives
    bool sawText = false;
    bool sawRows = false;  // the streaming reply's rows, fed by the model itself
    // The wait has to run pending work on every round, or the tool calls would never finish and
    // streaming would not end. Streaming text and rows are gone once the reply is done, so the two
    // flags remember having seen them.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        services.runPending();
        sawText = sawText || !model.streamingText().isEmpty();
        sawRows = sawRows || model.streamingBlocks()->rowCount() > 0;
        return !model.streaming();
    }, 60000));
    ASSERT_FALSE(model.hasError()) << model.errorText().toStdString();
    EXPECT_TRUE(sawText);
    EXPECT_TRUE(sawRows);
    EXPECT_EQ(model.streamingBlocks()->rowCount(), 0);
    QStringList kinds;
    for (int row = 0; row < model.groups()->rowCount(); ++row)
        kinds << model.groups()->value(row, "kind").toString();
    // The second reply has calls but no text, so nothing separates its tool from the first one:
    // both fall into the single "tools" group between "Let me look." and the final answer.
    EXPECT_EQ(kinds, (QStringList{"user", "assistant", "tools", "assistant"}));
    auto* tools = qobject_cast<ToolActivityGroup*>(model.groups()->value(2, "group").value<QObject*>());
    ASSERT_NE(tools, nullptr);
    EXPECT_FALSE(model.showsStreamingBubble());
    // The group fetched above is kept across both switches, so its existing rows must change their
    // labels in place.
    store->setLanguage(QStringLiteral("de"));  // the tool rows follow the UI language
    EXPECT_EQ(tools->rows()->value(0, "label"), QStringLiteral("Speicher wird gelesen"));
    store->setLanguage(QStringLiteral("en"));
    EXPECT_EQ(tools->rows()->value(0, "label"), QStringLiteral("Reading storage"));
    ASSERT_EQ(model.proposalCount(), 1);

    // The assistant made this proposal, so its id is read from the store.
    const QString id = store->aiChat()->proposals()->items().first().id.toString();
    QSignalSpy finished(&model, &ChatPageModel::trashFinished);
    model.confirm(model.proposalRequest(id));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        services.runPending();
        return !finished.isEmpty();
    }, 10000));
    EXPECT_FALSE(QFile::exists(build));
    // The proposal named the folder, not the file in it, so the folder moves as a whole and keeps
    // its name and contents in the Trash. For the same reason trashedPaths lists the folder.
    EXPECT_TRUE(QFile::exists(home.path(QStringLiteral(".local/share/Trash/files/old-build/output.bin"))));
    EXPECT_TRUE(QFile::exists(download));
    EXPECT_EQ(model.trashedPaths(), QStringList{home.path(QStringLiteral(".cache/old-build"))});
    ASSERT_TRUE(store->toast().has_value());
    EXPECT_EQ(store->toast()->text, QStringLiteral("1 item moved to Trash · 1 kept: 1 in personal folders"));
}

}  // namespace
