#pragma once

#include "onboarding/onboarding_step.h"

#include <QWidget>

class CapsuleButton;
class QVariantAnimation;

// The dots of the steps; the current one is larger and in the accent colour.
class ProgressDots : public QWidget {
    Q_OBJECT
public:
    explicit ProgressDots(int count, QWidget* parent = nullptr);

    int count() const { return m_count; }
    int current() const { return m_current; }
    void setCurrent(int index);
    // Diameter of dot `index` as drawn now.
    qreal dotDiameter(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_count;
    int m_current = 0;
    int m_previous = 0;
    qreal m_progress = 1.0;
    QVariantAnimation* m_animation;
};

// Back, the step dots and Next, under the onboarding's steps.
class OnboardingFooter : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingFooter(int totalSteps = onboardingStepCount, QWidget* parent = nullptr);

    OnboardingStep currentStep() const { return m_step; }
    int totalSteps() const { return m_totalSteps; }
    void setCurrentStep(OnboardingStep step);

    CapsuleButton* backButton() const { return m_back; }
    CapsuleButton* nextButton() const { return m_next; }
    ProgressDots* dots() const { return m_dots; }

signals:
    void currentStepChanged(OnboardingStep step);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void goBack();
    void goNext();

    int m_totalSteps;
    OnboardingStep m_step = OnboardingStep::welcome;
    CapsuleButton* m_back;
    CapsuleButton* m_next;
    ProgressDots* m_dots;
};
