#include "Platform/FileManager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QFileInfo>

namespace FileManager {

namespace {

// A file manager started by the call itself may take a moment before it answers.
constexpr int showItemsTimeoutMs = 3000;

QUrl holdingFolder(const QUrl& item)
{
    return QUrl::fromLocalFile(QFileInfo(QDir::cleanPath(item.toLocalFile())).absolutePath());
}

QDBusMessage showItemsCall(const QUrl& item)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{item.toString(QUrl::FullyEncoded)} << QString();
    return call;
}

}  // namespace

bool reveal(const QUrl& item, FolderOpener openFolder)
{
    if (!item.isLocalFile() || item.toLocalFile().isEmpty())
        return false;
    auto fallBack = [openFolder = std::move(openFolder), folder = holdingFolder(item)] { return openFolder && openFolder(folder); };

    // A connection of its own for each reveal, made from the environment of the moment (a reveal
    // is rare) and closed once the answer is in.
    static int reveals = 0;
    const QString name = QStringLiteral("brimlet-reveal-%1").arg(++reveals);
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
    if (!bus.isConnected()) {
        QDBusConnection::disconnectFromBus(name);
        return fallBack();
    }
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(showItemsCall(item), showItemsTimeoutMs));
    QObject::connect(watcher, &QObject::destroyed, [name] { QDBusConnection::disconnectFromBus(name); });
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, fallBack = std::move(fallBack)] {
        watcher->deleteLater();
        if (watcher->isError())
            fallBack();
    });
    return true;
}

}  // namespace FileManager
