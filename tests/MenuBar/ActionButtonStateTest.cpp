/*
 * Pins down State::choose(), which turns one snapshot of inputs into the complete action button:
 * kind, texts, colours, action and countdown. The state tests start from listed(), a snapshot with
 * ticked items, and change only the fields that matter to them. The main table also fixes the
 * priority among states that hold at once; the smaller ones cover the rounding of percentages and
 * seconds.
 */
#include "MenuBar/ActionButtonState.h"
#include "Formatters/Formatters.h"
#include "Support/QtPrinters.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

using State = ActionButtonState;
using Kind = State::Kind;

// Unchanged, this snapshot gives the freeUp button, with 1'234'567'890 bytes shown as 1.2 GB. The
// fixed clock keeps the last-scan text the same on whatever day the test runs.
State::Inputs listed()
{
    State::Inputs in;
    in.hasScanned = true;
    in.now = QDateTime(QDate(2026, 3, 4), QTime(15, 0));
    in.hasListedItems = true;
    in.selectedCount = 5;
    in.selectedBytes = 1'234'567'890;
    return in;
}

}  // namespace

TEST(ActionButtonStateTest, TheFirstStateThatHoldsWins)
{
    struct Case {
        const char* what;
        std::function<void(State::Inputs&)> set;
        Kind kind;
        QString title;
        QString subtitle;
        bool enabled;
        State::Action action;
    };
    // Some rows set two conditions to show which wins: cleaning beats scanning, and an empty list
    // beats a running countdown, so an armed button cannot confirm the deletion of nothing. The
    // armed row also shows rounding up, 2.5 s left reading as 3s.
    const std::vector<Case> cases{
        {"the panel cleans while the store scans",
         [](auto& in) { in.cleaning = in.scanning = true; }, Kind::cleaning, "Cleaning…", "", false,
         State::Action::none},
        {"a scan", [](auto& in) { in.scanning = true, in.scanProgress = 0.999; }, Kind::scanning,
         "Scanning… 99%", "", false, State::Action::none},
        {"no scan yet", [](auto& in) { in.hasScanned = false; }, Kind::runScan, "Run Quick Sweep",
         "10 seconds · nothing is deleted", true, State::Action::startScan},
        {"only held-back items", [](auto& in) { in.hasListedItems = false, in.heldBackCount = 3; }, Kind::review,
         "Review in Brimlet", "3 items to look at", true, State::Action::review},
        {"nothing at all, scanned today",
         [](auto& in) { in.hasListedItems = false, in.lastScanDate = in.now.addSecs(-3600); }, Kind::rescan,
         "Rescan for junk", Formatters::lastScan(listed().now.addSecs(-3600), listed().now), true, State::Action::startScan},
        {"nothing at all, no date", [](auto& in) { in.hasListedItems = false; }, Kind::rescan, "Rescan for junk", "",
         true, State::Action::startScan},
        {"armed", [](auto& in) { in.countdownRemaining = 2.5; }, Kind::armed, "Confirm — delete 1.2 GB",
         "Tap again · 3s left", true, State::Action::performClean},
        {"armed, but nothing listed any more",
         [](auto& in) { in.countdownRemaining = 2.5, in.hasListedItems = false; }, Kind::rescan, "Rescan for junk",
         "", true, State::Action::startScan},
        {"nothing ticked", [](auto& in) { in.selectedCount = 0, in.selectedBytes = 0; }, Kind::nothingSelected,
         "Select items to clean", "", false, State::Action::none},
        {"ticked items", [](auto&) {}, Kind::freeUp, "Free up 1.2 GB", "5 items selected", true,
         State::Action::beginConfirm},
    };
    for (const Case& c : cases) {
        // Every case gets a fresh copy, so one row's changes cannot leak into the next.
        State::Inputs in = listed();
        c.set(in);
        const State s = State::choose(in);
        EXPECT_EQ(s.kind, c.kind) << c.what;
        EXPECT_EQ(s.title, c.title) << c.what;
        EXPECT_EQ(s.subtitle, c.subtitle) << c.what;
        EXPECT_EQ(s.enabled, c.enabled) << c.what;
        EXPECT_EQ(s.action, c.action) << c.what;
        // This and the two checks below follow from the kind alone, so the table has no columns
        // for them.
        EXPECT_EQ(s.busy, c.kind == Kind::cleaning || c.kind == Kind::scanning) << c.what;
        EXPECT_EQ(s.countdownProgress.has_value(), c.kind == Kind::armed) << c.what;
        EXPECT_EQ(s.opacity(), c.kind == Kind::nothingSelected ? 0.5 : 1.0) << c.what;
    }
}

TEST(ActionButtonStateTest, FillsAndInks)
{
    State::Inputs in = listed();
    in.hasListedItems = false;
    in.heldBackCount = 1;
    EXPECT_EQ(State::choose(in).fill, State::Fill::amberSoft);
    EXPECT_EQ(State::choose(in).ink, State::Ink::amber);
    in.heldBackCount = 0;
    EXPECT_EQ(State::choose(in).fill, State::Fill::surface2);
    EXPECT_EQ(State::choose(in).ink, State::Ink::ink);
    EXPECT_EQ(State::choose(listed()).fill, State::Fill::accentGradient);
    EXPECT_EQ(State::choose(listed()).ink, State::Ink::onAccent);
}

TEST(ActionButtonStateTest, PercentagesTruncate)
{
    // Truncation means the display reaches 100% only at 1.0. In doubles 0.29 * 100 is
    // 28.999999999999996, hence 28 and not 29. Values outside 0 to 1 are clamped and NaN reads as
    // 0.
    const std::vector<std::pair<double, qint64>> cases{
        {0, 0}, {0.29, 28}, {0.427, 42}, {0.999, 99}, {1.0, 100}, {1.5, 100}, {-0.2, 0}, {std::nan(""), 0}};
    for (const auto& [fraction, percent] : cases)
        EXPECT_EQ(State::percent(fraction), percent) << fraction;
}

TEST(ActionButtonStateTest, TheCountdownRoundsUpAndEndsAtZero)
{
    // Seconds round up, so 0.01 s still reads as 1s, while progress is the remaining time over
    // four seconds: 3.0 / 4 = 0.75. With 5.0 only the progress is clamped; the text keeps 5s.
    const std::vector<std::tuple<double, QString, double>> cases{
        {4.0, "Tap again · 4s left", 1.0}, {3.0, "Tap again · 3s left", 0.75}, {0.01, "Tap again · 1s left", 0.0025},
        {0.0, "Tap again · 0s left", 0.0}, {-0.5, "Tap again · 0s left", 0.0}, {5.0, "Tap again · 5s left", 1.0}};
    for (const auto& [remaining, subtitle, progress] : cases) {
        State::Inputs in = listed();
        // Zero and negative values still count as a countdown, so the button stays armed and
        // countdownProgress can be dereferenced below.
        in.countdownRemaining = remaining;
        const State s = State::choose(in);
        EXPECT_EQ(s.subtitle, subtitle) << remaining;
        EXPECT_DOUBLE_EQ(*s.countdownProgress, progress) << remaining;
    }
}
