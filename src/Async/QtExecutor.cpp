/*
 * Hands background work to a thread pool and main work to the application object's event loop.
 */
#include "Async/QtExecutor.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

QtExecutor::QtExecutor(QThreadPool* pool)
    : m_pool(pool ? pool : QThreadPool::globalInstance())
{
}

void QtExecutor::runInBackground(std::function<void()> work)
{
    m_pool->start(std::move(work));
}

void QtExecutor::postToMain(std::function<void()> work)
{
    // Queued, so work posted from the main thread also waits for the event loop.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}
