/*
 * Runs HttpClient against local servers to pin down which addresses may be asked, which body comes
 * back and when the caller gets nothing. A test builds a Client, starts a get and hands the
 * pending reply to await, which runs the Qt event loop until the reply is ready. Limits are
 * measured on the fake clock, so they pass only when a test advances it.
 */
#include "Async/FakeClock.h"
#include "Async/FakeTimers.h"
#include "Async/QtExecutor.h"
#include "Platform/HttpClient.h"
#include "Support/LoopbackHttpServer.h"

#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Response = LoopbackHttpServer::Response;

namespace {

std::optional<QByteArray> await(const Async<std::optional<QByteArray>>& reply)
{
    // This bound is in real time, since the client's own limits stand still with the fake clock
    // and could not end a hung wait.
    if (!QTest::qWaitFor([&] { return reply.isReady(); }, 20000))
        ADD_FAILURE() << "no answer";
    // The body is an optional inside another optional; flattening them makes a reply without a
    // value and an answer of nothing both nullopt.
    return reply.value().value_or(std::nullopt);
}

struct Client {
    std::shared_ptr<QtExecutor> executor = std::make_shared<QtExecutor>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    // Must stay last: members are initialized in order, and this one uses the executor and the
    // clock above.
    HttpClient http{executor, std::make_shared<FakeTimers>(clock)};
};

}  // namespace

TEST(HttpClient, AsksOnlyOverHttpsOrPlainHttpToThisMachine)
{
    // The lookalike host starts with a loopback address but is an ordinary name, so matching on a
    // prefix would wrongly allow it.
    const std::pair<const char*, bool> cases[] = {
        {"https://store.example.org/lookup", true}, {"http://127.0.0.1:8080/", true},
        {"http://localhost/", true},                {"http://LOCALHOST:1/", true},
        {"http://127.4.5.6/", true},                {"http://[::1]:9/", true},
        {"http://store.example.org/", false},       {"http://127.0.0.1.example.org/", false},
        {"ftp://127.0.0.1/", false},                {"https:///nohost", false},
        {"", false},
    };
    for (const auto& [text, allowed] : cases)
        EXPECT_EQ(HttpClient::isAllowed(QUrl(QString::fromLatin1(text))), allowed) << text;
}

TEST(HttpClient, GivesTheBodyWhateverTheStatus)
{
    LoopbackHttpServer server([](const LoopbackHttpServer::Request& request) -> std::optional<Response> {
        if (request.target == "/missing")
            return Response{404, R"({"error":"none"})"};
        if (request.target == "/broken")
            return Response{500, "oops"};
        return Response{200, "hello"};
    });
    Client client;
    EXPECT_EQ(await(client.http.get(server.url(QStringLiteral("/ok")), 4s)), QByteArray("hello"));
    EXPECT_EQ(await(client.http.get(server.url(QStringLiteral("/missing")), 4s)), QByteArray(R"({"error":"none"})"));
    EXPECT_EQ(await(client.http.get(server.url(QStringLiteral("/broken")), 4s)), QByteArray("oops"));
    ASSERT_EQ(server.requests().size(), 3);
    EXPECT_EQ(server.requests().front().method, "GET");
}

TEST(HttpClient, AFailedConnectionOrARefusedAddressGivesNothing)
{
    // Listening and closing again yields a port that nothing listens on, so the connection is
    // refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    Client client;
    EXPECT_EQ(await(client.http.get(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), 4s)), std::nullopt);
    EXPECT_EQ(await(client.http.get(QUrl(QStringLiteral("http://store.example.org/")), 4s)), std::nullopt);
}

TEST(HttpClient, FollowsRedirectsOnlyToAddressesThatMayBeAsked)
{
    LoopbackHttpServer server([](const LoopbackHttpServer::Request& request) -> std::optional<Response> {
        if (request.target == "/away")
            return Response{302, {}, "text/plain", {{"Location", "http://store.example.org/"}}};
        // This relative target leads back to the same server, whose handler answers /there with
        // 200.
        if (request.target == "/here")
            return Response{302, {}, "text/plain", {{"Location", "/there"}}};
        return Response{200, "arrived"};
    });
    Client client;
    EXPECT_EQ(await(client.http.get(server.url(QStringLiteral("/here")), 4s)), QByteArray("arrived"));
    EXPECT_EQ(await(client.http.get(server.url(QStringLiteral("/away")), 4s)), std::nullopt);
}

TEST(HttpClient, GivesUpWhenTheLimitPassesAfterTheRequestWasSent)
{
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) { return std::optional<Response>(); });
    Client client;
    const auto reply = client.http.get(server.url(), 4s);
    // The request must arrive before the clock moves, so that the limit passes while the answer is
    // awaited.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, 20000));
    client.clock->advance(3999ms);
    // Lets queued work run first; without it a reply given up too early could still look pending.
    // The next step brings the total to 3999 + 1 = 4000 ms, exactly the limit.
    QCoreApplication::processEvents();
    EXPECT_FALSE(reply.isReady());
    client.clock->advance(1ms);
    EXPECT_EQ(await(reply), std::nullopt);
}
