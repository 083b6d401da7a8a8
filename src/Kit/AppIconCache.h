#pragma once

#include "Async/Executor.h"

#include <QCache>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The icons of applications (or of any file) by path, for the whole process: each is looked up
// and decoded once on a worker thread and kept here, so a long list asks the disk once per path.
// Bounded by count; the cache drops its least recently used icon first. Main thread only.
class AppIconCache {
public:
    static constexpr int kCountLimit = 512;
    // Icons are decoded at this edge in pixels, enough for the largest place one is shown.
    static constexpr int kDecodeEdge = 128;

    struct Request {
        QString path;   // the bundle or file
        QString name;   // the application's name, for the desktop's icon theme
        QString theme;  // the desktop's icon theme name
    };
    using Finder = std::function<QImage(const Request&)>;  // runs on a worker thread

    explicit AppIconCache(std::shared_ptr<Executor> executor, Finder finder = lookUp, int countLimit = kCountLimit);

    // The one cache of the program, made on first use.
    static AppIconCache& shared();

    // The key of a path: two spellings of the same path share one entry.
    static QString keyOf(const QString& path);

    std::optional<QImage> find(const QString& path) const;
    int count() const { return int(m_images.count()); }
    int countLimit() const { return int(m_images.maxCost()); }

    // A hit answers at once. Otherwise the icon is looked up on a worker thread; a found icon is
    // kept even when `context` has gone meanwhile, a missing one keeps nothing so the next
    // showing looks again. `done` runs on the main thread with the icon or a null image, unless
    // `context` has gone.
    void load(const Request& request, QObject* context, std::function<void(const QImage&)> done);

    // The real lookup: the icon file the platform names, decoded at kDecodeEdge.
    static QImage lookUp(const Request& request);

private:
    void insert(const QString& key, const QImage& image);

    std::shared_ptr<Executor> m_executor;
    Finder m_finder;
    QCache<QString, QImage> m_images;
};
