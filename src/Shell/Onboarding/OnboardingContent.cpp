/*
 * Supplies the onboarding steps and features as list rows, along with the button and status texts
 * that depend on the step or on disk access. The English texts sit in constant tables and are
 * translated each time a function is called, so rows must be fetched again after a language
 * change. The values in a row follow the order of the matching role list, and the two must be
 * changed together.
 */
#include "Shell/Onboarding/OnboardingContent.h"

#include "Models/L10n.h"
#include "Models/TkIcon.h"

#include <QLocale>
#include <optional>

namespace OnboardingView {

namespace {

// The table of these is sized by stepCount: an entry too few leaves a blank one with null texts at
// the end, one too many does not compile.
struct StepContent {
    const char* eyebrow;
    const char* title;
    const char* copy;  // null: none
    std::optional<TkIcon> icon;  // none: the welcome mark
    int symbolEdge;
    bool symbolBold;
    const char* extra;
};

// In the order of the steps.
constexpr StepContent kSteps[stepCount] = {
    {"Welcome", "Meet Brimlet",
     "A quiet, native desktop companion that keeps your disk tidy and your computer feeling fast.", std::nullopt, 0,
     false, ""},
    {"What's inside", "Three tools, no clutter", nullptr, TkIcon::gauge, 52, false, "features"},
    {"One permission", "Full Disk Access",
     "Brimlet needs Full Disk Access to spot caches and leftovers in protected folders. Nothing leaves your computer.",
     TkIcon::shield, 52, false, "permission"},
    {"All set", "You're ready", "Run a Quick Sweep from the Overview whenever you want to reclaim space.",
     TkIcon::check, 60, true, ""},
};

struct Feature {
    const char* title;
    const char* detail;
    TkIcon icon;
};

// Each feature needs an icon of its own, because featureRows uses the icon's name as the row key.
constexpr Feature kFeatures[] = {
    {"Quick Cleanup", "Caches, logs and leftovers — reclaimed in one pass.", TkIcon::archive},
    {"Large Files", "Find the biggest files on disk, including AI model caches.", TkIcon::folder},
    {"Storage Atlas", "See where your storage went, in one glance.", TkIcon::layers},
};

}  // namespace

QList<QByteArray> stepRoles()
{
    return {"eyebrow", "title", "copy", "symbol", "symbolEdge", "symbolBold", "extra"};
}

QList<KeyedListModel::Row> stepRows()
{
    // Capitals depend on the language: Turkish, for one, turns i into a dotted capital. The
    // eyebrow is translated first and raised afterwards, since the lookup needs the text as the
    // table has it.
    const QLocale locale(L10n::language());
    QList<KeyedListModel::Row> rows;
    // The key is the number of rows so far, giving "0" to "3". A null copy or an absent icon
    // becomes an empty string, so these roles hold text in every row.
    for (const StepContent& step : kSteps)
        rows.append({QString::number(rows.size()),
                     {locale.toUpper(L10n::tr(step.eyebrow)), L10n::tr(step.title),
                      step.copy ? L10n::tr(step.copy) : QString(), step.icon ? rawValue(*step.icon) : QString(),
                      step.symbolEdge, step.symbolBold, QString::fromLatin1(step.extra)}});
    return rows;
}

QList<QByteArray> featureRoles()
{
    return {"symbol", "title", "detail"};
}

QList<KeyedListModel::Row> featureRows()
{
    QList<KeyedListModel::Row> rows;
    for (const Feature& feature : kFeatures) {
        const QString icon = rawValue(feature.icon);
        rows.append({icon, {icon, L10n::tr(feature.title), L10n::tr(feature.detail)}});
    }
    return rows;
}

QString primaryLabel(Step step, bool hasFullDiskAccess)
{
    switch (step) {
    case Step::welcome:
        return L10n::tr("Get Started");
    case Step::features:
        return L10n::tr("Continue");
    // The one step where access matters: without it the button offers to go on and leave the
    // permission for later.
    case Step::permission:
        return L10n::tr(hasFullDiskAccess ? "Continue" : "I'll do this later");
    case Step::done:
        return L10n::tr("Start using Brimlet");
    }
    // Reached only by a value outside the enum; with no default case above, compilers can warn
    // when a new step lacks a label.
    return {};
}

QString primarySymbol(Step step)
{
    return QString::fromLatin1(step == Step::done ? "arrow.right" : "chevron.right");
}

QString pillText(bool hasFullDiskAccess)
{
    return L10n::tr(hasFullDiskAccess ? "Access granted" : "Not granted yet");
}

}  // namespace OnboardingView
