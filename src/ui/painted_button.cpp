/*
 * Follows pointer enter and leave events and eases a hover progress between 0 and 1 with an
 * animation created on first need. Each change of progress calls hoverProgressChanged, which
 * repaints. pressedByReturn lets Return and Enter click the button.
 */
#include "ui/painted_button.h"

#include "ui/motion.h"

#include <QKeyEvent>
#include <QVariantAnimation>

PaintedButton::PaintedButton(QWidget* parent)
    : QAbstractButton(parent) {}

void PaintedButton::setHoverDuration(int milliseconds) {
    m_hoverDuration = milliseconds;
}

void PaintedButton::hoverProgressChanged() {
    update();
}

void PaintedButton::setHovered(bool hovered) {
    // Repeated enter or leave events change nothing and do not restart the animation.
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    const qreal target = hovered ? 1.0 : 0.0;
    // With no duration, or while the button is hidden, the look jumps to its target; stopping a
    // running animation keeps it from overwriting that value afterwards.
    if (m_hoverDuration <= 0 || !isVisible()) {
        if (m_hoverAnimation)
            m_hoverAnimation->stop();
        setHoverProgress(target);
        return;
    }
    if (!m_hoverAnimation) {
        // Parented to the button, which deletes it.
        m_hoverAnimation = new QVariantAnimation(this);
        m_hoverAnimation->setEasingCurve(QEasingCurve::InOutQuad);
        connect(m_hoverAnimation, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& value) { setHoverProgress(value.toReal()); });
    }
    // From wherever the look is now, so a quick pass in and out does not jump.
    m_hoverAnimation->stop();
    m_hoverAnimation->setDuration(m_hoverDuration);
    m_hoverAnimation->setStartValue(m_hoverProgress);
    m_hoverAnimation->setEndValue(target);
    // With motion off this ends at once, so the target is set before the call returns.
    motion::start(m_hoverAnimation);
}

void PaintedButton::setHoverProgress(qreal progress) {
    // Adding 1 makes qFuzzyCompare usable at zero, where comparing 0 with a tiny value would
    // always fail.
    if (qFuzzyCompare(progress + 1, m_hoverProgress + 1))
        return;
    m_hoverProgress = progress;
    hoverProgressChanged();
}

bool PaintedButton::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
        setHovered(true);
        break;
    case QEvent::Leave:
        setHovered(false);
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

bool pressedByReturn(QAbstractButton& button, QKeyEvent* event) {
    // Only the keypad modifier is ignored, so keypad Enter counts but Shift+Return does not.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Auto-repeat is refused, so holding the key down clicks only once.
    if (!plain || (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) ||
        event->isAutoRepeat())
        return false;
    button.click();
    event->accept();
    return true;
}

void PaintedButton::keyPressEvent(QKeyEvent* event) {
    // Every other key, Space included, goes to QAbstractButton's own handling.
    if (!pressedByReturn(*this, event))
        QAbstractButton::keyPressEvent(event);
}
