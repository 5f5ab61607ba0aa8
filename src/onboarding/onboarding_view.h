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
// finishes by storing "hasCompletedOnboarding" and never shows again. The
// window manager's close asks to quit the app instead: the sheet is a window
// of its own over the one it blocks, so closing it is the user's way out of
// the app, and whoever quits leaves it unfinished, to show at the next start.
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

    // Stores the flag and closes; the close button, Escape, "Skip and
    // Explore" and a folder added through the picker all end here. A flag the
    // settings file refuses waits to be stored, and an alert over the main
    // window says why.
    void finish();
    bool isFinished() const { return m_finished; }
    // Closes it, and its picker, without storing the flag: the window it
    // covers is closing.
    void leaveUnfinished();

    void reject() override;
    // The button Return presses on the current step: Next, or on the last
    // step "Add Your First Project".
    QAbstractButton* defaultButton() const;

signals:
    // The window manager closed it while it was open: the user wants out of
    // the app. It stays open unless the quit goes through and leaves it.
    void quitRequested();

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
    bool m_leaving = false;
};
