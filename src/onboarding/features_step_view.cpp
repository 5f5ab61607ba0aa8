/*
 * Builds a column with a centred title, a subtitle and one FeatureCard per feature, then replays a
 * staggered slide-in of the cards each time the widget is shown. Each card's reveal property goes
 * from 0 to 1 through its own sequence: a pause that grows with its index, then a 500 spring. All
 * the sequences run together in one parallel group owned by the view. m_visibleFeatures is emptied
 * on every show and gets a card's index when that card's slide starts. Hiding stops the group and
 * leaves the cards where they are; the next show sets them back to 0.
 */
#include "onboarding/features_step_view.h"

#include "onboarding/feature_card.h"
#include "ui/labels.h"
#include "ui/motion.h"
#include "ui/named_colors.h"
#include "ui/type_scale.h"

#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QVBoxLayout>

// The order here sets the order of the cards and of their indices in visibleFeatures.
QList<FeaturesStepView::Feature> FeaturesStepView::defaultFeatures() {
    return {
        {QStringLiteral("folder.fill.badge.plus"), NamedColor::blue, tr("Add Your Projects"),
         tr("Open any folder where you use Claude. The app finds all the Claude files for you.")},
        {QStringLiteral("brain.fill"), NamedColor::purple, tr("Create CLAUDE.md Files"),
         tr("Tell Claude about your project. What to do, what not to do, and how you like "
            "things.")},
        {QStringLiteral("star.fill"), NamedColor::orange, tr("Build Skills"),
         tr("Make Claude better at special tasks. Like teaching a friend new tricks!")},
    };
}

FeaturesStepView::FeaturesStepView(QWidget* parent, const QList<Feature>& features)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 24, 0, 24);
    layout->setSpacing(28);
    layout->addStretch(1);

    auto* header = new QVBoxLayout;
    header->setContentsMargins(32, 0, 32, 0);
    header->setSpacing(12);
    QFont titleFont = font();
    titleFont.setPixelSize(28);
    titleFont.setBold(true);
    QLabel* title = makeLabel(tr("Three Simple Things"), titleFont, NamedColor::primary, this);
    QLabel* subtitle = makeLabel(tr("This app helps you do just three things"),
                                 textFont(TextStyle::body), NamedColor::secondary, this);
    for (QLabel* label : {title, subtitle}) {
        label->setAlignment(Qt::AlignCenter);
        header->addWidget(label);
    }
    layout->addLayout(header);

    auto* cards = new QVBoxLayout;
    // A card keeps 30 of room on its left for the slide: 30 more on the right
    // centres what is drawn. Their own 6 above and below make the 12 between them.
    cards->setContentsMargins(32, 0, 32 + 30, 0);
    cards->setSpacing(0);
    for (const Feature& feature : features) {
        auto* card =
            new FeatureCard(feature.icon, feature.color, feature.title, feature.description, this);
        // Starts hidden, so no card shows before showEvent runs the entrance.
        card->setReveal(0);
        m_cards.append(card);
        cards->addWidget(card, 0, Qt::AlignHCenter);
    }
    layout->addLayout(cards);
    layout->addStretch(1);
}

void FeaturesStepView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    startReveal();
}

void FeaturesStepView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (m_reveal)
        m_reveal->stop();
}

void FeaturesStepView::startReveal() {
    // Each showing repeats the entrance from hidden cards.
    delete m_reveal;
    m_visibleFeatures.clear();
    m_reveal = new QParallelAnimationGroup(this);
    for (int i = 0; i < m_cards.size(); ++i) {
        FeatureCard* card = m_cards[i];
        card->setReveal(0);
        auto* sequence = new QSequentialAnimationGroup(m_reveal);
        // Stagger: card 0 waits 200, card 1 waits 350 and card 2 waits 500. With 500 per slide,
        // the third card settles at 1000.
        sequence->addPause(200 + 150 * i);
        auto* slide = new QPropertyAnimation(card, "reveal", sequence);
        slide->setDuration(500);
        slide->setStartValue(0.0);
        slide->setEndValue(1.0);
        // A spring with a little give: it settles just past and back.
        QEasingCurve spring(QEasingCurve::OutBack);
        spring.setOvershoot(0.8);
        slide->setEasingCurve(spring);
        sequence->addAnimation(slide);
        // The signal fires when the sequence moves from its pause to the slide, so an index counts
        // as visible from the start of its slide. i is captured by value, so each lambda marks
        // only its own card.
        connect(sequence, &QSequentialAnimationGroup::currentAnimationChanged, this,
                [this, i, slide](QAbstractAnimation* current) {
                    if (current == slide)
                        m_visibleFeatures.insert(i);
                });
    }
    motion::start(m_reveal);
}
