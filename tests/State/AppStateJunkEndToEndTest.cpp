/*
 * Drives one store through a scan, a clean and an undo against seeded cache files in a temporary
 * home, with notifications faked. The steps run in a fixed order and lean on what the store kept
 * from the step before: the results give the default selection, the selection is cleaned, and the
 * toast left by the clean carries the action that restores it. Since the work ends asynchronously,
 * the test waits with waitUntil before it reads a result.
 */
#include "Platform/Paths.h"
#include "Services/NotificationService.h"
#include "State/AppState.h"
#include "State/EventLoopWait.h"
#include "Support/FakeNotifications.h"
#include "Support/QtPrinters.h"
#include "Support/TempHome.h"

#include "Models/L10n.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class JunkStoreEndToEnd : public ::testing::Test {
protected:
    // The language is set without a store or fixture object, so one chosen in a test would carry
    // over into the next.
    void TearDown() override { L10n::setLanguage(QStringLiteral("en")); }

    TempHome home;
    FakeNotifications notifications;
};

}  // namespace

// A temporary home seeded with caches: the store runs the real engine, cleans the default
// selection into the temporary Trash, and the toast's Undo puts every item back.
TEST_F(JunkStoreEndToEnd, ScanCleanAndUndoThroughTheStore)
{
    const QMap<QString, QByteArray> seeded{
        {".cache/thumbnails/normal/a.png", QByteArray(5000, 'p')},
        {".cache/fontconfig/cache-1", QByteArray(3000, 'f')},
        {".cache/mozilla/firefox/profile/cache2/entry", QByteArray(9000, 'm')},
        {".cache/pip/http/blob", QByteArray(7000, 'd')},
        {".cache/someapp/data.bin", QByteArray(2000, 'a')},
    };
    for (auto it = seeded.begin(); it != seeded.end(); ++it)
        home.write(it.key(), it.value());
    home.write("Documents/notes.txt", "mine");

    AppState store;
    store.setPage(Page::dashboard);
    store.startScan();
    ASSERT_TRUE(waitUntil([&] { return !store.scanning(); }));
    ASSERT_FALSE(store.scanError()) << store.scanError()->toStdString();
    ASSERT_TRUE(store.hasScanned());
    ASSERT_FALSE(store.scanResults().isEmpty());
    EXPECT_EQ(store.storage().cleanableBytes, totalBytes(store.scanResults()));
    EXPECT_EQ(store.focusedCategory(), std::optional(store.scanResults().first().id));
    // Developer tools start unticked; the caches of apps and browsers are ticked.
    EXPECT_FALSE(store.selected().contains(home.path(".cache/pip")));
    EXPECT_TRUE(store.selected().contains(home.path(".cache/thumbnails")));
    // The move to the cleanup page gets its own wait, as it may come after scanning() has turned
    // false.
    EXPECT_TRUE(waitUntil([&] { return store.page() == Page::cleanup; }, std::chrono::seconds(5)));

    // Taken before the clean, so the checks below compare against a fixed list whatever the store
    // does to its selection.
    const QList<JunkItem> chosen = store.selectedItems();
    ASSERT_FALSE(chosen.isEmpty());
    const Async<void> cleaned = store.clean(chosen);
    ASSERT_TRUE(waitUntil([&] { return cleaned.isReady(); }));
    EXPECT_TRUE(store.lastRefused().isEmpty());
    for (const JunkItem& item : chosen) {
        EXPECT_FALSE(QFileInfo::exists(item.path.path())) << item.path.path().toStdString();
        EXPECT_TRUE(store.cleaned().contains(item.path.path()));
    }
    // An item is moved whole: the folder .cache/thumbnails counts as one entry in the Trash, not
    // one per file inside.
    EXPECT_EQ(QDir(Paths::trashFolder() + "/files").entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), chosen.size());
    EXPECT_TRUE(QFileInfo::exists(home.path(".cache/pip/http/blob")));  // not chosen
    ASSERT_TRUE(store.activity() && !store.activity()->isEmpty());
    EXPECT_EQ(store.activity()->first().title, QStringLiteral("Cleaned junk"));
    ASSERT_TRUE(store.toast() && store.toast()->action);
    EXPECT_TRUE(store.toast()->text.startsWith(QString::number(chosen.size()) + " items moved to Trash · "));
    EXPECT_EQ(store.toast()->action->label, QStringLiteral("Undo"));

    store.runToastAction();
    // Nothing returned by runToastAction is waited on here; the new toast text marks the end of
    // the undo.
    ASSERT_TRUE(waitUntil([&] { return store.toast() && store.toast()->text == QStringLiteral("Restored"); }));
    for (auto it = seeded.begin(); it != seeded.end(); ++it)
        EXPECT_EQ(contents(home.path(it.key())), it.value()) << it.key().toStdString();
    EXPECT_TRUE(store.cleaned().isEmpty());
    EXPECT_EQ(store.storage().cleanableBytes, totalBytes(store.scanResults()));
    EXPECT_EQ(store.activity()->first().title, QStringLiteral("Restored files"));
    EXPECT_TRUE(QDir(Paths::trashFolder() + "/files").isEmpty());
}
