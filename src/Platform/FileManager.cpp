#include "Platform/FileManager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>

namespace FileManager {

namespace {

constexpr int showItemsTimeoutMs = 3000;

// A connection of its own, made from the environment at the moment of the call (a reveal is rare).
bool showItems(const QUrl& item)
{
    const QString name = QStringLiteral("brimlet-reveal");
    struct Disconnect {
        QString name;
        ~Disconnect() { QDBusConnection::disconnectFromBus(name); }
    } disconnect{name};
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{item.toString(QUrl::FullyEncoded)} << QString();
    return bus.call(call, QDBus::Block, showItemsTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

}  // namespace

bool reveal(const QUrl& item, const FolderOpener& openFolder)
{
    if (!item.isLocalFile() || item.toLocalFile().isEmpty())
        return false;
    if (showItems(item))
        return true;
    const QString parent = QFileInfo(QDir::cleanPath(item.toLocalFile())).absolutePath();
    return openFolder && openFolder(QUrl::fromLocalFile(parent));
}

}  // namespace FileManager
