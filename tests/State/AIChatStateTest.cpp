/*
 * Drives an AIChatState through whole turns against a scripted HTTP server and checks the
 * transcript, the streaming buffer, the proposals and the request bodies that result. A test
 * queues its responses before it sends, because each model step of a turn takes the next one. It
 * then runs the Qt event loop until isStreaming() is false and compares rows() with the expected
 * words. Tests that must stop a turn at an exact point build their own AIChatState on a
 * ManualExecutor and release its waiting hops by hand. The summary and system text tests at the
 * end call static functions and need no server.
 */
#include "Async/ManualExecutor.h"
#include "Async/QtExecutor.h"
#include "Models/L10n.h"
#include "Services/AI/AIService.h"
#include "State/AIChatState.h"
#include "State/ChatScript.h"
#include "Support/TempHome.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using Response = ScriptedHttpServer::Response;
using Status = ToolActivity::Status;

namespace {

// The model and the base URL are both filed under the provider selected here, so a turn's requests
// go to the test's server and can be read back from server.requests().
AIPreferences customAt(const ScriptedHttpServer& server)
{
    AIPreferences prefs;
    prefs.providerID = AIProviderID::custom;
    prefs.models = {{AIProviderID::custom, QStringLiteral("local-1")}};
    prefs.baseURLs = {{AIProviderID::custom, server.url(QStringLiteral("/v1")).toString()}};
    return prefs;
}

// The key lookup ignores its argument and always has an answer, so a turn is never held up for
// want of a key.
AIService::Dependencies keyed()
{
    return {[](const QString&) -> std::optional<QString> { return QStringLiteral("sk-test"); }, std::make_shared<QtExecutor>()};
}

// What the transcript holds, one word per row: "user:text", "assistant:text", "tool:name:status".
QStringList rows(const AIChatState& chat)
{
    QStringList result;
    for (const AITimelineEntry& entry : chat.timeline()) {
        // A row without a tool activity is a text, so the else branch only has to tell the user
        // from the assistant.
        if (const ToolActivity* row = entry.toolActivity())
            result << QStringLiteral("tool:%1:%2").arg(row->name, rawValue(row->status));
        else
            result << (entry.isUser() ? QStringLiteral("user:") : QStringLiteral("assistant:")) + entry.text();
    }
    return result;
}

// The order of the members matters. The server must exist before the service takes its URL, and
// the chat holds a pointer to the service. Destruction runs the other way round, so the chat goes
// before the service and the temporary home goes last.
class ChatTurns : public testing::Test {
protected:
    TempHome home;
    ScriptedHttpServer server;
    AIService service{customAt(server), keyed()};
    AIChatState chat{&service};

    // Runs the event loop until the turn ends, or returns false on a timeout. A turn stays
    // streaming across all its tool calls and follow-up requests, so one wait covers the whole of
    // it. Callers assert the result, since the rows of an unfinished turn would only add
    // misleading failures.
    bool waitIdle(int timeoutMs = 20000)
    {
        return QTest::qWaitFor([&] { return !chat.isStreaming(); }, timeoutMs);
    }
    // The index counts texts as well as tools: after a user text and an assistant text the first
    // tool is tool(2). The row must be a tool row, because toolActivity() is null for a text.
    const ToolActivity& tool(qsizetype index) const { return *chat.timeline()[index].toolActivity(); }
};

}  // namespace

// White space is stripped from both ends, and if nothing is left, no row is added and no stream
// starts. A send during a turn is ignored rather than queued: "again" is still missing from the
// rows when the turn is over.
TEST_F(ChatTurns, SendTrimsAndRefusesBlanksAndASecondTurn)
{
    chat.send(QStringLiteral("  \n "));
    EXPECT_TRUE(chat.timeline().isEmpty());
    EXPECT_FALSE(chat.isStreaming());

    server.enqueue(ChatScript::text({QStringLiteral("Hi"), QStringLiteral(" there")}, 100));
    QSignalSpy appended(&chat, &AIChatState::entryAppended);
    chat.send(QStringLiteral("  hello  "));
    EXPECT_TRUE(chat.isStreaming());
    EXPECT_EQ(rows(chat), QStringList{"user:hello"});
    chat.send(QStringLiteral("again"));
    EXPECT_EQ(chat.timeline().size(), 1);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(rows(chat), (QStringList{"user:hello", "assistant:Hi there"}));
    // One entry for the user's text, added inside send(), and one for the reply, added when it is
    // committed. The two deltas only touch the streaming buffer, so they add no entries.
    EXPECT_EQ(appended.count(), 2);
    EXPECT_TRUE(chat.suspectsNoToolSupport());  // text and no tool call
    EXPECT_TRUE(chat.hasTrailingAssistantText());
    EXPECT_TRUE(chat.streamingBuffer().isEmpty());

    // The request: the system text, then the conversation; the tools go with it.
    const QJsonObject body = server.requests()[0].json();
    // The system text leads the request but is not a timeline row, so message 1 of the request is
    // row 0 of the transcript.
    EXPECT_EQ(body["messages"][0]["role"], QLatin1String("system"));
    EXPECT_EQ(body["messages"][0]["content"], AIChatState::systemText());
    EXPECT_EQ(body["messages"][1]["content"], QLatin1String("hello"));
    // The number is pinned, so adding or removing a tool has to be matched here.
    EXPECT_EQ(body["tools"].toArray().size(), 17);
}

// Deltas that come together grow the text in place and are announced together: the views
// parse and draw once a frame, not once a delta.
TEST_F(ChatTurns, ABurstOfDeltasIsAnnouncedOnceAFrame)
{
    QStringList pieces;
    for (int piece = 0; piece < 400; ++piece)
        pieces << QStringLiteral("word%1 ").arg(piece);
    server.enqueue(ChatScript::text(pieces));
    QSignalSpy announced(&chat, &AIChatState::streamingBufferChanged);
    chat.send(QStringLiteral("Talk"));
    ASSERT_TRUE(waitIdle());
    // Each piece ends in a space and they are joined without a separator, so this also shows that
    // the reply is committed untrimmed, with the space after the last word.
    EXPECT_EQ(rows(chat), (QStringList{"user:Talk", "assistant:" + pieces.join(QString())}));
    EXPECT_LT(announced.count(), 200);  // 400 deltas; a notice a frame stays far below that even on a slow machine
    EXPECT_TRUE(chat.streamingBuffer().isEmpty());
}

// The last deltas may still wait for their frame when the answer ends: its watchers hear of them
// before the buffer is emptied, so what they last saw is the whole answer, and a revision tells
// them when the buffer was replaced rather than grown.
TEST_F(ChatTurns, WatchersSeeTheWholeAnswerBeforeItIsCommitted)
{
    QStringList pieces;
    for (int piece = 0; piece < 50; ++piece)
        pieces << QStringLiteral("word%1 ").arg(piece);
    server.enqueue(ChatScript::text(pieces));
    QString lastSeen;
    QList<quint64> revisions;
    QObject::connect(&chat, &AIChatState::streamingBufferChanged, &chat, [&] {
        // The notice sent when the buffer is emptied is skipped here; otherwise it would overwrite
        // the last text the watchers saw.
        if (!chat.streamingBuffer().isEmpty())
            lastSeen = chat.streamingBuffer().toString();
        // Only a change of revision is recorded, so growth under one revision counts once however
        // many notices it takes.
        if (revisions.isEmpty() || revisions.last() != chat.streamingRevision())
            revisions << chat.streamingRevision();
    });
    chat.send(QStringLiteral("Talk"));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(lastSeen, pieces.join(QString()));
    EXPECT_EQ(revisions.size(), 2);  // it grew under one revision, then it was emptied
}

// A long answer grows in pieces: none that is full is ever copied again as the text grows, and the
// reply committed is every delta in order, the last one too.
TEST_F(ChatTurns, ALongAnswerGrowsWithoutCopyingWhatItHoldsAndIsCommittedWhole)
{
    QStringList pieces;
    // 120 deltas of just over 4,000 characters give about 481,000, enough to fill several pieces
    // of the buffer. The number and the changing letter make each delta different, so a lost or
    // swapped one shows in the final comparison.
    for (int piece = 0; piece < 120; ++piece)
        pieces << QStringLiteral("delta %1: ").arg(piece) + QString(4000, QChar(u'a' + piece % 26));
    pieces << QStringLiteral("The last words.");
    server.enqueue(ChatScript::text(pieces));
    QList<const QChar*> closed;
    int copied = 0;
    QObject::connect(&chat, &AIChatState::streamingBufferChanged, &chat, [&] {
        const QList<QString>& held = chat.streamingBuffer().pieces();
        // A string that is neither reallocated nor detached keeps its data address, so a changed
        // address stands for a copy. The bound on held.size() covers the notice after the commit,
        // when the buffer has no pieces left to compare.
        for (qsizetype i = 0; i < closed.size() && i < held.size(); ++i)
            copied += held[i].constData() != closed[i];
        // The last piece may still grow and move, so it is recorded only once another follows it.
        // With three pieces held and none recorded, the loop takes pieces 0 and 1 and stops.
        while (closed.size() + 1 < held.size())
            closed << held[closed.size()].constData();
    });
    chat.send(QStringLiteral("Talk at length"));
    ASSERT_TRUE(waitIdle());
    EXPECT_FALSE(chat.hasLastError()) << chat.lastErrorText().toStdString();
    // Without this the test could pass while checking nothing: a buffer kept in a single piece
    // would leave closed empty and copied at 0.
    EXPECT_GE(closed.size(), 5);
    EXPECT_EQ(copied, 0);
    EXPECT_EQ(rows(chat), (QStringList{"user:Talk at length", "assistant:" + pieces.join(QString())}));
    EXPECT_TRUE(chat.streamingBuffer().isEmpty());
}

// A reply long enough to be joined aside: what the turn does next waits for it, so the transcript
// keeps its order.
TEST_F(ChatTurns, ALongReplyJoinedAsideKeepsTheTranscriptInOrder)
{
    const QString file = home.write("Downloads/old.dmg", QByteArray(5000, 'x'));
    QStringList pieces;
    // Over 1.2 million characters in all, the size at which the tests below see the join handed to
    // the background.
    for (int piece = 0; piece < 300; ++piece)
        pieces << QStringLiteral("part %1 ").arg(piece) + QString(4000, QLatin1Char('w'));
    Response step = ChatScript::calls({{"getFileInfo", QJsonObject{{"path", "~/Downloads/old.dmg"}}}});
    // The text has to stream before the tool call in the same response. Prepending pushes earlier
    // pieces back, so the loop runs from the end: adding pieces 2, 1, 0 leaves them as 0, 1, 2 in
    // front of the call.
    for (qsizetype i = pieces.size() - 1; i >= 0; --i)
        step.pieces.prepend({ChatScript::textPiece(pieces[i])});
    server.enqueue(step);
    server.enqueue(ChatScript::text({QStringLiteral("Done.")}));
    chat.send(QStringLiteral("Look"));
    ASSERT_TRUE(waitIdle());
    EXPECT_FALSE(chat.hasLastError()) << chat.lastErrorText().toStdString();
    EXPECT_EQ(rows(chat), (QStringList{"user:Look", "assistant:" + pieces.join(QString()), "tool:getFileInfo:done",
                                       "assistant:Done."}));
    EXPECT_TRUE(chat.streamingBuffer().isEmpty());
}

namespace {

// A long answer whose join waits in `hops` until the test runs it; the answer is still shown.
QString streamUntilJoining(ScriptedHttpServer& server, AIChatState& chat, ManualExecutor& hops)
{
    // 300 pieces of 4,000 characters make the 1,200,000 checked below.
    const QStringList pieces(300, QString(4000, QLatin1Char('z')));
    server.enqueue(ChatScript::text(pieces));
    chat.send(QStringLiteral("Talk"));
    // A waiting background hop marks the moment the tests need: the whole answer has arrived, but
    // its join has not run, so the turn still counts as streaming and the buffer is still full.
    // EXPECT is used throughout because ASSERT only works in functions that return void, and this
    // one returns the answer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return hops.pendingBackground() > 0; }, 20000));
    EXPECT_TRUE(chat.isStreaming());
    EXPECT_EQ(chat.streamingBuffer().size(), 1'200'000);
    return pieces.join(QString());
}

}  // namespace

TEST_F(ChatTurns, AStopWhileALongReplyIsJoinedKeepsTheReply)
{
    auto hops = std::make_shared<ManualExecutor>();
    // Shares the fixture's service and server, but its hops run only when the test runs them. The
    // fixture's own chat stays idle.
    AIChatState held(&service, nullptr, hops);
    const QString answer = streamUntilJoining(server, held, *hops);
    // The stop comes while the join is still waiting, and runAll() then releases that join.
    // Whichever of the two commits the answer, it must appear exactly once.
    held.cancel();
    hops->runAll();
    EXPECT_FALSE(held.isStreaming());
    EXPECT_EQ(rows(held), (QStringList{"user:Talk", "assistant:" + answer}));
    EXPECT_TRUE(held.streamingBuffer().isEmpty());
}

TEST_F(ChatTurns, ANewChatWhileALongReplyIsJoinedDropsTheReply)
{
    auto hops = std::make_shared<ManualExecutor>();
    AIChatState held(&service, nullptr, hops);
    streamUntilJoining(server, held, *hops);
    // Unlike cancel(), reset() gives the reply up. The join released next belongs to a turn that
    // is gone, so it must neither add a row nor refill the buffer.
    held.reset();
    hops->runAll();
    EXPECT_FALSE(held.isStreaming());
    EXPECT_TRUE(held.timeline().isEmpty());
    EXPECT_TRUE(held.streamingBuffer().isEmpty());

    // A second turn shows that nothing of the dropped one lingers. Nobody runs the hops during
    // this wait, so a short reply has to be committed without them.
    server.enqueue(ChatScript::text({QStringLiteral("ok")}));
    held.send(QStringLiteral("Again"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !held.isStreaming(); }, 10000));
    EXPECT_EQ(rows(held), (QStringList{"user:Again", "assistant:ok"}));
}

TEST_F(ChatTurns, AToolIsCalledItsResultEchoedAndAProposalAppended)
{
    const QString file = home.write("Downloads/old.dmg", QByteArray(5000, 'x'));
    // Three responses make up one turn. The first two call a tool, whose result goes back in the
    // next request, and the third calls none, which ends the turn.
    server.enqueue(ChatScript::calls({{"getFileInfo", QJsonObject{{"path", "~/Downloads/old.dmg"}}}}, QStringLiteral("Checking.")));
    server.enqueue(ChatScript::calls({{"proposeMoveToTrash", QJsonObject{{"paths", QJsonArray{file}}, {"reason", "Old disk image"}}}}));
    server.enqueue(ChatScript::text({QStringLiteral("Done.")}));
    chat.send(QStringLiteral("Anything old?"));
    ASSERT_TRUE(waitIdle());
    EXPECT_FALSE(chat.hasLastError()) << chat.lastErrorText().toStdString();
    EXPECT_EQ(rows(chat), (QStringList{"user:Anything old?", "assistant:Checking.", "tool:getFileInfo:done",
                                       "tool:proposeMoveToTrash:done", "assistant:Done."}));
    EXPECT_FALSE(chat.suspectsNoToolSupport());
    // The result is an object without an error, a queued count or a pair of disk sizes, so its
    // summary falls back to OK and there is no item count.
    EXPECT_EQ(tool(2).summary, QStringLiteral("OK"));
    EXPECT_EQ(tool(2).itemCount, std::nullopt);
    ASSERT_TRUE(tool(2).finishedAt.has_value());
    EXPECT_LE(tool(2).startedAt, *tool(2).finishedAt);
    // Only the start is compared, and totalBytes below only has to be positive, so the test does
    // not depend on the exact size measured for the file.
    EXPECT_TRUE(tool(3).summary.startsWith(QStringLiteral("1 queued · ")));

    // The second request carries the first tool's result back to the model.
    ASSERT_EQ(server.requests().size(), 3);
    const QList<QJsonValue> echoed = ChatScript::toolResults(server.requests()[1]);
    ASSERT_EQ(echoed.size(), 1);
    // The call named the file with a tilde, while the result gives the full path: the tool expands
    // ~ to the temporary home.
    EXPECT_EQ(echoed[0]["path"], file);
    EXPECT_EQ(echoed[0]["isDirectory"], false);

    ASSERT_EQ(chat.proposals()->count(), 1);
    const AIProposal proposal = chat.proposals()->items()[0];
    EXPECT_EQ(proposal.kind, AIProposal::Kind::trash);
    EXPECT_EQ(proposal.reason, QStringLiteral("Old disk image"));
    EXPECT_EQ(proposal.paths, QStringList{file});
    EXPECT_GT(proposal.totalBytes, 0);
}

TEST_F(ChatTurns, TheHistoryOfTheNextTurnHoldsOnlyTexts)
{
    server.enqueue(ChatScript::calls({{"getTrashSummary", QJsonObject()}}, QStringLiteral("Looking.")));
    server.enqueue(ChatScript::text({QStringLiteral("Empty.")}));
    chat.send(QStringLiteral("Trash?"));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(tool(2).summary, QStringLiteral("OK"));
    server.enqueue(ChatScript::text({QStringLiteral("Sure.")}));
    chat.send(QStringLiteral("Thanks"));
    ASSERT_TRUE(waitIdle());
    // The first turn made two requests, so index 2 is the only request of the second turn. The
    // getTrashSummary row lies between "Looking." and "Empty." in the timeline but is left out of
    // the messages.
    const QJsonArray sent = server.requests()[2].json()["messages"].toArray();
    QStringList texts;
    // Twelve characters tell the messages apart and keep the long system text out of a failure
    // report.
    for (const QJsonValue& message : sent)
        texts << message["role"].toString() + ":" + message["content"].toString().left(12);
    EXPECT_EQ(texts, (QStringList{"system:" + AIChatState::systemText().left(12), "user:Trash?", "assistant:Looking.",
                                  "assistant:Empty.", "user:Thanks"}));
    // The system text is not counted here: two user texts and the three replies "Looking.",
    // "Empty." and "Sure." make five.
    EXPECT_EQ(chat.chatMessages().size(), 5);
    EXPECT_TRUE(chat.suspectsNoToolSupport());  // the last turn used no tool
}

TEST_F(ChatTurns, TwoCallsOfOneToolCloseBothRows)
{
    // Both calls have the same name, so a result has to find its row by something finer than the
    // name, or one row would stay running.
    server.enqueue(ChatScript::calls({{"listFiles", QJsonObject{{"scope", "Nope"}}}, {"listFiles", QJsonObject{{"scope", ""}}}}));
    // An answer without text ends the turn and adds no assistant row.
    server.enqueue(ChatScript::text({}));
    home.write("a.txt", "x");
    chat.send(QStringLiteral("List"));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(rows(chat), (QStringList{"user:List", "tool:listFiles:done", "tool:listFiles:done"}));
    // The test does not fix which row gets which summary, so it looks through both. Sorting only
    // keeps the failure message the same from run to run.
    QStringList summaries{tool(1).summary, tool(2).summary};
    summaries.sort();
    EXPECT_TRUE(summaries.contains(QStringLiteral("No matches."))) << summaries.join('|').toStdString();
    EXPECT_FALSE(chat.suspectsNoToolSupport());
}

TEST_F(ChatTurns, CancelKeepsThePartialAnswerAtOnce)
{
    server.enqueue(ChatScript::text({QStringLiteral("Part"), QStringLiteral(" two"), QStringLiteral(" three")}, 300));
    chat.send(QStringLiteral("Tell me"));
    // Waits for the first delta only, so the cancel lands in the middle of the answer. The checks
    // after it run without the event loop, which means cancel() itself has to commit the partial
    // text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chat.streamingBuffer().isEmpty(); }, 10000));
    chat.cancel();
    EXPECT_FALSE(chat.isStreaming());
    EXPECT_EQ(rows(chat), (QStringList{"user:Tell me", "assistant:Part"}));
    // A partial answer counts like a full one here: there was text and no tool call.
    EXPECT_TRUE(chat.suspectsNoToolSupport());
    QTest::qWait(1200);  // the rest of the answer would have come by now
    EXPECT_EQ(rows(chat), (QStringList{"user:Tell me", "assistant:Part"}));
    EXPECT_FALSE(chat.hasLastError());
}

TEST_F(ChatTurns, CancelDuringAToolLeavesNoRowRunning)
{
    home.write("Downloads/a.bin", QByteArray(100, 'x'));
    server.enqueue(ChatScript::calls({{"inspectFolder", QJsonObject{{"path", "~/Downloads"}}}}));
    server.enqueue(ChatScript::text({QStringLiteral("late")}, 500));
    chat.send(QStringLiteral("Inspect"));
    // Two rows are the user's text and the tool's row, so the tool has been started, though it may
    // already have finished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return chat.timeline().size() == 2; }, 10000));
    chat.cancel();
    EXPECT_FALSE(chat.isStreaming());
    // Gives a result that is still on its way time to land; it must not add a row to the cancelled
    // turn.
    QTest::qWait(300);
    ASSERT_EQ(chat.timeline().size(), 2);
    // The tool may have ended before the cancel or been cut off by it, so no exact status is
    // expected, only that the row is closed.
    EXPECT_NE(tool(1).status, Status::running);
    EXPECT_FALSE(chat.suspectsNoToolSupport());
}

TEST_F(ChatTurns, NewChatMidTurnEmptiesEverythingAndDropsLateProposals)
{
    // The tools' hops to the main thread wait in a manual queue, so the reset lands between the
    // proposal's measurement and its append.
    auto hops = std::make_shared<ManualExecutor>();
    AIChatState held(&service, nullptr, hops);
    server.enqueue(ChatScript::calls({{"proposeReviewForCleanup", QJsonObject{{"paths", QJsonArray{home.home()}}}}}));
    // A proposal that was there before the turn, so the reset is seen to empty the list and not
    // just to block new entries.
    held.proposals()->append(AIProposal{});
    held.send(QStringLiteral("Review my home"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return hops->pendingMain() > 0; }, 10000));
    held.reset();
    EXPECT_TRUE(held.timeline().isEmpty());
    EXPECT_EQ(held.proposals()->count(), 0);
    EXPECT_FALSE(held.isStreaming());
    // Releases the append that the reset overtook. Its turn is over, so the list must stay empty.
    hops->runMain();
    QTest::qWait(300);
    EXPECT_EQ(held.proposals()->count(), 0);
    EXPECT_TRUE(held.timeline().isEmpty());
    EXPECT_EQ(server.requests().size(), 1);  // the old turn asks the model nothing more

    // The conversation goes on afresh.
    server.enqueue(ChatScript::calls({{"proposeReviewForCleanup", QJsonObject{{"paths", QJsonArray{"/x"}}}}}));
    server.enqueue(ChatScript::text({QStringLiteral("ok")}));
    held.send(QStringLiteral("Again"));
    // The condition also empties the queue on each poll. Without that the tool's hop to the main
    // thread would keep waiting and the turn could not end.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        hops->runMain();
        return !held.isStreaming();
    }, 10000));
    EXPECT_EQ(held.proposals()->count(), 1);
    EXPECT_EQ(rows(held), (QStringList{"user:Again", "tool:proposeReviewForCleanup:done", "assistant:ok"}));
}

TEST_F(ChatTurns, ErrorsEndTheTurnAndKeepWhatCame)
{
    // A refusal before any text: the message in the error body becomes the error shown, and no
    // assistant row is added.
    server.enqueue(Response::json(401, "{\"error\":{\"message\":\"Bad key\"}}"));
    chat.send(QStringLiteral("Hi"));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(chat.lastErrorText(), QStringLiteral("Bad key"));
    EXPECT_EQ(rows(chat), QStringList{"user:Hi"});

    Response cut = ChatScript::text({QStringLiteral("Half an"), QStringLiteral(" answer")});
    // Dropping the last scripted piece and then the connection lets both texts arrive but not the
    // proper end of the stream.
    cut.pieces.removeLast();
    cut.drop = true;
    server.enqueue(cut);
    chat.send(QStringLiteral("Again"));
    EXPECT_FALSE(chat.hasLastError());  // cleared by the send
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(chat.hasLastError());
    // The text that came before the cut is committed as one row, and the user's text of the failed
    // first turn is still there.
    EXPECT_EQ(rows(chat), (QStringList{"user:Hi", "user:Again", "assistant:Half an answer"}));
    chat.reset();
    EXPECT_FALSE(chat.hasLastError());
}

// Uses no fixture, because the service must start from empty preferences. The user's text stays in
// the transcript, and as no answer came, the turn says nothing about tool support.
TEST(ChatSetUp, AConfigurationProblemEndsTheTurnAtOnce)
{
    TempHome home;
    AIService service(AIPreferences::empty(), keyed());
    AIChatState chat(&service);
    chat.send(QStringLiteral("Hello"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chat.isStreaming(); }, 5000));
    EXPECT_EQ(chat.lastErrorText(), QStringLiteral("No AI provider selected. Open Settings → AI to pick one."));
    EXPECT_EQ(rows(chat), QStringList{"user:Hello"});
    EXPECT_FALSE(chat.suspectsNoToolSupport());
}

TEST(ChatSummaries, ArraysAndObjects)
{
    // The fixed parameter types let the tests pass bare brace lists: {} becomes an empty array for
    // one and an empty object for the other.
    const auto array = [](const QJsonArray& items) { return AIChatState::summariseArrayOutput(items); };
    const auto object = [](const QJsonObject& o) { return AIChatState::summariseObjectOutput(o); };
    EXPECT_EQ(array({}), QStringLiteral("No matches."));
    EXPECT_EQ(array({QJsonObject{{"name", "a"}}, QJsonObject()}), QStringLiteral("2 items"));
    // A total of 0 is treated like no size at all, so only the count is shown.
    EXPECT_EQ(array({QJsonObject{{"sizeBytes", 0}}}), QStringLiteral("1 item"));
    EXPECT_EQ(array({QJsonObject{{"sizeBytes", 1500}}}), QStringLiteral("1 item · 1.5 KB"));
    // All four elements count as items, but only numeric sizes inside objects are added. The bare
    // 3 and the text "9" add nothing, which leaves 1,000,000 + 500,000.9, shown as 1.5 MB.
    EXPECT_EQ(array({QJsonObject{{"sizeBytes", 1'000'000}}, QJsonObject{{"sizeBytes", 500'000.9}}, 3, QJsonObject{{"sizeBytes", "9"}}}),
              QStringLiteral("4 items · 1.5 MB"));
    // 1e300 does not fit in 64 bits and is left out of the sum, so only the 2,000 bytes remain.
    EXPECT_EQ(array({QJsonObject{{"sizeBytes", 1e300}}, QJsonObject{{"sizeBytes", 2000}}}), QStringLiteral("2 items · 2.0 KB"));
    // Each 9e18 fits in a signed 64-bit number, but their sum of 1.8e19 does not. The total stops
    // at the maximum, 9,223,372,036,854,775,807 bytes, instead of wrapping to a negative size.
    EXPECT_EQ(array({QJsonObject{{"sizeBytes", 9e18}}, QJsonObject{{"sizeBytes", 9e18}}}), QStringLiteral("2 items · 9223372.0 TB"));
    EXPECT_EQ(object({}), QStringLiteral("OK"));
    EXPECT_EQ(object({{"error", "Missing 'path'"}}), QStringLiteral("error: Missing 'path'"));
    // An error is reported only if it is text; a number under that key is ignored.
    EXPECT_EQ(object({{"error", 3}}), QStringLiteral("OK"));
    EXPECT_EQ(object({{"queued", 3}, {"totalBytes", 0}}), QStringLiteral("3 queued · 0 B"));
    EXPECT_EQ(object({{"queued", 2}}), QStringLiteral("2 queued · 0 B"));
    // Neither key is usable: queued is text rather than a number, and freeBytes needs totalBytes
    // beside it.
    EXPECT_EQ(object({{"queued", "2"}, {"freeBytes", 1}}), QStringLiteral("OK"));
    EXPECT_EQ(object({{"freeBytes", 1'500'000'000}, {"totalBytes", 2'000'000'000}}), QStringLiteral("1.5 GB free of 2.0 GB"));
    EXPECT_EQ(object({{"freeBytes", 1}}), QStringLiteral("OK"));
    EXPECT_EQ(object({{"path", "/x"}}), QStringLiteral("OK"));
}

// The summaries are shown on the chat page, in the UI language with its plural forms.
TEST(ChatSummaries, ReadInTheUiLanguage)
{
    const auto array = [](const QJsonArray& items) { return AIChatState::summariseArrayOutput(items); };
    const auto object = [](const QJsonObject& o) { return AIChatState::summariseObjectOutput(o); };
    const QJsonObject sized{{"sizeBytes", 1500}};
    // The language is shared by the whole process, so the test sets it back to English at its end
    // for the tests that follow. Where a size comes last, only the words before it are compared.
    L10n::setLanguage(QStringLiteral("de"));
    EXPECT_EQ(array({}), QStringLiteral("Keine Treffer."));
    EXPECT_EQ(array({QJsonObject()}), QStringLiteral("1 Objekt"));
    EXPECT_EQ(array({QJsonObject(), QJsonObject()}), QStringLiteral("2 Objekte"));
    EXPECT_TRUE(array({sized}).startsWith(QStringLiteral("1 Objekt · "))) << qPrintable(array({sized}));
    EXPECT_EQ(object({{"error", "kaputt"}}), QStringLiteral("Fehler: kaputt"));
    EXPECT_TRUE(object({{"queued", 3}}).startsWith(QStringLiteral("3 vorgemerkt · "))) << qPrintable(object({{"queued", 3}}));
    EXPECT_TRUE(object({{"freeBytes", 1}, {"totalBytes", 2}}).contains(QStringLiteral(" frei von ")));
    L10n::setLanguage(QStringLiteral("fr"));
    EXPECT_EQ(array({}), QStringLiteral("Aucun résultat."));
    EXPECT_TRUE(object({{"queued", 1}}).startsWith(QStringLiteral("1 en attente · ")));
    L10n::setLanguage(QStringLiteral("en"));
}

TEST(ChatSystemText, IsTheFixedTextInThisDesktopsWords)
{
    const QString& text = AIChatState::systemText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("You are the AI helper inside Brimlet, a storage cleaner for this computer.")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Paths belong in the tool call, NOT in the visible text.")));
    // The search is case-sensitive and also matches inside words, so a sentence with "Machine"
    // would fail as well.
    EXPECT_FALSE(text.contains(QStringLiteral("Mac")));
    EXPECT_FALSE(text.contains(QLatin1Char('\r')));
    // Counted in UTF-8 bytes, not characters. It covers the middle of the text, which the checks
    // of its start and end do not, so an edit that changes the length must update this number.
    EXPECT_EQ(text.toUtf8().size(), 4546);
}
