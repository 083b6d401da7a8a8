/*
 * Asks a store lookup service for the version and track number behind each bundle identifier, and
 * turns a track number into a store link. A check builds one request per distinct identifier,
 * sends them all without waiting in between, and gathers the decoded answers in a shared
 * collection. The reply that brings its counter to zero resolves the promise. An identifier with
 * no usable address or answer is simply absent from the result, so a failed lookup looks the same
 * as an unknown application.
 */
#include "Services/ApplicationsService.h"

#include "Models/Json.h"
#include "Platform/HttpClient.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace {

// The members of the store's answer that are read; any of them missing or of another type
// spoils the whole answer.
struct LookupResult {
    qint64 trackId = 0;
    QString version;
};

void from_json(const nlohmann::json& j, LookupResult& result)
{
    result.trackId = Json::member<qint64>(j, "trackId");
    result.version = Json::member<QString>(j, "version");
}

struct LookupAnswer {
    qint64 resultCount = 0;
    std::vector<LookupResult> results;
};

void from_json(const nlohmann::json& j, LookupAnswer& answer)
{
    answer.resultCount = Json::member<qint64>(j, "resultCount");
    answer.results = Json::member<std::vector<LookupResult>>(j, "results");
}

// What the lookups of one check share until the last one is in.
struct Collection {
    QHash<QString, AppUpdateInfo> found;
    // Replies still outstanding; failed ones count down too, or the promise would never resolve.
    qsizetype pending = 0;
    std::shared_ptr<HttpClient> client;
};

}  // namespace

namespace ApplicationsService {

UpdateLookup UpdateLookup::standard(std::shared_ptr<Executor> executor, std::shared_ptr<Timers> timers)
{
    return {QStringLiteral(BRIMLET_UPDATE_LOOKUP_BASE), std::chrono::milliseconds(4000), std::move(executor),
            std::move(timers)};
}

std::optional<QUrl> lookupUrl(const QString& baseAddress, const QString& bundleID)
{
    if (baseAddress.isEmpty())
        return std::nullopt;
    // Encoding keeps the identifier a single query value: "a&b" is sent as "a%26b" and cannot
    // start a second parameter.
    const QString text = baseAddress + QStringLiteral("lookup?bundleId=")
        + QString::fromLatin1(QUrl::toPercentEncoding(bundleID));
    const QUrl url(text, QUrl::StrictMode);
    if (!HttpClient::isAllowed(url))
        return std::nullopt;
    return url;
}

std::optional<AppUpdateInfo> decodeLookup(const QByteArray& body)
{
    const auto json = Json::parse(body);
    if (!json || !json->is_object())
        return std::nullopt;
    const auto answer = Json::decode<LookupAnswer>(*json);
    // The count and the list are separate claims of the answer, so both are tested: front() on an
    // empty vector is undefined.
    if (!answer || answer->resultCount < 1 || answer->results.empty())
        return std::nullopt;
    return AppUpdateInfo{answer->results.front().version, answer->results.front().trackId};
}

Async<QHash<QString, AppUpdateInfo>> checkUpdates(const QStringList& bundleIDs, const UpdateLookup& lookup)
{
    Promise<QHash<QString, AppUpdateInfo>> promise(lookup.executor);
    QList<std::pair<QString, QUrl>> requests;
    QStringList distinct = bundleIDs;
    distinct.removeDuplicates();
    for (const QString& bundleID : distinct)
        if (const auto url = lookupUrl(lookup.baseAddress, bundleID))
            requests.append({bundleID, *url});
    // With no request there is no reply to resolve the promise, so it is resolved here with an
    // empty hash.
    if (requests.isEmpty()) {
        promise.resolve(QHash<QString, AppUpdateInfo>());
        return promise.async();
    }
    auto collection = std::make_shared<Collection>();
    // Set in full before the first request; counted up inside the loop, an early reply could reach
    // zero while others were still to be sent.
    collection->pending = requests.size();
    collection->client = std::make_shared<HttpClient>(lookup.executor, lookup.timers);
    for (const auto& [bundleID, url] : requests) {
        const auto collect = [collection, promise, bundleID](const std::optional<QByteArray>& body) {
            if (body)
                if (const auto info = decodeLookup(*body))
                    collection->found.insert(bundleID, *info);
            if (--collection->pending == 0) {
                promise.resolve(collection->found);
                // Callbacks share ownership of the collection, so the client is released
                // explicitly once the last reply is in.
                collection->client.reset();
            }
        };
        collection->client->get(url, lookup.limit).then(collect);
    }
    return promise.async();
}

std::optional<QUrl> appStoreLink(qint64 trackID, const QString& webHost)
{
    if (webHost.isEmpty())
        return std::nullopt;
    const QUrl url(QStringLiteral("macappstore://") + webHost + QStringLiteral("/app/id") + QString::number(trackID),
                   QUrl::StrictMode);
    // A URL can be valid without a host, hence the second test.
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

void openAppStore(const AppUpdateInfo& update, const UrlOpener& open)
{
    if (const auto link = appStoreLink(update.trackID, QStringLiteral(BRIMLET_STORE_WEB_HOST)))
        open(*link);
}

}  // namespace ApplicationsService
