#pragma once

#include "onboarding/onboarding_project_picker.h"
#include "onboarding/onboarding_step.h"

#include <QDialog>
#include <QPointer>
#include <QSize>
#include <QUrl>

#include <functional>

class OnboardingFooter;
class QAbstractButton;
class QScrollArea;
class SymbolButton;
class QVBoxLayout;

// The first-run introduction, over the main window until it is finished. It
// ignores Escape and the window's close button; it finishes by storing
// "hasCompletedOnboarding" and never shows again.
class OnboardingView : public QDialog {
    Q_OBJECT
public:
    OnboardingView(std::function<void(const QUrl&)> addProject, QWidget* parent = nullptr);

    static bool hasCompletedOnboarding();
    // Its size on a screen that holds it; it cannot be resized.
    static constexpr QSize fullSize{700, 620};

    OnboardingStep currentStep() const { return m_step; }
    QWidget* currentStepView() const { return m_stepView; }
    OnboardingFooter* footer() const { return m_footer; }
    SymbolButton* closeButton() const { return m_close; }
    // The open project picker, if any.
    OnboardingProjectPicker* projectPicker() const { return m_picker; }

    // Stores the flag and closes; the close button, "Skip and Explore" and a
    // folder added through the picker all end here. A flag the settings file
    // refuses waits to be stored, and an alert over the main window says why.
    void finish();
    bool isFinished() const { return m_finished; }

    void reject() override;
    // The button Return presses on the current step: Next, or on the last
    // step "Add Your First Project".
    QAbstractButton* defaultButton() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showStep(OnboardingStep step);
    void showProjectPicker();

    std::function<void(const QUrl&)> m_addProject;
    OnboardingStep m_step = OnboardingStep::welcome;
    QVBoxLayout* m_layout;
    QScrollArea* m_scroll;
    bool m_placed = false;
    QWidget* m_stepView = nullptr;
    OnboardingFooter* m_footer;
    SymbolButton* m_close;
    QPointer<OnboardingProjectPicker> m_picker;
    bool m_finished = false;
};
