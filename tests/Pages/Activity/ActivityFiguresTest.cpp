/*
 * Checks the figures behind the activity page as plain calculations, with no store launched; from
 * the fixture header only the event helper is used. Storage summaries and volumes become
 * percentages, tones and byte counts, while the history becomes totals, which stats then turns
 * into four cards. Much of the work is at the limits: thresholds, rounding, overflow, and figures
 * that contradict each other. Expected texts are English, so the test that switches language must
 * switch back.
 */
#include "ActivityFixture.h"
#include "Models/L10n.h"
#include "Pages/Activity/ActivityFigures.h"
#include "Pages/Activity/StackedBar.h"
#include "Support/QtPrinters.h"

#include <QScopeGuard>
#include <gmock/gmock.h>
#include <limits>

namespace {

const QDateTime noon(QDate(2026, 3, 4), QTime(12, 0));

StorageSummary summary(qint64 total, qint64 used) { return {.totalBytes = total, .usedBytes = used}; }

// The member pointer picks one column of the cards, so a single comparison covers that field for
// all cards, in order.
QStringList values(const QList<ActivityFigures::Stat>& stats, QString ActivityFigures::Stat::*field)
{
    QStringList out;
    for (const auto& stat : stats)
        out << stat.*field;
    return out;
}

}  // namespace

TEST(ActivityHealth, RatiosVerdictAndRing)
{
    const struct {
        qint64 total, used;
        double percent;
        QString tone;
        qint64 shown;
        double ring;
        qint64 free;
    } cases[] = {
        {0, 0, 0, "green", 0, 0, 0},  // an empty summary divides by 1
        {1000, 800, 80, "green", 80, 0.8, 200},
        {1000, 801, 80.1, "amber", 80, 0.801, 199},
        {1000, 950, 95, "amber", 95, 0.95, 50},
        {1000, 951, 95.1, "rose", 95, 0.951, 49},
        {1000, 725, 72.5, "green", 73, 0.725, 275},
        {1000, 996, 99.6, "rose", 100, 0.996, 4},  // reads 100 while the arc keeps a gap
        {1000, 1500, 150, "rose", 150, 1, 0},        // more used than the disk holds
    };
    // A tone changes only above its threshold: exactly 80 is still green and exactly 95 still
    // amber.
    for (const auto& c : cases) {
        const StorageSummary s = summary(c.total, c.used);
        SCOPED_TRACE(c.used);
        EXPECT_DOUBLE_EQ(ActivityFigures::usedPercent(s), c.percent);
        // The tone follows the unrounded percentage. With 801 of 1000 used the page shows 80, yet
        // the tone is already amber, because 80.1 is above 80.
        EXPECT_EQ(ActivityFigures::levelTone(DunlinService::macHealth(s).level), c.tone);
        // Halves round away from zero, so 72.5 shows as 73.
        EXPECT_EQ(ActivityFigures::wholePercent(ActivityFigures::usedPercent(s)), c.shown);
        // The arc stops at a full circle: 150 percent gives 1, although the number shown stays
        // 150.
        EXPECT_DOUBLE_EQ(ActivityFigures::ringFraction(ActivityFigures::usedPercent(s)), c.ring);
        // More used than the total, 1500 of 1000, gives 0 free and not -500.
        EXPECT_EQ(ActivityFigures::freeBytes(s), c.free);
    }
    EXPECT_EQ(ActivityFigures::wholePercent(-0.5), -1);  // halves away from zero
    // A NaN has no integer value, and converting one is undefined in C++, so it needs an answer of
    // its own.
    EXPECT_EQ(ActivityFigures::wholePercent(std::numeric_limits<double>::quiet_NaN()), 0);
    // Subtracting 1 from the smallest qint64 would overflow, so the subtraction cannot simply be
    // done first and limited to 0 afterwards.
    EXPECT_EQ(ActivityFigures::freeBytes(summary(std::numeric_limits<qint64>::min(), 1)), 0);
}

TEST(ActivityHealth, ReservedBlocksAreNeitherUsedNorFree)
{
    // The reserve comes off the total first: 1000 less 200 leaves 800, of which 400 used is 50
    // percent, and 400 remain free.
    const StorageSummary s{.totalBytes = 1000, .usedBytes = 400, .reservedBytes = 200};
    EXPECT_DOUBLE_EQ(ActivityFigures::usedPercent(s), 50);
    EXPECT_EQ(ActivityFigures::freeBytes(s), 400);
    EXPECT_EQ(ActivityFigures::levelTone(DunlinService::macHealth(s).level), "green");
    // 790 of the usable 800 is 98.75 percent and rose; measured against the full 1000 it would be
    // 79 percent and green.
    const StorageSummary full{.totalBytes = 1000, .usedBytes = 790, .reservedBytes = 200};
    EXPECT_EQ(ActivityFigures::levelTone(DunlinService::macHealth(full).level), "rose");
}

TEST(ActivityHealth, BarPartsKeepTheirGapsAndOverflowIsCut)
{
    using Part = StackedBar::Part;
    // 100 points: 10 %, nothing, 30 %, nothing; the empty parts still keep their 2-point gaps.
    EXPECT_EQ(StackedBar::layout({0.1, 0, 0.3, 0}, 100, 2),
              (QList<Part>{{0, 10}, {12, 0}, {14, 30}, {46, 0}, {48, 52}}));
    // Parts adding up to more than the whole: the rest is nothing and the last part runs past the end.
    const QList<Part> over = StackedBar::layout({0.5, 0.5, 0.2, 0}, 100, 2);
    // By the same sums the third part starts at 50 + 2 + 50 + 2 = 104, past the end, so the rest
    // would be negative and is held at 0.
    EXPECT_EQ(over.back().width, 0);
    EXPECT_GT(over[2].x + over[2].width, 100);
    // A negative or undefined share counts as nothing.
    EXPECT_EQ(StackedBar::layout({-0.2, std::numeric_limits<double>::infinity()}, 100, 2)[1], (Part{2, 0}));
}

TEST(ActivityCounters, KindsAreToldByTheIconAlone)
{
    // Ids and titles play no part in the counts. The undo has the sparkles icon and counts as a
    // clean, while its negative bytes lower the total; the purge counts as an uninstall though it
    // has no byte figure.
    const QList<ActivityEvent> history{
        event("clean", TkIcon::sparkles, noon, 5'000'000),
        event("undo", TkIcon::sparkles, noon, -2'000'000, "Cleaned junk"),
        event("uninstall", TkIcon::trash, noon, 1'000),
        event("purge", TkIcon::trash, noon),
        event("optimize", TkIcon::zap, noon, 0),
        event("engine scan", TkIcon::rotate, noon, 300),  // counted nowhere, but its bytes count
    };
    // The sum is 5,000,000 - 2,000,000 + 1,000 + 300 = 3,001,300.
    const ActivityFigures::Totals totals = ActivityFigures::totals(history);
    EXPECT_EQ(totals.reclaimed, 5'000'000 - 2'000'000 + 1'000 + 300);
    EXPECT_EQ(totals.cleans, 2);
    EXPECT_EQ(totals.uninstalls, 2);
    EXPECT_EQ(totals.optimizations, 1);

    // A total beyond 64 bits saturates.
    const auto huge = ActivityFigures::totals({event("a", TkIcon::sparkles, noon, std::numeric_limits<qint64>::max()),
                                               event("b", TkIcon::sparkles, noon, 1)});
    // One more byte on top of the maximum must leave the maximum, not wrap round to a negative
    // total.
    EXPECT_EQ(huge.reclaimed, std::numeric_limits<qint64>::max());
}

TEST(ActivityCounters, CardsInTheirOrderWithCaptionsByCount)
{
    // An empty history still gives all four cards, and in English a count of 0 takes the plural
    // caption.
    const auto none = ActivityFigures::stats({});
    EXPECT_EQ(values(none, &ActivityFigures::Stat::title), (QStringList{"Reclaimed", "Cleans run", "Apps removed", "Optimizations"}));
    EXPECT_EQ(values(none, &ActivityFigures::Stat::value), (QStringList{"0 B", "0", "0", "0"}));
    EXPECT_EQ(values(none, &ActivityFigures::Stat::caption),
              (QStringList{"across all actions", "cleanup sessions", "applications uninstalled", "tune-up runs"}));
    EXPECT_EQ(values(none, &ActivityFigures::Stat::tone), (QStringList{"green", "teal", "rose", "amber"}));
    EXPECT_EQ(none[0].icon, TkIcon::arrowDownCircle);
    EXPECT_EQ(none[1].icon, TkIcon::archive);

    // Each caption follows its own count: a single clean gives "cleanup session", while two
    // uninstalls keep the plural.
    const auto one = ActivityFigures::stats({.reclaimed = 2'000'000, .cleans = 1, .uninstalls = 2, .optimizations = 12345});
    EXPECT_EQ(values(one, &ActivityFigures::Stat::value), (QStringList{"2 MB", "1", "2", "12345"}));  // counts are not grouped
    EXPECT_EQ(values(one, &ActivityFigures::Stat::caption),
              (QStringList{"across all actions", "cleanup session", "applications uninstalled", "tune-up runs"}));
}

TEST(ActivityCounters, CaptionsTakeTheLanguagesPluralForm)
{
    // The guard is set up before the language changes, so English comes back however the test
    // ends.
    const auto english = qScopeGuard([] { L10n::setLanguage(QStringLiteral("en")); });
    L10n::setLanguage(QStringLiteral("fr"));
    const auto zero = ActivityFigures::stats({});
    const auto two = ActivityFigures::stats({.cleans = 2});
    // French takes the singular for 0 as for 1.
    EXPECT_EQ(zero[1].caption, L10n::plural(QStringLiteral("cleanup sessions"), 1));
    // The caption check above would also hold if French had one form for every count; this shows
    // that 0 and 2 really differ.
    EXPECT_NE(zero[1].caption, two[1].caption);
    EXPECT_EQ(zero[1].title, L10n::tr("Cleans run"));
    // Without this the title check could pass on an untranslated key, since both sides would fall
    // back to the same text.
    EXPECT_NE(zero[1].title, QStringLiteral("Cleans run"));
}

TEST(ActivityFeed, BadgeAndTones)
{
    // Only a positive amount earns a badge; zero and a net loss, as after an undo, give an empty
    // text.
    EXPECT_EQ(ActivityFigures::reclaimedBadge(2'000'000), "2 MB reclaimed");
    EXPECT_EQ(ActivityFigures::reclaimedBadge(0), "");
    EXPECT_EQ(ActivityFigures::reclaimedBadge(-10), "");

    const std::pair<TkIcon, QString> tones[] = {
        {TkIcon::sparkles, "green"}, {TkIcon::fileVideo, "blue"}, {TkIcon::zap, "amber"},
        {TkIcon::trash, "rose"},     {TkIcon::rotate, "teal"},    {TkIcon::folder, "teal"},
    };
    for (const auto& [icon, tone] : tones)
        EXPECT_EQ(ActivityFigures::rowTone(icon), tone) << rawValue(icon).toStdString();
}

TEST(ActivityVolumes, UsageColourAndBadge)
{
    // The defaults describe a fixed disk away from the root, so most cases need only the two
    // sizes.
    const auto volume = [](qint64 total, qint64 available, const QString& path = "/media/x", bool removable = false) {
        return MountedVolume{.mountPath = path, .name = "x", .filesystem = "ext4", .totalBytes = total,
                             .availableBytes = available, .isRemovable = removable};
    };
    const struct {
        MountedVolume volume;
        double percent;
        QString tone;
        qint64 used;
    } cases[] = {
        {volume(10'000, 2'000), 80, "green", 8'000},
        {volume(10'000, 1'999), 80.01, "amber", 8'001},
        {volume(10'000, 500), 95, "amber", 9'500},
        {volume(10'000, 499), 95.01, "rose", 9'501},
        {volume(10'000, 0), 100, "rose", 10'000},    // no free space reported
        {volume(10'000, 20'000), 0, "green", 0},     // more free than the capacity
        {volume(0, 0), 0, "green", 0},               // no capacity
        {volume(10'000, -5'000), 100, "rose", 15'000},  // never beyond 100
    };
    // The thresholds are those of the summary, passed only when exceeded: 80.01 is amber and 95.01
    // rose.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume.availableBytes);
        EXPECT_NEAR(ActivityFigures::volumePercent(c.volume), c.percent, 1e-9);
        EXPECT_EQ(ActivityFigures::volumeTone(ActivityFigures::volumePercent(c.volume)), c.tone);
        // Used space has a floor but no ceiling: 20,000 available of 10,000 gives 0, while -5,000
        // available gives 15,000 even though the percentage stops at 100.
        EXPECT_EQ(ActivityFigures::volumeUsed(c.volume), c.used);
    }
    // The blocks kept for root count neither as used nor as available, as df shows them.
    MountedVolume reserved = volume(10'000, 3'000);
    // Used is 10,000 - 1,000 - 3,000 = 6,000. The percentage is taken of used plus available,
    // 6,000 of 9,000, which is 200 / 3.
    reserved.reservedBytes = 1'000;
    EXPECT_EQ(ActivityFigures::volumeUsed(reserved), 6'000);
    EXPECT_NEAR(ActivityFigures::volumePercent(reserved), 200.0 / 3, 1e-9);
    // The limits are passed in directly here, so no rounding in a division can shift them.
    EXPECT_EQ(ActivityFigures::volumeTone(80), "green");
    EXPECT_EQ(ActivityFigures::volumeTone(95), "amber");

    // The mount path is looked at before the removable flag: "/" is the startup volume either way,
    // and a fixed volume elsewhere, such as "/home", has no badge.
    EXPECT_EQ(ActivityFigures::volumeBadge(volume(1, 0, "/")), "startup");
    EXPECT_EQ(ActivityFigures::volumeBadge(volume(1, 0, "/", true)), "startup");  // the startup badge wins
    EXPECT_EQ(ActivityFigures::volumeBadge(volume(1, 0, "/media/usb", true)), "external");
    EXPECT_EQ(ActivityFigures::volumeBadge(volume(1, 0, "/home")), "");
}
