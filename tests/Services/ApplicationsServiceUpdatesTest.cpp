/*
 * Checks the search for updates against local HTTP servers, and the building of addresses and
 * decoding of answers on their own. A lookup test starts a server, puts its address into the
 * lookup, calls checkUpdates and lets the Qt event loop run until the map from identifier to
 * version and track number is there. Network traffic is real throughout, while the time limit runs
 * on a fake clock or on real timers, depending on the test. The last tests call lookupUrl,
 * decodeLookup and appStoreLink directly and need no server.
 */
#include "Async/FakeClock.h"
#include "Async/FakeTimers.h"
#include "Async/QtExecutor.h"
#include "Async/QtTimers.h"
#include "Services/ApplicationsService.h"
#include "Support/LoopbackHttpServer.h"
#include "Support/FuzzMutator.h"
#include "Support/ScriptedHttpServer.h"

#include <QMap>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Response = LoopbackHttpServer::Response;
using Updates = QHash<QString, AppUpdateInfo>;
namespace Apps = ApplicationsService;

namespace {

// The track number goes in without quotes and the version with them, as decodeLookup accepts only
// a number for the one and a string for the other. The version is not escaped, so it must not
// contain a quote.
QByteArray answer(qint64 trackId, const char* version)
{
    return QStringLiteral(R"({"resultCount":1,"results":[{"trackId":%1,"version":"%2","kind":"software"}]})")
        .arg(trackId)
        .arg(QString::fromLatin1(version))
        .toUtf8();
}

// A store that answers each identifier from its table, holds those named "slow" and answers
// everything else with no result.
class FakeStore {
public:
    explicit FakeStore(QMap<QString, QByteArray> answers) : m_answers(std::move(answers)) {}

    QString base() const { return server.url(QStringLiteral("/")).toString(); }
    // Counts by the decoded query value, which shows whether an identifier was asked for more than
    // once.
    qsizetype requestsFor(const QString& bundleID) const
    {
        return std::count_if(server.requests().begin(), server.requests().end(), [&](const auto& request) {
            return request.queryValue(QStringLiteral("bundleId")) == bundleID;
        });
    }

    // The handler keeps a pointer to this store and reads the table when a request comes in. The
    // store therefore has to stay where it was created for as long as requests can arrive.
    LoopbackHttpServer server{[this](const LoopbackHttpServer::Request& request) -> std::optional<Response> {
        const QString bundleID = request.queryValue(QStringLiteral("bundleId"));
        if (bundleID.startsWith(QLatin1String("slow")))
            return std::nullopt;
        return Response{200, m_answers.value(bundleID, R"({"resultCount":0,"results":[]})")};
    }};

private:
    QMap<QString, QByteArray> m_answers;
};

// Joins a real executor for the network with timers on a fake clock. Answers arrive by themselves,
// but the 4 s limit passes only when a test advances the clock, so a slow machine cannot make a
// lookup run out of time.
struct Lookup {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    Apps::UpdateLookup lookup{{}, 4s, std::make_shared<QtExecutor>(), std::make_shared<FakeTimers>(clock)};

    explicit Lookup(const QString& base) { lookup.baseAddress = base; }

    Updates check(const QStringList& bundleIDs) const { return await(Apps::checkUpdates(bundleIDs, lookup)); }

    // Runs the event loop for up to 20 s of real time, because the answers are delivered through
    // it. Without a result the test is marked as failed and goes on with an empty map. It is
    // static so that tests with real timers can use it too.
    static Updates await(const Async<Updates>& result)
    {
        if (!QTest::qWaitFor([&] { return result.isReady(); }, 20000))
            ADD_FAILURE() << "no result";
        return result.value().value_or(Updates());
    }
};

}  // namespace

// checkUpdates is not told which version is installed, so 0.9 is reported just like 2.0 and
// comparing is left to the caller. Seven identifiers with one repeat give six requests. The
// broken, the non-JSON and the empty answer are left out without harming the other three.
TEST(ApplicationsUpdates, KeepsEveryAnswerNewerOrNotAndAsksOncePerIdentifier)
{
    FakeStore store({{QStringLiteral("com.newer"), answer(11, "2.0")},
                     {QStringLiteral("com.older"), answer(12, "0.9")},
                     {QStringLiteral("com.equal"), answer(13, "1.0")},
                     {QStringLiteral("com.bad"), "{not json"},
                     {QStringLiteral("com.error"), "<html>502</html>"}});
    const Updates updates
        = Lookup(store.base())
              .check({QStringLiteral("com.newer"), QStringLiteral("com.older"), QStringLiteral("com.equal"),
                      QStringLiteral("com.bad"), QStringLiteral("com.error"), QStringLiteral("com.unknown"),
                      QStringLiteral("com.newer")});
    EXPECT_EQ(updates, (Updates{{QStringLiteral("com.newer"), {QStringLiteral("2.0"), 11}},
                                {QStringLiteral("com.older"), {QStringLiteral("0.9"), 12}},
                                {QStringLiteral("com.equal"), {QStringLiteral("1.0"), 13}}}));
    EXPECT_EQ(store.requestsFor(QStringLiteral("com.newer")), 1);
    EXPECT_EQ(store.server.requests().size(), 6);
    EXPECT_EQ(store.server.requests().front().url().path(), QStringLiteral("/lookup"));
}

TEST(ApplicationsUpdates, AsksForManyIdentifiersAtOnce)
{
    QMap<QString, QByteArray> answers;
    QStringList ids;
    for (int i = 0; i < 40; ++i) {
        ids << QStringLiteral("org.example.app%1").arg(i);
        answers.insert(ids.last(), answer(1000 + i, "3.1"));
    }
    FakeStore store(answers);
    const Updates updates = Lookup(store.base()).check(ids);
    ASSERT_EQ(updates.size(), 40);
    // Each identifier has its own track number, from 1000 for app0 to 1039 for app39, so answers
    // assigned to the wrong identifier would show.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(updates.value(ids[i]).trackID, 1000 + i);
}

TEST(ApplicationsUpdates, AnAnswerNotInWithinTheLimitIsLeftOut)
{
    FakeStore store({});
    Lookup lookup(store.base());
    const auto result = Apps::checkUpdates({QStringLiteral("slow.one")}, lookup.lookup);
    // The request has to be with the server before the clock moves. Time advanced before the limit
    // has started would not count towards it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.server.requests().size() == 1; }, 20000));
    // 3999 ms leave the request 1 ms short of its limit, and the next step reaches exactly 4000.
    lookup.clock->advance(3999ms);
    // Gives a result that came too early the chance to be delivered before the check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(result.isReady());
    lookup.clock->advance(1ms);
    EXPECT_EQ(Lookup::await(result), Updates());
}

TEST(ApplicationsUpdates, ASlowAnswerSpoilsNoOther)
{
    // The real 4 s limit on real timers: the quick answer is in long before it.
    FakeStore store({{QStringLiteral("com.fast"), answer(7, "5.0")}});
    Apps::UpdateLookup lookup
        = Apps::UpdateLookup::standard(std::make_shared<QtExecutor>(), std::make_shared<QtTimers>());
    lookup.baseAddress = store.base();
    // The result is ready only when each request has been answered or has run out of time. The
    // held one makes this test last about the full limit, and the quick answer must still be in
    // the map.
    const auto result = Apps::checkUpdates({QStringLiteral("slow.one"), QStringLiteral("com.fast")}, lookup);
    EXPECT_EQ(Lookup::await(result), (Updates{{QStringLiteral("com.fast"), {QStringLiteral("5.0"), 7}}}));
    EXPECT_EQ(store.server.requests().size(), 2);
}

// The limit is counted from the sending of each request, not from the call. Counted from the call,
// the third wave at 4.5 s would miss the 4 s and only 12 of the 18 answers would be left.
TEST(ApplicationsUpdates, EveryAnswerWithinTheLimitOfItsOwnRequestCountsThoughRequestsQueue)
{
    // Qt sends six at a time to one host: 18 answers each 1.5 s after its request come in three
    // waves, the last one 4.5 s after the first request went out.
    ScriptedHttpServer server;
    QStringList ids;
    for (int i = 0; i < 18; ++i) {
        ids << QStringLiteral("org.example.app%1").arg(i);
        // The responses are queued without regard to the identifier, so all are alike and the test
        // checks only how many arrive.
        ScriptedHttpServer::Response response = ScriptedHttpServer::Response::json(200, answer(7, "2.0"));
        response.pieces.front().delayMs = 1500;
        server.enqueue(response);
    }
    Apps::UpdateLookup lookup
        = Apps::UpdateLookup::standard(std::make_shared<QtExecutor>(), std::make_shared<QtTimers>());
    lookup.baseAddress = server.url(QStringLiteral("/")).toString();
    EXPECT_EQ(Lookup::await(Apps::checkUpdates(ids, lookup)).size(), 18);
}

TEST(ApplicationsUpdates, NoIdentifierOrNoAddressAsksNothing)
{
    FakeStore store({{QStringLiteral("com.newer"), answer(11, "2.0")}});
    EXPECT_EQ(Lookup(store.base()).check({}), Updates());
    // An empty base address gives no request address, so even a known identifier yields an empty
    // map.
    EXPECT_EQ(Lookup(QString()).check({QStringLiteral("com.newer")}), Updates());
    EXPECT_TRUE(store.server.requests().isEmpty());
}

TEST(ApplicationsUpdates, TheRequestCarriesTheIdentifierAsAQueryValue)
{
    const QString base = QStringLiteral("https://store.example.org/");
    EXPECT_EQ(Apps::lookupUrl(base, QStringLiteral("com.example-app.Editor2")),
              QUrl(QStringLiteral("https://store.example.org/lookup?bundleId=com.example-app.Editor2")));
    // Characters with a meaning in an address are encoded, or "&b" would begin a second parameter
    // and "#" would cut the query off. "é" becomes its two UTF-8 bytes, %C3%A9.
    EXPECT_EQ(Apps::lookupUrl(base, QStringLiteral("a&b=c d/é?#")),
              QUrl(QStringLiteral("https://store.example.org/lookup?bundleId=a%26b%3Dc%20d%2F%C3%A9%3F%23")));
    EXPECT_EQ(Apps::lookupUrl(QString(), QStringLiteral("com.example")), std::nullopt);
    // The same host is accepted with https above and gives no address with plain http.
    EXPECT_EQ(Apps::lookupUrl(QStringLiteral("http://store.example.org/"), QStringLiteral("com.example")),
              std::nullopt);
    EXPECT_EQ(Apps::lookupUrl(QStringLiteral("not an address"), QStringLiteral("com.example")), std::nullopt);
}

TEST(ApplicationsUpdates, ReadsTheFirstResultOfAWholeAnswer)
{
    // The whole answer has to be sound, although only its first result is used: a second result
    // without a track number spoils a good first one. Types are strict, so "1" is no track number,
    // 1.5 is no whole one and 1.0 is no count. A count of zero gives nothing even when a result
    // follows.
    const std::pair<const char*, std::optional<AppUpdateInfo>> cases[] = {
        {R"({"resultCount":1,"results":[{"trackId":42,"version":"1.2.3"}]})",
         AppUpdateInfo{QStringLiteral("1.2.3"), 42}},
        {R"({"resultCount":2,"results":[{"trackId":1,"version":"9"},{"trackId":2,"version":"8"}]})",
         AppUpdateInfo{QStringLiteral("9"), 1}},
        {R"({"resultCount":0,"results":[{"trackId":1,"version":"9"}]})", std::nullopt},
        {R"({"resultCount":1,"results":[]})", std::nullopt},
        {R"({"resultCount":1,"results":[{"trackId":1}]})", std::nullopt},
        {R"({"resultCount":1,"results":[{"trackId":1,"version":2}]})", std::nullopt},
        {R"({"resultCount":1,"results":[{"trackId":"1","version":"2"}]})", std::nullopt},
        {R"({"resultCount":1,"results":[{"trackId":1.5,"version":"2"}]})", std::nullopt},
        {R"({"resultCount":1.0,"results":[{"trackId":1,"version":"2"}]})", std::nullopt},
        {R"({"results":[{"trackId":1,"version":"2"}]})", std::nullopt},
        {R"({"resultCount":1,"results":{"trackId":1,"version":"2"}})", std::nullopt},
        {R"({"resultCount":2,"results":[{"trackId":1,"version":"2"},{"version":"3"}]})", std::nullopt},
        {R"([{"resultCount":1}])", std::nullopt},
        {"", std::nullopt},
        {"{\"resultCount\":1,\"results\":[{\"trackId\":1,\"version\":\"\xff\"}]}", std::nullopt},
    };
    for (const auto& [body, expected] : cases)
        EXPECT_EQ(Apps::decodeLookup(QByteArray(body)), expected) << body;
}

TEST(ApplicationsUpdates, TheStoreLinkNamesTheTrackIdentifier)
{
    const auto link = Apps::appStoreLink(42, QStringLiteral("apps.example.org"));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->scheme(), QStringLiteral("macappstore"));
    EXPECT_EQ(link->host(), QStringLiteral("apps.example.org"));
    EXPECT_EQ(link->path(), QStringLiteral("/app/id42"));
    EXPECT_EQ(Apps::appStoreLink(42, QString()), std::nullopt);
    // A host with a space or a slash gives no link at all, just like an empty one.
    EXPECT_EQ(Apps::appStoreLink(42, QStringLiteral("bad host/")), std::nullopt);
}

// Changed answers may decode or not, but never to a track number that was not in them. For a
// result of 42, the digits "42" have to occur in the input.
TEST(ApplicationsUpdates, DamagedAnswersGiveAWholeResultOrNothing)
{
    FuzzMutator fuzz(13);
    const QList<QByteArray> samples{answer(42, "1.2.3"), R"({"resultCount":0,"results":[]})",
                                    R"({"resultCount":2,"results":[{"trackId":1,"version":"9","kind":"software"},{"trackId":2,"version":"8"}]})"};
    QList<QByteArray> inputs = fuzz.inputs(samples, 4000);
    // Brackets nested 100,000 deep stand in place of the results. The decoder has to return from
    // this without running out of stack.
    inputs << R"({"resultCount":1,"results":)" + FuzzMutator::deepNesting("[", "]", 100'000, "{}") + "}";
    for (const QByteArray& input : inputs) {
        if (const auto info = Apps::decodeLookup(input)) {
            ASSERT_TRUE(input.contains(QByteArray::number(info->trackID))) << input.toStdString();
        }
    }
}
