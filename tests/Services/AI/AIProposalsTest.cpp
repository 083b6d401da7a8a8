/*
 * Follows a cleanup proposal from a tool's JSON input to the list that waits for the user. A
 * propose tool makes its paths absolute, drops those it cannot use, measures the rest and hands an
 * AIProposal to a sink, then answers with the count and the total. The fixture's sink appends to
 * an AIProposalStore, and the tests compare the answer with what the store received.
 */
#include "Services/AI/AIProposalStore.h"
#include "Services/AI/ToolHarness.h"
#include "Services/AllocatedSize.h"
#include "Support/TempHome.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace AITools;

namespace {

// Every call gets a new id unless one is passed, which is how a test makes two proposals that
// share an id.
AIProposal proposal(const char* reason, QUuid id = QUuid::createUuid())
{
    AIProposal p;
    p.id = id;
    p.reason = QLatin1String(reason);
    return p;
}

// The order of the members matters: tester and sink both use store, so it is built before them and
// destroyed after them.
class Proposals : public testing::Test {
protected:
    TempHome home;
    AIProposalStore store;
    // Watches the signals of the store during all the tests and ends the run as soon as a row
    // change breaks the rules for item models.
    QAbstractItemModelTester tester{&store, QAbstractItemModelTester::FailureReportingMode::Fatal};
    Environment environment{std::make_shared<QtExecutor>(), nullptr};
    ProposalSink sink = [this](const AIProposal& p) { store.append(p); };
};

}  // namespace

TEST_F(Proposals, TheStoreKeepsOrderAndRemovesById)
{
    QSignalSpy changed(&store, &AIProposalStore::itemsChanged);
    const QUuid shared = QUuid::createUuid();
    store.append(proposal("a", shared));
    store.append(proposal("b"));
    store.append(proposal("c", shared));
    EXPECT_EQ(store.rowCount(), 3);
    EXPECT_EQ(store.data(store.index(1), AIProposalStore::ReasonRole), QStringLiteral("b"));
    // The helper sets no kind, so this is the default of a new proposal.
    EXPECT_EQ(store.data(store.index(0), AIProposalStore::KindRole), QStringLiteral("trash"));
    store.remove(QUuid::createUuid());
    EXPECT_EQ(changed.count(), 3);  // an unknown id changes nothing
    // Both rows with this id go, yet only one signal is sent. With three appends and the first
    // clear that makes five; clearing an empty store adds none.
    store.remove(shared);
    ASSERT_EQ(store.count(), 1);
    EXPECT_EQ(store.items()[0].reason, QStringLiteral("b"));
    store.clear();
    EXPECT_EQ(store.count(), 0);
    store.clear();
    EXPECT_EQ(changed.count(), 5);
    store.append(proposal("d"));
    EXPECT_EQ(store.items().size(), 1);
}

TEST_F(Proposals, TrashProposalExpandsMeasuresAndQueues)
{
    allocate(home.path("Downloads/a.dmg"), 1'000'000);
    allocate(home.path("Cache/x/1.bin"), 200'000);
    allocate(home.path("Cache/x/.2.bin"), 100'000);
    const qint64 file = allocatedSize(home.path("Downloads/a.dmg"));
    const qint64 folder = allocatedSize(home.path("Cache/x/1.bin")) + allocatedSize(home.path("Cache/x/.2.bin"));
    // The number 42 is dropped and the other four are queued. The path that does not exist stays
    // in the list and adds nothing to the total.
    const QJsonObject input{{"paths", QJsonArray{"~/Downloads/a.dmg", 42, home.path("Cache/x"), home.path("Cache/x/1.bin"),
                                                "/nowhere/at/all"}},
                            {"reason", "Old stuff"}};
    const ToolAnswer answer = runTool(proposeTrashTool(sink, environment), input);
    EXPECT_TRUE(answer.immediate);
    const qint64 total = file + folder + allocatedSize(home.path("Cache/x/1.bin"));  // the file inside counts twice
    EXPECT_EQ(answer.object(), (QJsonObject{{"queued", 4}, {"totalBytes", double(total)},
                                            {"note", "Proposal queued for user review. The user must confirm before anything is moved."}}));
    ASSERT_EQ(store.count(), 1);
    const AIProposal queued = store.items()[0];
    EXPECT_EQ(queued.kind, AIProposal::Kind::trash);
    EXPECT_EQ(queued.reason, QStringLiteral("Old stuff"));
    EXPECT_EQ(queued.paths, (QStringList{home.path("Downloads/a.dmg"), home.path("Cache/x"), home.path("Cache/x/1.bin"),
                                         "/nowhere/at/all"}));
    EXPECT_EQ(queued.totalBytes, total);
    EXPECT_LE(qAbs(queued.createdAt.secsTo(QDateTime::currentDateTimeUtc())), 5);
}

TEST_F(Proposals, PathsThatAreNotAbsoluteAreDroppedAndDotsResolved)
{
    allocate(home.path("keep/a.bin"), 4096);
    // Only the tilde path and the one under /tmp survive: their dots are resolved and the closing
    // slash is removed. A tilde followed by a user name is not expanded, so that entry is dropped
    // like the relative ones.
    const QJsonObject input{{"paths", QJsonArray{"relative/a.bin", "", "./x", "~/keep/./../keep/a.bin", "/tmp/../no-such-brimlet-folder/", "~nosuchuser/x"}}};
    const QJsonObject reply = runTool(proposeReviewTool(sink, environment), input).object();
    EXPECT_EQ(reply, (QJsonObject{{"queued", 2}, {"totalBytes", double(allocatedSize(home.path("keep/a.bin")))}}));
    ASSERT_EQ(store.count(), 1);
    EXPECT_EQ(store.items()[0].paths, (QStringList{home.path("keep/a.bin"), "/no-such-brimlet-folder"}));
    EXPECT_EQ(store.items()[0].kind, AIProposal::Kind::review);
    EXPECT_EQ(store.items()[0].reason, QStringLiteral("For your review"));
    // The note about confirming a move belongs to the trash tool's answer alone.
    EXPECT_FALSE(reply.contains("note"));
}

TEST_F(Proposals, DefaultsWithoutArguments)
{
    // Input without a usable list still queues a proposal, with no paths in it, hence the three in
    // the store afterwards.
    for (const QJsonValue& input : {QJsonValue(QJsonObject()), QJsonValue("paths"), QJsonValue(QJsonObject{{"paths", "/a"}, {"reason", 5}})}) {
        const QJsonObject reply = runTool(proposeTrashTool(sink, environment), input).object();
        EXPECT_EQ(reply["queued"].toInt(), 0);
        EXPECT_EQ(reply["totalBytes"].toInt(), 0);
        EXPECT_TRUE(reply.contains("note"));
    }
    ASSERT_EQ(store.count(), 3);
    EXPECT_EQ(store.items()[0].reason, QStringLiteral("Suggested cleanup"));
    EXPECT_TRUE(store.items()[0].paths.isEmpty());
    // An empty reason is kept as given; the default steps in only where the reason is absent or
    // not a string.
    runTool(proposeTrashTool(sink, environment), QJsonObject{{"reason", ""}});
    EXPECT_EQ(store.items().last().reason, QString());
    // The schema asks the model for both arguments, although the tool copes without them.
    EXPECT_EQ(proposeSchema()["required"], (QJsonArray{"paths", "reason"}));
    const QJsonObject paths = proposeSchema().value("properties").toObject().value("paths").toObject();
    EXPECT_EQ(paths.value("items").toObject().value("type"), QLatin1String("string"));
}
