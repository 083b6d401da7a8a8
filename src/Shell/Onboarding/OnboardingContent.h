#pragma once

#include "Kit/KeyedListModel.h"
#include "Shell/Onboarding/OnboardingStep.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What the steps of the first-run flow say and show, in the current UI language.
namespace OnboardingView {

// One row per step, keyed by its raw value: the eyebrow (upper-cased after its translation), the title, the copy (empty
// when the step has none), the hero's symbol (empty for the welcome mark), its edge and whether it
// is bold, and the extra view below the text ("features", "permission" or empty).
QList<QByteArray> stepRoles();
QList<KeyedListModel::Row> stepRows();

// The three tools on the features step, keyed by their symbol: symbol, title, detail.
QList<QByteArray> featureRoles();
QList<KeyedListModel::Row> featureRows();

QString primaryLabel(Step step, bool hasFullDiskAccess);
QString primarySymbol(Step step);
QString pillText(bool hasFullDiskAccess);

}  // namespace OnboardingView
