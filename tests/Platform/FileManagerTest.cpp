#include "Platform/FileManager.h"
#include "Support/QtPrinters.h"

#include <QByteArray>
#include <gmock/gmock.h>

namespace {

// No file manager can answer on a bus that does not exist, so every reveal takes the fallback.
class NoSessionBus {
public:
    NoSessionBus() : m_saved(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
    {
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("unix:path=/nonexistent/brimlet-tests-bus"));
    }
    ~NoSessionBus() { qputenv("DBUS_SESSION_BUS_ADDRESS", m_saved); }

private:
    QByteArray m_saved;
};

}  // namespace

TEST(FileManager, WithoutAFileManagerOpensTheHoldingFolderNeverTheItem)
{
    NoSessionBus bus;
    const struct {
        QUrl item;
        bool revealed;
        QList<QUrl> opened;
    } cases[] = {
        {QUrl::fromLocalFile("/home/me/.cache/app/data.bin"), true, {QUrl::fromLocalFile("/home/me/.cache/app")}},
        {QUrl::fromLocalFile("/home/me/.cache/app/"), true, {QUrl::fromLocalFile("/home/me/.cache")}},
        {QUrl::fromLocalFile("/home/me/weird name #1.txt"), true, {QUrl::fromLocalFile("/home/me")}},
        {QUrl("https://example.com/a"), false, {}},
        {QUrl(), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.toString().toStdString());
        QList<QUrl> opened;
        const bool revealed = FileManager::reveal(c.item, [&](const QUrl& folder) {
            opened << folder;
            return true;
        });
        EXPECT_EQ(revealed, c.revealed);
        EXPECT_EQ(opened, c.opened);
    }
}

TEST(FileManager, ReportsAFailedFallback)
{
    NoSessionBus bus;
    EXPECT_FALSE(FileManager::reveal(QUrl::fromLocalFile("/tmp/x"), [](const QUrl&) { return false; }));
    EXPECT_FALSE(FileManager::reveal(QUrl::fromLocalFile("/tmp/x"), {}));
}
