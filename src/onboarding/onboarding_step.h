/*
 * Lists the onboarding steps in order, with their count and a list of the steps.
 */
#pragma once

#include "platform/case_table.h"

#include <QList>

// The three steps of the first-run introduction, in order.
enum class OnboardingStep { welcome = 0, features = 1, getStarted = 2 };

inline constexpr int onboardingStepCount = caseCount<OnboardingStep>();

// Built on the first call and returned by reference from then on.
inline const QList<OnboardingStep>& allOnboardingSteps() {
    static const QList<OnboardingStep> steps{OnboardingStep::welcome, OnboardingStep::features,
                                             OnboardingStep::getStarted};
    return steps;
}
