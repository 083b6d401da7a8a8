#pragma once

#include "Models/EnumCoding.h"

#include <QDateTime>
#include <QString>
#include <optional>

// What the panel's wide button shows and does, chosen from the scan, the panel's clean, the list
// and the selection; the first state that holds wins.
struct ActionButtonState {
    enum class Kind { cleaning, scanning, runScan, review, rescan, armed, nothingSelected, freeUp };
    enum class Fill { accentGradient, amberSoft, surface2, amber };
    // The colour of its texts and indicator; `onAmber` is white, or near black in dark mode.
    enum class Ink { onAccent, amber, ink, onAmber };
    enum class Action { none, startScan, review, beginConfirm, performClean };

    struct Inputs {
        bool cleaning = false;  // the panel's own clean
        bool scanning = false;
        double scanProgress = 0;
        bool hasScanned = false;
        std::optional<QDateTime> lastScanDate;
        QDateTime now;
        bool hasListedItems = false;
        qsizetype heldBackCount = 0;
        std::optional<double> countdownRemaining;  // seconds; present while armed
        qsizetype selectedCount = 0;
        qint64 selectedBytes = 0;
    };

    Kind kind = Kind::nothingSelected;
    QString title;
    QString subtitle;  // empty: none
    Fill fill = Fill::accentGradient;
    Ink ink = Ink::onAccent;
    bool busy = false;
    bool enabled = false;
    std::optional<double> countdownProgress;  // the fraction still to run, while armed
    Action action = Action::none;

    // Half opacity for the empty selection, full otherwise.
    double opacity() const { return kind == Kind::nothingSelected ? 0.5 : 1.0; }

    static ActionButtonState choose(const Inputs& in);
    // A running job's fraction as a whole percentage, truncated: 0.999 is 99.
    static qint64 percent(double fraction);
};

// Raw values, by which the view picks its colours.
template <>
struct EnumNames<ActionButtonState::Kind> {
    using K = ActionButtonState::Kind;
    static constexpr std::array<std::pair<K, const char*>, 8> table{{
        {K::cleaning, "cleaning"}, {K::scanning, "scanning"}, {K::runScan, "runScan"}, {K::review, "review"},
        {K::rescan, "rescan"}, {K::armed, "armed"}, {K::nothingSelected, "nothingSelected"}, {K::freeUp, "freeUp"},
    }};
};
template <>
struct EnumNames<ActionButtonState::Fill> {
    using F = ActionButtonState::Fill;
    static constexpr std::array<std::pair<F, const char*>, 4> table{{
        {F::accentGradient, "accentGradient"}, {F::amberSoft, "amberSoft"}, {F::surface2, "surface2"}, {F::amber, "amber"},
    }};
};
template <>
struct EnumNames<ActionButtonState::Ink> {
    using I = ActionButtonState::Ink;
    static constexpr std::array<std::pair<I, const char*>, 4> table{{
        {I::onAccent, "onAccent"}, {I::amber, "amber"}, {I::ink, "ink"}, {I::onAmber, "onAmber"},
    }};
};
