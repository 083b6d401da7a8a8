#include "Platform/HttpClient.h"

#include <QHostAddress>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

// The system's proxies for the world, none for this machine itself.
class LoopbackBypass final : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        if (HttpClient::isLoopback(query.url()))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

// Whether the reply carries a server's answer: a status error still has a body to read, a
// failed connection, a cancel or a broken transfer has none.
bool hasAnswer(const QNetworkReply& reply)
{
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return false;
    const int error = reply.error();
    return error == QNetworkReply::NoError || (error >= 201 && error <= 299)
        || error == QNetworkReply::ProtocolInvalidOperationError || (error >= 401 && error <= 499);
}

}  // namespace

HttpClient::HttpClient(std::shared_ptr<Executor> executor, std::shared_ptr<Timers> timers)
    : m_executor(std::move(executor)), m_timers(std::move(timers)), m_manager(std::make_unique<QNetworkAccessManager>())
{
    m_manager->setProxyFactory(new LoopbackBypass);  // the manager owns it
}

HttpClient::~HttpClient() = default;

bool HttpClient::isLoopback(const QUrl& url)
{
    const QString host = url.host();
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

bool HttpClient::isAllowed(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopback(url));
}

Async<std::optional<QByteArray>> HttpClient::get(const QUrl& url, std::chrono::milliseconds limit)
{
    Promise<std::optional<QByteArray>> promise(m_executor);
    if (!isAllowed(url)) {
        promise.resolve(std::nullopt);
        return promise.async();
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply* reply = m_manager->get(request);
    // Qt holds requests past six per host in a queue: the clock starts when this one goes out
    // (its connection opens, or it is sent on one already open), not when it is queued.
    const auto timer = std::make_shared<Timers::Handle>(0);
    const auto startClock = [reply, timer, limit, timers = m_timers] {
        if (*timer == 0)
            *timer = timers->schedule(limit, [reply = QPointer<QNetworkReply>(reply)] {
                if (reply)
                    reply->abort();
            });
    };
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, reply, startClock);
    QObject::connect(reply, &QNetworkReply::requestSent, reply, startClock);
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
        if (isAllowed(target))
            Q_EMIT reply->redirectAllowed();
        else
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, promise, timers = m_timers, timer] {
        timers->cancel(*timer);
        promise.resolve(hasAnswer(*reply) ? std::optional(reply->readAll()) : std::nullopt);
        reply->deleteLater();
    });
    return promise.async();
}
