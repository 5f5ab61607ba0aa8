/*
 * Draws the onboarding footer: a Back button, centred progress dots and a Next button over a glass
 * strip with a top edge line. OnboardingFooter holds the current step. setCurrentStep conceals
 * Back on the first step and Next on the last, moves the dots, and emits currentStepChanged only
 * when the step really changes. ProgressDots animates a resize between the previous dot and the
 * current one with a single 0-to-1 value, so it must record the previous index before replacing
 * the current one.
 */
#include "onboarding/onboarding_footer.h"

#include "ui/capsule_button.h"
#include "ui/glass.h"
#include "ui/motion.h"
#include "ui/named_colors.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVariantAnimation>

namespace {
// These sizes also fix the dots' size hint, so changing them changes the width of the footer's
// centre.
constexpr qreal currentDiameter = 10;
constexpr qreal otherDiameter = 8;
constexpr qreal dotSpacing = 8;
} // namespace

ProgressDots::ProgressDots(int count, QWidget* parent)
    : QWidget(parent)
    , m_count(qMax(0, count))
    , m_animation(new QVariantAnimation(this)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_animation->setDuration(300);
    m_animation->setEasingCurve(QEasingCurve(QEasingCurve::OutBack));
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toReal();
        update();
    });
}

void ProgressDots::setCurrent(int index) {
    if (index == m_current)
        return;
    // Only the dot that was current shrinks; every other dot starts at the small size.
    m_previous = m_current;
    m_current = index;
    // While hidden, the dots jump straight to the end, so they show the right dot when they
    // appear.
    if (isVisible()) {
        m_progress = 0;
        m_animation->stop();
        motion::start(m_animation);
    } else {
        m_progress = 1;
    }
    update();
}

qreal ProgressDots::dotDiameter(int index) const {
    const qreal target = index == m_current ? currentDiameter : otherDiameter;
    const qreal from = index == m_previous ? currentDiameter : otherDiameter;
    // A linear blend by progress: the old dot goes from 10 to 8 and the new one from 8 to 10, so
    // at 0.5 each is 9. OutBack pushes progress briefly above 1, so the new dot briefly exceeds
    // 10.
    return from + (target - from) * m_progress;
}

QSize ProgressDots::sizeHint() const {
    if (m_count == 0)
        return {0, int(currentDiameter)};
    // For 3 dots: 10 + 2 × (8 + 8) = 42, plus 1 of room on each side, which gives 44 × 12.
    return {int(currentDiameter + (m_count - 1) * (otherDiameter + dotSpacing)) + 2,
            int(currentDiameter) + 2};
}

void ProgressDots::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal centerY = height() / 2.0;
    // Starts at the 1 of room counted in the size hint. x advances by each dot's current diameter,
    // so the row shifts while the sizes animate.
    qreal x = 1;
    for (int i = 0; i < m_count; ++i) {
        const qreal diameter = dotDiameter(i);
        painter.setBrush(i == m_current
                             ? resolveColor(NamedColor::accent, palette())
                             : withOpacity(resolveColor(NamedColor::secondary, palette()), 0.3));
        painter.drawEllipse(QRectF(x, centerY - diameter / 2, diameter, diameter));
        x += diameter + dotSpacing;
    }
}

OnboardingFooter::OnboardingFooter(int totalSteps, QWidget* parent)
    : QWidget(parent)
    , m_totalSteps(totalSteps) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(32, 16, 32, 16);
    layout->setSpacing(20);

    const QFont buttonFont = textFont(TextStyle::subheadline, QFont::Medium);
    m_back = new CapsuleButton(tr("Back"), QStringLiteral("chevron.left"), this);
    m_back->setFont(buttonFont);
    m_back->setTextColor(NamedColor::secondary);
    m_next = new CapsuleButton(tr("Next"), QString(), this);
    m_next->setSymbol(QStringLiteral("chevron.right"), CapsuleButton::SymbolPlacement::trailing);
    m_next->setFont(buttonFont);
    m_next->setTextColor(NamedColor::primary);
    for (CapsuleButton* button : {m_back, m_next}) {
        button->setLook(CapsuleButton::Look::glass);
        button->setPadding(20, 12);
        button->setSpacing(6);
        button->setSymbolSize(14);
    }
    m_dots = new ProgressDots(totalSteps, this);

    layout->addWidget(m_back);
    layout->addStretch(1);
    layout->addWidget(m_dots);
    layout->addStretch(1);
    layout->addWidget(m_next);

    connect(m_back, &CapsuleButton::clicked, this, &OnboardingFooter::goBack);
    connect(m_next, &CapsuleButton::clicked, this, &OnboardingFooter::goNext);
    // m_step already holds welcome, so this sets up the buttons without emitting, and the dots
    // return early.
    setCurrentStep(OnboardingStep::welcome);
}

void OnboardingFooter::setCurrentStep(OnboardingStep step) {
    const bool changed = step != m_step;
    m_step = step;
    m_back->setConcealed(step == OnboardingStep::welcome);
    m_next->setConcealed(step == OnboardingStep::getStarted);
    m_dots->setCurrent(int(step));
    if (changed)
        emit currentStepChanged(step);
}

void OnboardingFooter::goBack() {
    const int previous = int(m_step) - 1;
    // On welcome, previous is -1 and nothing happens.
    if (previous >= 0 && previous < onboardingStepCount)
        setCurrentStep(OnboardingStep(previous));
}

void OnboardingFooter::goNext() {
    switch (m_step) {
    case OnboardingStep::welcome:
        setCurrentStep(OnboardingStep::features);
        break;
    case OnboardingStep::features:
        setCurrentStep(OnboardingStep::getStarted);
        break;
    // Next does nothing on the last step, where it is also concealed.
    case OnboardingStep::getStarted:
        break;
    }
}

void OnboardingFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), glassFillColor(palette(), GlassStyle::ultraThin));
    painter.setPen(glassEdgeColor(palette()));
    painter.drawLine(rect().topLeft(), rect().topRight());
}
