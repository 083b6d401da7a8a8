/*
 * Plays one whole chat exchange against a scripted HTTP server that takes the model's part.
 * AIService sends the requests, AIChatState runs the tools that the replies ask for and sends
 * their results back, and the exchange ends with a reply of plain text. The tools work on real
 * files in a temporary home. Afterwards the test reads the timeline, the requests the server
 * received and the proposal that was queued.
 */
#include "Async/QtExecutor.h"
#include "Services/AI/AIService.h"
#include "State/AIChatState.h"
#include "State/AIToolContext.h"
#include "State/ChatScript.h"
#include "State/StoreFixture.h"

#include <QFileInfo>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Reserves real blocks, where merely setting a length would leave a sparse file that takes up
// almost no disk space. The ASSERT leaves only this helper and not the test that called it, and a
// file system without fallocate support fails the EXPECT.
void allocate(const QString& path, off_t bytes)
{
    const int fd = open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(fallocate(fd, 0, 0, bytes), 0);
    close(fd);
}

class ChatConversation : public StoreFixture {};

}  // namespace

// "What is taking space?": the model looks with three read tools, then proposes what the results
// named; every tool runs for real on the temporary home and reads the live store.
TEST_F(ChatConversation, WhatIsTakingSpaceEndsWithAProposalOfRealPaths)
{
    home.mkdir("Downloads");
    home.mkdir("Documents");
    // Only the first two files pass the 10 MB minimum of the listing below. The note is too small,
    // and the thesis lies in another folder but still counts in the total for the home.
    allocate(home.path("Downloads/installer-2019.iso"), 40'000'000);
    allocate(home.path("Downloads/holiday.mov"), 20'000'000);
    allocate(home.path("Downloads/note.txt"), 4096);
    allocate(home.path("Documents/thesis.pdf"), 2'000'000);
    const auto store = makeStore();
    // The tools reach the store through this shared context, so the results below mean something
    // only if it holds the store just made.
    ASSERT_EQ(AIToolContext::shared().appState, store.get());

    ScriptedHttpServer server;
    AIPreferences prefs;
    prefs.providerID = AIProviderID::ollama;
    prefs.baseURLs = {{AIProviderID::ollama, server.url(QStringLiteral("/v1")).toString()}};
    AIService service(prefs, {[](const QString&) { return std::optional<QString>(); }, std::make_shared<QtExecutor>()});
    AIChatState chat(&service);

    // The replies are queued before the chat starts and are used up in order, one per request:
    // three read calls, then the proposal, then the closing text.
    server.enqueue(ChatScript::calls({{"getStorageSummary", QJsonObject()},
                                      {"getSpaceOverview", QJsonObject()},
                                      {"listFiles", QJsonObject{{"scope", "Downloads"}, {"minSizeMB", 10}}}},
                                     QStringLiteral("Let me look.")));
    server.enqueue(ChatScript::calls({{"proposeMoveToTrash",
                                       QJsonObject{{"paths", QJsonArray{"~/Downloads/installer-2019.iso", "~/Downloads/holiday.mov"}},
                                                   {"reason", "Large downloads"}}}}));
    server.enqueue(ChatScript::text({QStringLiteral("Two large downloads take most of it: "),
                                     QStringLiteral("installer-2019.iso · 40 MB and holiday.mov · 20 MB.")}));
    chat.send(QStringLiteral("what is taking space?"));
    // qWaitFor() keeps processing events while it waits, which the exchange needs in order to move
    // on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chat.isStreaming(); }, 60000));
    ASSERT_FALSE(chat.hasLastError()) << chat.lastErrorText().toStdString();

    QStringList tools;
    for (const AITimelineEntry& entry : chat.timeline())
        if (const ToolActivity* row = entry.toolActivity()) {
            tools << row->name;
            EXPECT_EQ(row->status, ToolActivity::Status::done) << row->name.toStdString();
        }
    EXPECT_EQ(tools, (QStringList{"getStorageSummary", "getSpaceOverview", "listFiles", "proposeMoveToTrash"}));
    EXPECT_TRUE(chat.hasTrailingAssistantText());
    EXPECT_FALSE(chat.suspectsNoToolSupport());

    // What the read tools told the model.
    ASSERT_EQ(server.requests().size(), 3);
    // The second request carries the results of the three calls from the first reply, in the order
    // of the calls, so the indexes below follow the script.
    const QList<QJsonValue> results = ChatScript::toolResults(server.requests()[1]);
    ASSERT_EQ(results.size(), 3);
    EXPECT_EQ(results[0]["totalBytes"].toDouble(), double(store->storage().totalBytes));
    const QJsonArray overview = results[1].toArray();
    ASSERT_FALSE(overview.isEmpty());
    EXPECT_EQ(overview[0]["path"], home.home());
    // The files add up to 40 + 20 + 2 = 62 million bytes. It is a lower bound, since the small
    // note and anything else in the home count as well.
    EXPECT_GE(overview[0]["sizeBytes"].toDouble(), 62'000'000);
    QStringList listed;
    for (const QJsonValue& row : results[2].toArray())
        listed << row["path"].toString();
    // The larger file comes first, which is not the order of the names.
    EXPECT_EQ(listed, (QStringList{home.path("Downloads/installer-2019.iso"), home.path("Downloads/holiday.mov")}));

    // The proposal: the paths the listing gave, every one of them there.
    ASSERT_EQ(chat.proposals()->count(), 1);
    const AIProposal proposal = chat.proposals()->items()[0];
    EXPECT_EQ(proposal.kind, AIProposal::Kind::trash);
    // The script proposed the paths with "~", and the listing gave them in full, so equality also
    // shows that the home folder was filled in.
    EXPECT_EQ(proposal.paths, listed);
    for (const QString& path : proposal.paths)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_GE(proposal.totalBytes, 60'000'000);
    const QList<QJsonValue> reply = ChatScript::toolResults(server.requests()[2]);
    ASSERT_EQ(reply.size(), 4);  // the first step's three, then the proposal's
    // Both proposed paths were accepted, and the model is told so in the result that answers its
    // call.
    EXPECT_EQ(reply[3]["queued"].toInt(), 2);
}
