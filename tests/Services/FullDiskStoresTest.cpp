// Every store of the program on a disk full to its last byte: a save fails, the old file stays
// byte for byte, the failure is logged once with the file, and the next save after space returns
// works.
#include "Platform/Defaults.h"
#include "Platform/DesktopUserNotificationCenter.h"
#include "Platform/Paths.h"
#include "Platform/SystemLog.h"
#include "Services/ActivityLog.h"
#include "Services/AppLog.h"
#include "Services/Cleanup/DunlinWhitelist.h"
#include "Services/Persistence.h"
#include "Support/FullDisk.h"
#include "Support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The marker keeps a file that cannot be opened apart from one that is empty; the test checks for
// both.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The path is a function and not a string because the table is built before a test has chosen its
// home; it must be asked for once the home is on the small disk.
struct Store {
    const char* name;
    std::function<QString()> file;
    std::function<void(int generation)> save;  // a save whose bytes differ per generation
};

// GoogleTest finds this through the namespace of Store and prints the name in messages instead of
// the raw bytes of the struct.
void PrintTo(const Store& store, std::ostream* out) { *out << store.name; }

void saveDefaults(int generation)
{
    Defaults defaults(Paths::configFolder() + QStringLiteral("/defaults.json"));
    defaults.set(QStringLiteral("tk:excludedPaths"), QStringList{QStringLiteral("/protected/%1").arg(generation)});
}

// The identifier stays the same and the title carries the generation, so the saved bytes differ.
// The trigger lies far ahead.
void saveNotification(int generation)
{
    DesktopUserNotificationCenter center;
    center.add({QStringLiteral("tk.reminder"), QStringLiteral("Reminder %1").arg(generation), QStringLiteral("b"), false,
                CalendarTrigger{2099, 1, 1, 9, 0}});
}

void saveWhitelist(int generation)
{
    DunlinWhitelist::sync({QStringLiteral("/home/someone/kept-%1").arg(generation)});
}

// To cover another store, add a row. The name becomes part of the test name, so it must be unique
// and made of letters and digits.
const Store kStores[] = {
    {"defaults", [] { return Paths::configFolder() + QStringLiteral("/defaults.json"); }, saveDefaults},
    {"scanResults", [] { return Persistence::fileFor(QStringLiteral("scanResults")); },
     [](int generation) { Persistence::save(QStringLiteral("results %1").arg(generation), QStringLiteral("scanResults")); }},
    {"activity", [] { return Persistence::fileFor(ActivityLog::cacheKey); },
     [](int generation) { ActivityLog::record(QStringLiteral("Cleaned %1").arg(generation), {}, TkIcon::trash, 1); }},
    {"notifications", [] { return Paths::dataFolder() + QStringLiteral("/notifications.json"); }, saveNotification},
    {"whitelist", [] { return DunlinWhitelist::filePath(); }, saveWhitelist},
};

class FullDiskStores : public testing::TestWithParam<Store> {
protected:
    // Runs even when an ASSERT ends the body early, so the handler, which refers to a list local
    // to the test, is not left in place for the next one.
    void TearDown() override { SystemLog::setHandler({}); }

    TempHome m_home;
};

}  // namespace

TEST_P(FullDiskStores, KeepTheOldFileLogOnceAndSaveAgainWhenSpaceReturns)
{
    FullDisk disk(m_home.root() + QStringLiteral("/disk"));
    // Where the small disk cannot be set up, the test is skipped with the reason rather than
    // failed.
    if (!disk.refusal().isEmpty())
        GTEST_SKIP() << disk.refusal().toStdString();
    // Declared after the disk, so it is destroyed before the disk is.
    HomeOn onDisk(disk.path());
    const Store& store = GetParam();
    // Asked for after the home has moved; earlier it would name a file outside the full disk.
    const QString file = store.file();
    store.save(1);
    const QByteArray old = readFile(file);
    ASSERT_NE(old, "<missing>");
    ASSERT_FALSE(old.isEmpty());
    // Done while there is still room, so that the log output of the first save is out of the way
    // before the disk fills.
    AppLog::flush();

    QStringList logged;
    // Lines that do not name this store's file are ignored, since other parts may log about the
    // full disk too.
    SystemLog::setHandler([&](SystemLog::Type, const QString& text) {
        if (text.contains(file))
            logged << text;
    });
    ASSERT_TRUE(disk.fill());
    // Two failing saves in a row: the second must not log again, which is why one line is expected
    // below.
    store.save(2);
    store.save(3);
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(logged.size(), 1) << logged.join(QLatin1Char('\n')).toStdString();
    // Looks for names made of the file name plus a dot and a suffix, such as defaults.json.AbC123;
    // defaults.json itself does not match.
    EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden).filter(QFileInfo(file).fileName() + QLatin1Char('.')).size(), 0)
        << "a temporary file was left behind";

    disk.release();
    // Generation 4 differs from generation 1, so a file that changed proves that this save got
    // through.
    store.save(4);
    const QByteArray saved = readFile(file);
    EXPECT_NE(saved, old);
    EXPECT_FALSE(saved.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryStore, FullDiskStores, testing::ValuesIn(kStores),
                         [](const testing::TestParamInfo<Store>& info) { return std::string(info.param.name); });
