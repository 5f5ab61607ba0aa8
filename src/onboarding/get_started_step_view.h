#pragma once

#include <QWidget>

class CapsuleButton;
class QGraphicsOpacityEffect;
class QSequentialAnimationGroup;

// The last onboarding step: a check mark, "You're All Set!", and two buttons:
// add a first project, or skip. Everything grows and fades in when the step
// comes on screen, and the add-project button then pulses for as long as the
// step shows.
class GetStartedStepView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal contentProgress READ contentProgress WRITE setContentProgress)
public:
    explicit GetStartedStepView(QWidget* parent = nullptr);

    CapsuleButton* addProjectButton() const { return m_addProject; }
    CapsuleButton* skipButton() const { return m_skip; }

    // 0 before the entrance, 1 once everything is in place.
    qreal contentProgress() const { return m_progress; }
    void setContentProgress(qreal progress);
    bool isPulsing() const;

signals:
    void addProjectRequested();
    void skipRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    qreal m_progress = 0;
    QWidget* m_badge;
    QWidget* m_message;
    QWidget* m_buttons;
    QGraphicsOpacityEffect* m_buttonsOpacity;
    CapsuleButton* m_addProject;
    CapsuleButton* m_skip;
    QSequentialAnimationGroup* m_entrance = nullptr;
    QSequentialAnimationGroup* m_pulse = nullptr;
};
