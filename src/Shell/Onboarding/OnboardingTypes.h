#pragma once

#include "Shell/Onboarding/OnboardingRows.h"
#include "Shell/Onboarding/OnboardingViewModel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The flow's model as QML knows it: the view makes one over the store it is given.
struct OnboardingViewModelType {
    Q_GADGET
    QML_FOREIGN(OnboardingViewModel)
    QML_NAMED_ELEMENT(OnboardingViewModel)
};

struct OnboardingRowsType {
    Q_GADGET
    QML_FOREIGN(OnboardingRows)
    QML_ANONYMOUS
};
