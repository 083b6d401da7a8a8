#pragma once

#include "Async/Async.h"
#include "Async/Timers.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

// GET requests on the thread that makes the client (the main thread). TLS is verified as Qt does
// by default; plain HTTP goes only to a loopback host, never through a proxy.
class HttpClient {
public:
    HttpClient(std::shared_ptr<Executor> executor, std::shared_ptr<Timers> timers);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The body of the answer, whatever its status code; nothing for an address that may not be
    // asked, a transport error, or an answer not complete `limit` after the request was sent.
    // Redirects are followed only to addresses that may be asked.
    Async<std::optional<QByteArray>> get(const QUrl& url, std::chrono::milliseconds limit);

    // HTTPS, or HTTP to "localhost" or a loopback address.
    static bool isAllowed(const QUrl& url);
    static bool isLoopback(const QUrl& url);

private:
    std::shared_ptr<Executor> m_executor;
    std::shared_ptr<Timers> m_timers;
    std::unique_ptr<QNetworkAccessManager> m_manager;
};
