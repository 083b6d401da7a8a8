/*
 * Runs the real scan and clean in a temporary home and checks results, progress and files on disk.
 * Both calls are asynchronous, so await turns the event loop until they finish while callbacks
 * collect the progress. The first test is one chain: scan, exclude a folder, scan again, clean
 * what the second scan offered, then restore from the records the clean returned. The second
 * follows the progress of a single scan, section by section.
 */
#include "Async/QtExecutor.h"
#include "Platform/Defaults.h"
#include "Platform/Subprocess.h"
#include "Services/Cleanup/DunlinCleanup.h"
#include "Services/Cleanup/JunkPresentation.h"
#include "Services/Cleanup/DunlinWhitelist.h"
#include "Services/Cleanup/ExclusionStore.h"
#include "Support/TempHome.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <gtest/gtest.h>

using DunlinCleanup::Progress;

namespace {

// Spins the event loop until the value arrives: the engine and the clean run for real.
template <typename T>
std::optional<T> await(const Async<T>& async)
{
    // Limits the wait to three minutes so that a stuck run cannot hang the tests; the callers
    // check the optional before they use it.
    QDeadlineTimer deadline(std::chrono::minutes(3));
    // No event loop is running in a test, so posted callbacks are handled here, for at most 50 ms
    // before readiness is looked at again.
    while (!async.isReady() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();  // the reports posted last
    return async.value();
}

QStringList ids(const QList<JunkCategory>& categories)
{
    QStringList list;
    for (const auto& c : categories)
        list << c.id;
    return list;
}

// Keeps order and duplicates, so the length of the result also serves as the number of items.
QStringList paths(const QList<JunkItem>& items)
{
    QStringList list;
    for (const auto& i : items)
        list << i.path.path();
    return list;
}

}  // namespace

// The real engine from the built resources, unpacked into a temporary home seeded with caches:
// scan, protect, scan again, clean into the temporary Trash and put everything back.
TEST(JunkEndToEnd, ScanProtectCleanAndRestore)
{
    // Comes before the scans, which are to find these files and nothing of the real user's. The
    // documents file is no cache and must still be there at the end.
    TempHome home;
    home.write(".cache/thumbnails/normal/a.png", QByteArray(5000, 'p'));
    home.write(".cache/fontconfig/cache-1", QByteArray(3000, 'f'));
    home.write(".cache/mozilla/firefox/profile/cache2/entry", QByteArray(9000, 'm'));
    home.write(".cache/pip/http/blob", QByteArray(7000, 'd'));
    home.write(".cache/someapp/data.bin", QByteArray(2000, 'a'));
    home.write(".cache/precious/keep.bin", QByteArray(2000, 'k'));
    home.write("Documents/notes.txt", "mine");
    const auto executor = std::make_shared<QtExecutor>();
    const auto clock = std::make_shared<SystemClock>();

    std::vector<Progress> reports;
    auto first = await(DunlinCleanup::scan(executor, clock, [&](const Progress& p) { reports.push_back(p); }));
    ASSERT_TRUE(first);
    // The error text is fetched only when the assertion fails; on success the variant holds
    // categories and std::get would throw.
    ASSERT_TRUE(std::holds_alternative<QList<JunkCategory>>(*first))
        << std::get<DunlinCleanup::ScanError>(*first).description().toStdString();
    const auto categories = std::get<QList<JunkCategory>>(*first);
    // Just the sections with findings appear, and not in emit order: there System is second, at
    // 2/16, while here it follows two others.
    EXPECT_EQ(ids(categories), (QStringList{"User essentials", "App caches", "System", "Browsers", "Developer tools"}));
    // The baseline for the exclusion below: its absence from the second scan means something only
    // if the first one offered it.
    EXPECT_TRUE(paths(allItems(categories)).contains(home.path(".cache/precious")));

    // Guards the access to the first and the last two reports.
    ASSERT_GE(reports.size(), 4u);
    EXPECT_EQ(reports[0].status, QStringLiteral("External volume"));  // the engine's first section, live
    EXPECT_DOUBLE_EQ(reports[0].fraction, 0.0625);
    // The scan ends with two closing reports. 0.97 lies above the 0.95 cap on header fractions, so
    // this step still moves forward, and the last report repeats its findings with an empty
    // status.
    const auto& reviewing = reports[reports.size() - 2];
    EXPECT_DOUBLE_EQ(reviewing.fraction, 0.97);
    EXPECT_EQ(reviewing.status, QStringLiteral("Reviewing results"));
    EXPECT_DOUBLE_EQ(reports.back().fraction, 1.0);
    EXPECT_EQ(reports.back().status, QString());
    EXPECT_EQ(reports.back().found, reviewing.found);
    for (size_t i = 1; i < reports.size(); ++i)
        EXPECT_GE(reports[i].fraction, reports[i - 1].fraction);

    // Protect one location: it leaves the next scan and enters the whitelist's managed block.
    ExclusionStore::add(QUrl::fromLocalFile(home.path(".cache/precious")), *Defaults::standard());
    // The exclusion has to be stored before this call. It travels through the standard Defaults,
    // since scan has no parameter for it.
    auto second = await(DunlinCleanup::scan(executor, clock, [](const Progress&) {}));
    ASSERT_TRUE(second && std::holds_alternative<QList<JunkCategory>>(*second));
    const auto items = allItems(std::get<QList<JunkCategory>>(*second));
    EXPECT_FALSE(paths(items).contains(home.path(".cache/precious")));
    QFile whitelist(DunlinWhitelist::filePath());
    ASSERT_TRUE(whitelist.open(QIODevice::ReadOnly));
    // The line feed on either side shows that the path fills a whole line and stands directly
    // before the end marker, inside the block.
    EXPECT_TRUE(whitelist.readAll().contains("\n" + home.path(".cache/precious").toUtf8() + "\n# <<< managed by Brimlet <<<\n"));

    // Clean what was offered, then put each item back from its record.
    QList<double> fractions;
    // Uses the items of the second scan, so the protected folder is not among them.
    auto outcome = await(DunlinCleanup::clean(executor, items, [&](double f) { fractions << f; }));
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->refused.isEmpty());
    EXPECT_EQ(paths(outcome->removed).size(), items.size());
    // The freed bytes must equal what the scan promised for the same items, which holds because
    // none was refused.
    EXPECT_EQ(outcome->freed, totalBytes(std::get<QList<JunkCategory>>(*second)));
    ASSERT_FALSE(fractions.isEmpty());
    EXPECT_DOUBLE_EQ(fractions.back(), 1.0);
    // Gone from the old place and present in the new one: the items were moved, not deleted.
    for (const auto& record : outcome->trashed) {
        EXPECT_FALSE(QFileInfo::exists(record.original)) << record.original.toStdString();
        EXPECT_TRUE(QFileInfo::exists(record.trashed)) << record.trashed.toStdString();
    }
    const QString trashList = QStandardPaths::findExecutable(QStringLiteral("trash-list"));
    // The tool is optional, and without it this check is skipped. It has to run before the
    // restore, which takes the items out of the Trash again.
    if (!trashList.isEmpty()) {  // an independent reader of the Trash
        Subprocess::Request request;
        request.program = trashList;
        request.collectStdout = true;
        const auto listed = Subprocess::run(request);
        for (const auto& record : outcome->trashed)
            EXPECT_TRUE(listed.standardOutput.contains(record.original.toUtf8())) << record.original.toStdString();
    }
    for (const auto& record : outcome->trashed)
        EXPECT_TRUE(Safety::restore(record)) << record.original.toStdString();
    EXPECT_TRUE(QFileInfo::exists(home.path(".cache/thumbnails/normal/a.png")));
    EXPECT_TRUE(QFileInfo::exists(home.path(".cache/pip/http/blob")));
    EXPECT_TRUE(QFileInfo::exists(home.path("Documents/notes.txt")));
}

// The live progress passes every section's header in the engine's order, each at its own share,
// though most sections find nothing in this home: it never stalls and jumps.
TEST(JunkEndToEnd, ProgressReachesEachHeaderInTurn)
{
    // Two small caches are enough here, as headers count even for sections without findings.
    TempHome home;
    home.write(".cache/fontconfig/cache-1", QByteArray(3000, 'f'));
    home.write(".config/Code/Cache/Cache_Data/data_0", QByteArray(3000, 'c'));
    std::vector<Progress> reports;
    auto result = await(DunlinCleanup::scan(std::make_shared<QtExecutor>(), std::make_shared<SystemClock>(),
                                            [&](const Progress& p) { reports.push_back(p); }));
    ASSERT_TRUE(result && std::holds_alternative<QList<JunkCategory>>(*result));

    // A report that adds a row is the one for that section's header.
    QStringList headers;
    QStringList statuses;
    QList<double> fractions;
    // Number of rows in the previous report. Item lines report again without adding a row, so
    // growth marks a new section, whose row is the last one.
    qsizetype rows = 0;
    for (const Progress& report : reports) {
        if (report.found.size() > rows) {
            headers << report.found.back().id;
            statuses << report.status;
            fractions << report.fraction;
        }
        // Updated for every report, not just for headers, so that each is compared with the one
        // directly before it.
        rows = report.found.size();
    }
    const QStringList& order = DunlinCleanup::emitOrder();
    EXPECT_EQ(headers, order);
    // Bounded by both lists, because the comparison above does not stop the test when a header is
    // missing.
    for (qsizetype i = 0; i < order.size() && i < headers.size(); ++i) {
        // The status is the section's display label, which may differ from its title: System shows
        // as "System caches".
        EXPECT_EQ(statuses[i], JunkPresentation::forSection(order[i]).label) << order[i].toStdString();
        // The second header gives 2/16 = 0.125; the sixteenth would give 1.0 and is held at 0.95.
        // Dividing by 16.0 avoids integer division, which would yield 0 for nearly every section.
        EXPECT_DOUBLE_EQ(fractions[i], std::min((i + 1) / 16.0, 0.95)) << order[i].toStdString();
    }
    // Equal neighbours are allowed, since item lines repeat the fraction of their header.
    for (size_t i = 1; i < reports.size(); ++i)
        EXPECT_GE(reports[i].fraction, reports[i - 1].fraction);
    EXPECT_DOUBLE_EQ(reports.back().fraction, 1.0);
}
