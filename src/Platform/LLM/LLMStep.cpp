#include "Platform/LLM/LLMStep.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

namespace LLM {

namespace {

constexpr qsizetype kErrorBodyLimit = 64 * 1024;
// What one turn of the event loop reads of a fast stream; the rest waits for the next turn, so
// the window draws between the slices however fast the server sends.
constexpr qsizetype kReadSlice = 256 * 1024;

int statusOf(QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

}  // namespace

QNetworkAccessManager* makeNetwork(QObject* parent)
{
    auto* network = new QNetworkAccessManager(parent);
    // Conversations and keys go straight to the provider, never through a proxy.
    network->setProxy(QNetworkProxy::NoProxy);
    return network;
}

QString scrub(QString text, const QString& secret)
{
    // Queries and fragments go first: they may hold the key, and the mark's blank would end
    // an address pattern applied after it.
    static const QRegularExpression addressTail(QStringLiteral(R"((\b[A-Za-z][A-Za-z0-9+.-]*://[^\s"'<>?#]*)[?#][^\s"'<>]*)"));
    text.replace(addressTail, QStringLiteral("\\1"));
    if (secret.isEmpty())
        return text;
    const QString mark = QStringLiteral("[key removed]");
    text.replace(secret, mark);
    text.replace(QString::fromLatin1(QUrl::toPercentEncoding(secret)), mark);
    return text;
}

Step::Step(QNetworkAccessManager* network, const Model& model, const StepRequest& request, Handlers handlers,
           QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_handlers(std::move(handlers))
    , m_decoder(wire(model.adapter.wire).decoder())
{
    const Wire& protocol = wire(model.adapter.wire);
    const QUrl url = protocol.url(model);
    QNetworkRequest http(url);
    http.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    http.setRawHeader("Accept", "text/event-stream");
    for (const auto& [name, value] : model.adapter.headers)
        http.setRawHeader(name, value);
    if (!model.adapter.apiKey.isEmpty())
        http.setRawHeader(model.adapter.keyHeader, model.adapter.keyPrefix + model.adapter.apiKey.toUtf8());
    // A redirect may only stay on the same scheme, host and port, where the key was meant to go.
    http.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);

    if (!isAllowedBaseURL(url)) {
        // Reported once the caller is listening, never before the constructor returns.
        QMetaObject::invokeMethod(this, [this] { fail({Error::Kind::insecure, 0, {}}); }, Qt::QueuedConnection);
        return;
    }
    const QByteArray body = QJsonDocument(protocol.body(request)).toJson(QJsonDocument::Compact);
    m_reply = network->post(http, body);
    connect(m_reply, &QNetworkReply::readyRead, this, &Step::readAvailable);
    connect(m_reply, &QNetworkReply::finished, this, &Step::finished);
}

Step::~Step()
{
    abort();
}

void Step::abort()
{
    m_over = true;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void Step::readAvailable()
{
    if (m_over || !m_reply)
        return;
    const QByteArray bytes = m_reply->read(kReadSlice);
    readLater();
    const int status = statusOf(m_reply);
    if (status >= 300) {
        if (m_errorBody.size() < kErrorBodyLimit)
            m_errorBody += bytes.left(kErrorBodyLimit - m_errorBody.size());
        return;
    }
    if (deliver(m_parser.feed(bytes)) && m_parser.overflowed())
        fail({Error::Kind::eventTooLong, status, {}});
}

bool Step::deliver(const QList<SseEvent>& events)
{
    for (const SseEvent& event : events) {
        for (const QString& delta : m_decoder->feed(event)) {
            m_handlers.onText(delta);
            if (m_over)
                return false;  // the listener aborted the step
        }
        if (m_decoder->overflowed()) {
            fail({Error::Kind::tooManyCalls, statusOf(m_reply), {}});
            return false;
        }
    }
    return true;
}

// Another slice is read in the next turn of the event loop, and the end waits until none is left.
void Step::readLater()
{
    if (m_readQueued || m_reply->bytesAvailable() == 0)
        return;
    m_readQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        m_readQueued = false;
        readAvailable();
        if (m_finishPending)
            finished();
    }, Qt::QueuedConnection);
}

void Step::finished()
{
    if (m_over)
        return;
    m_finishPending = true;
    readAvailable();
    if (m_over || m_readQueued)
        return;
    const int status = statusOf(m_reply);
    const auto networkError = m_reply->error();
    if (networkError == QNetworkReply::InsecureRedirectError || networkError == QNetworkReply::TooManyRedirectsError)
        return fail({Error::Kind::redirected, status, {}});
    if (status >= 300)
        return fail({Error::Kind::status, status, scrubbed(errorMessage(m_errorBody).value_or(QString()))});
    if (networkError != QNetworkReply::NoError)
        return fail({Error::Kind::network, status, scrubbed(m_reply->errorString())});
    if (!deliver(m_parser.finish()))
        return;
    StepResult result = m_decoder->result();
    if (result.error)
        return fail({Error::Kind::provider, status, scrubbed(*result.error)});
    if (result.blocked)
        return fail({Error::Kind::blocked, status, scrubbed(*result.blocked)});
    if (result.malformed)
        return fail({Error::Kind::unreadable, status, {}});
    if (!result.complete)
        return fail({Error::Kind::incomplete, status, {}});
    m_over = true;
    m_reply->deleteLater();
    const auto onDone = m_handlers.onDone;  // the listener may let this step go meanwhile
    onDone(result);
}

void Step::fail(Error error)
{
    if (m_over)
        return;
    abort();
    const auto onError = m_handlers.onError;
    onError(error);
}

QString Step::scrubbed(QString text) const
{
    return scrub(std::move(text), m_model.adapter.apiKey);
}

}  // namespace LLM
