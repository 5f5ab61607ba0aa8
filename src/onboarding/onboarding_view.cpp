#include "onboarding/onboarding_view.h"

#include "onboarding/features_step_view.h"
#include "onboarding/get_started_step_view.h"
#include "onboarding/onboarding_footer.h"
#include "onboarding/onboarding_project_picker.h"
#include "onboarding/welcome_step_view.h"
#include "platform/settings_store.h"
#include "ui/capsule_button.h"
#include "ui/failure_alert.h"
#include "ui/named_colors.h"
#include "ui/symbol_button.h"
#include "ui/window_placement.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

OnboardingView::OnboardingView(std::function<void(const QUrl&)> addProject, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_addProject(std::move(addProject)) {
    setWindowTitle(tr("Welcome to Quillmere"));
    setWindowModality(Qt::WindowModal);
    // Exactly 700 × 620 where the screen has room; on a smaller one it takes
    // what fits, the step scrolls and the footer stays in sight.
    setFixedSize(windowplacement::fittedSize(fullSize, parent));

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    m_layout->addWidget(m_scroll, 1);
    m_footer = new OnboardingFooter(onboardingStepCount, this);
    m_layout->addWidget(m_footer);

    m_close = new SymbolButton(QStringLiteral("xmark"), 12, NamedColor::secondary, this);
    m_close->setFrameSize(QSize(28, 28));
    m_close->setGlassBackground(true);
    m_close->setToolTip(tr("Close"));
    connect(m_close, &SymbolButton::clicked, this, &OnboardingView::finish);

    connect(m_footer, &OnboardingFooter::currentStepChanged, this, &OnboardingView::showStep);
    showStep(OnboardingStep::welcome);
}

bool OnboardingView::hasCompletedOnboarding() {
    return SettingsStore::instance().boolValue(settingskeys::hasCompletedOnboarding, false);
}

void OnboardingView::showStep(OnboardingStep step) {
    m_step = step;
    // Each step is built anew, so its entrance runs every time it comes back.
    if (m_stepView) {
        m_scroll->takeWidget();
        m_stepView->deleteLater();
        m_stepView->hide();
    }
    switch (step) {
    case OnboardingStep::welcome:
        m_stepView = new WelcomeStepView(this);
        break;
    case OnboardingStep::features:
        m_stepView = new FeaturesStepView(this);
        break;
    case OnboardingStep::getStarted: {
        auto* view = new GetStartedStepView(this);
        connect(view, &GetStartedStepView::addProjectRequested, this,
                &OnboardingView::showProjectPicker);
        connect(view, &GetStartedStepView::skipRequested, this, &OnboardingView::finish);
        m_stepView = view;
        break;
    }
    }
    m_stepView->setAutoFillBackground(false);
    m_scroll->setWidget(m_stepView);
    if (m_footer->currentStep() != step)
        m_footer->setCurrentStep(step);
    m_close->raise();
    // The keyboard starts on the button Return presses, so its ring says which.
    if (QAbstractButton* button = defaultButton())
        button->setFocus(Qt::OtherFocusReason);
}

void OnboardingView::showProjectPicker() {
    if (m_picker)
        return;
    m_picker = new OnboardingProjectPicker(m_addProject, this);
    m_picker->setAttribute(Qt::WA_DeleteOnClose);
    // It blocks this sheet as this sheet blocks the window: the keys that
    // reach the sheet (the app's Quit) must reach it too.
    m_picker->addActions(actions());
    connect(m_picker, &QDialog::accepted, this, &OnboardingView::finish);
    m_picker->open();
}

void OnboardingView::finish() {
    if (m_finished)
        return;
    m_finished = true;
    const std::optional<QString> refused =
        SettingsStore::instance().setValue(settingskeys::hasCompletedOnboarding, true);
    // Finished all the same: the flag waits to be stored and reads as set.
    accept();
    // The sheet is gone with its close; the window it covered says why.
    if (refused)
        showFailureAlert(parentWidget(), tr("Error saving settings"), *refused);
}

void OnboardingView::leaveUnfinished() {
    if (m_finished || m_leaving)
        return;
    m_leaving = true;
    if (m_picker)
        m_picker->reject();
    done(QDialog::Rejected);
}

void OnboardingView::reject() {
    // Escape does what the close button does.
    finish();
}

QAbstractButton* OnboardingView::defaultButton() const {
    if (auto* last = qobject_cast<GetStartedStepView*>(m_stepView))
        return last->addProjectButton();
    return m_footer->nextButton();
}

void OnboardingView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A focused button takes Return itself; otherwise the step's default does.
        auto* focused = qobject_cast<QAbstractButton*>(focusWidget());
        QAbstractButton* button = focused ? focused : defaultButton();
        if (button && button->isVisible() && button->isEnabled())
            button->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void OnboardingView::showEvent(QShowEvent* event) {
    if (!m_placed) {
        m_placed = true;
        // The screen it shows on may differ from the one it was made for.
        setFixedSize(windowplacement::fittedSize(fullSize, parentWidget()));
        windowplacement::fitAndCenter(this, size(), parentWidget());
    }
    QDialog::showEvent(event);
}

void OnboardingView::closeEvent(QCloseEvent* event) {
    // Not QDialog's close, which would reject and so finish: a close from
    // outside says nothing of the introduction having been seen.
    if (!m_finished && !m_leaving)
        emit quitRequested();
    // A quit that went through has left the sheet by now; a cancelled one
    // keeps it open.
    event->setAccepted(m_finished || m_leaving);
}

void OnboardingView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    QLinearGradient wash(rect().topLeft(), rect().bottomRight());
    wash.setColorAt(0, withOpacity(resolveColor(NamedColor::blue, palette()), 0.05));
    wash.setColorAt(0.5, withOpacity(resolveColor(NamedColor::purple, palette()), 0.03));
    wash.setColorAt(1, withOpacity(resolveColor(NamedColor::cyan, palette()), 0.02));
    painter.fillRect(rect(), wash);
}

void OnboardingView::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    m_close->move(width() - 16 - m_close->width(), 16);
    m_close->raise();
}
