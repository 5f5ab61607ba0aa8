#include "onboarding/onboarding_view.h"

#include "onboarding/features_step_view.h"
#include "onboarding/get_started_step_view.h"
#include "onboarding/onboarding_footer.h"
#include "onboarding/onboarding_project_picker.h"
#include "onboarding/welcome_step_view.h"
#include "platform/settings_store.h"
#include "ui/named_colors.h"
#include "ui/symbol_button.h"

#include <QCloseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

OnboardingView::OnboardingView(std::function<void(const QUrl&)> addProject, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_addProject(std::move(addProject)) {
    setWindowTitle(tr("Welcome to Quillmere"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(700, 620);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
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
        m_layout->removeWidget(m_stepView);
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
    m_layout->insertWidget(0, m_stepView, 1);
    if (m_footer->currentStep() != step)
        m_footer->setCurrentStep(step);
    m_close->raise();
}

void OnboardingView::showProjectPicker() {
    if (m_picker)
        return;
    m_picker = new OnboardingProjectPicker(m_addProject, this);
    m_picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_picker, &QDialog::accepted, this, &OnboardingView::finish);
    m_picker->open();
}

void OnboardingView::finish() {
    if (m_finished)
        return;
    m_finished = true;
    SettingsStore::instance().setValue(settingskeys::hasCompletedOnboarding, true);
    accept();
}

void OnboardingView::reject() {
    // Escape does not dismiss the introduction; only finishing does.
}

void OnboardingView::closeEvent(QCloseEvent* event) {
    if (m_finished)
        QDialog::closeEvent(event);
    else
        event->ignore();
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
