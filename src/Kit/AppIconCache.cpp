/*
 * Serves icons from a bounded in-memory cache. On a miss, load() runs the finder on the executor's
 * background side, then posts back to the main thread, where the result is stored and delivered,
 * so the cache itself is not touched by the worker.
 */
#include "Kit/AppIconCache.h"

#include "Kit/AppIconDecoder.h"
#include "Async/QtExecutor.h"
#include "Platform/AppIconSource.h"

#include <QDir>

AppIconCache::AppIconCache(std::shared_ptr<Executor> executor, Finder finder, int countLimit)
    : m_executor(std::move(executor)), m_finder(std::move(finder)), m_images(countLimit)
{
}

AppIconCache& AppIconCache::shared()
{
    static AppIconCache cache(std::make_shared<QtExecutor>());
    return cache;
}

QString AppIconCache::keyOf(const QString& path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(path);
}

std::optional<QImage> AppIconCache::find(const QString& path) const
{
    // The cache owns the object and may delete it on a later insert, so a copy is returned.
    if (const QImage* image = m_images.object(keyOf(path)))
        return *image;
    return std::nullopt;
}

void AppIconCache::insert(const QString& key, const QImage& image)
{
    // The cache takes ownership; a cost of 1 per icon makes the maximum cost a count of icons.
    m_images.insert(key, new QImage(image), 1);
}

void AppIconCache::load(const Request& request, QObject* context, std::function<void(const QImage&)> done)
{
    const QString key = keyOf(request.path);
    if (const auto hit = find(key)) {
        done(*hit);
        return;
    }
    Request own = request;
    own.path = key;
    // `this` is captured unguarded, so the cache must outlive its pending tasks; `context` is
    // tracked by a QPointer, checked back on the main thread.
    m_executor->runInBackground([this, own, guard = QPointer<QObject>(context), done = std::move(done)] {
        QImage image = m_finder(own);
        m_executor->postToMain([this, key = own.path, guard, done, image = std::move(image)] {
            if (!image.isNull())
                insert(key, image);
            if (guard)
                done(image);
        });
    });
}

QImage AppIconCache::lookUp(const Request& request)
{
    const QString file = AppIconSource::locate(request.path, request.name, request.theme, kDecodeEdge);
    return file.isEmpty() ? QImage() : AppIconDecoder::decode(file, kDecodeEdge);
}
