#pragma once

#include "platform/named_color.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

class FeatureCard;
class QParallelAnimationGroup;

// The second onboarding step: the three things the app does, as cards that
// slide in one after another each time the step comes on screen.
class FeaturesStepView : public QWidget {
    Q_OBJECT
public:
    struct Feature {
        QString icon;
        NamedColor color;
        QString title;
        QString description;
    };
    static QList<Feature> defaultFeatures();

    explicit FeaturesStepView(QWidget* parent = nullptr,
                              const QList<Feature>& features = defaultFeatures());

    const QList<FeatureCard*>& cards() const { return m_cards; }
    // Indices of the cards revealed (or being revealed) so far.
    const QSet<int>& visibleFeatures() const { return m_visibleFeatures; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void startReveal();

    QList<FeatureCard*> m_cards;
    QSet<int> m_visibleFeatures;
    QParallelAnimationGroup* m_reveal = nullptr;
};
