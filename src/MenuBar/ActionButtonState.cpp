/*
 * Maps the panel's inputs to one complete button state, with texts, colours and action. choose
 * tests the conditions in order of priority: running jobs, no scan yet, an empty list, the
 * countdown, then the selection. The order matters because several can hold at once, and the later
 * branches rely on the earlier ones having failed.
 */
#include "MenuBar/ActionButtonState.h"

#include "Formatters/Formatters.h"
#include "Models/L10n.h"

#include <algorithm>
#include <cmath>

namespace {

using State = ActionButtonState;

// Needs countdownRemaining to be set, which choose checks before calling.
State armed(const State::Inputs& in)
{
    const double remaining = std::max(*in.countdownRemaining, 0.0);
    State s{State::Kind::armed,
            L10n::format("Confirm — delete %@", Formatters::bytes(in.selectedBytes, 1)),
            L10n::format("Tap again · %llds left", qint64(std::ceil(remaining))),
            State::Fill::amber,
            State::Ink::onAmber};
    s.enabled = true;
    // The bar is full at 4 seconds or more. With 3.2 seconds left it stands at 0.8, while the text
    // rounds up to 4.
    s.countdownProgress = std::min(remaining * 0.25, 1.0);
    s.action = State::Action::performClean;
    return s;
}

State bySelection(const State::Inputs& in)
{
    // This state keeps the defaults of disabled and no action, so a click has nothing to do.
    if (in.selectedCount == 0)
        return {State::Kind::nothingSelected, L10n::tr("Select items to clean")};
    State s{State::Kind::freeUp, L10n::format("Free up %@", Formatters::bytes(in.selectedBytes, 1)),
            L10n::formatPlural("%lld items selected", in.selectedCount, qint64(in.selectedCount))};
    s.enabled = true;
    s.action = State::Action::beginConfirm;
    return s;
}

}  // namespace

qint64 ActionButtonState::percent(double fraction)
{
    if (!std::isfinite(fraction))
        return 0;
    // Clamping comes before the cast, so 1.7 gives 100 and a negative fraction 0.
    return qint64(std::trunc(std::clamp(fraction, 0.0, 1.0) * 100));
}

ActionButtonState ActionButtonState::choose(const Inputs& in)
{
    // A clean hides a scan that runs at the same time.
    if (in.cleaning) {
        State s{Kind::cleaning, L10n::tr("Cleaning…")};
        s.busy = true;
        return s;
    }
    if (in.scanning) {
        State s{Kind::scanning, L10n::format("Scanning… %lld%%", percent(in.scanProgress))};
        s.busy = true;
        return s;
    }
    // The values are matched to the fields by position, here busy false and enabled true, so
    // reordering the struct's fields would change their meaning.
    if (!in.hasScanned)
        return {Kind::runScan, L10n::tr("Run Quick Sweep"), L10n::tr("10 seconds · nothing is deleted"),
                Fill::accentGradient, Ink::onAccent, false, true, std::nullopt, Action::startScan};
    // Held-back items matter only when the list is empty; otherwise the selection decides.
    if (!in.hasListedItems && in.heldBackCount >= 1)
        return {Kind::review, L10n::tr("Review in Brimlet"),
                L10n::formatPlural("%lld items to look at", in.heldBackCount, qint64(in.heldBackCount)), Fill::amberSoft, Ink::amber, false,
                true, std::nullopt, Action::review};
    if (!in.hasListedItems)
        return {Kind::rescan, L10n::tr("Rescan for junk"),
                in.lastScanDate ? Formatters::lastScan(*in.lastScanDate, in.now) : QString(), Fill::surface2,
                Ink::ink, false, true, std::nullopt, Action::startScan};
    // Reached only with listed items, so a countdown over an empty list never shows the confirm
    // state.
    if (in.countdownRemaining)
        return armed(in);
    return bySelection(in);
}
