#pragma once

#include <QAbstractButton>

class QKeyEvent;
class QVariantAnimation;

// Return and Enter press `button` as Space does; true when the key did.
bool pressedByReturn(QAbstractButton& button, QKeyEvent* event);

// The base of the app's painted buttons: pills, chips, rows, symbol and
// capsule buttons. It follows the pointer for all of them, easing the hover
// look in and out where a button asks for it, and lets Return and Enter press
// a focused button as Space does.
class PaintedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PaintedButton(QWidget* parent = nullptr);

    // The pointer is over the button.
    bool isHovered() const { return m_hovered; }
    // How far the hover look has come: 0 away from the pointer, 1 under it,
    // in between while it eases.
    qreal hoverProgress() const { return m_hoverProgress; }

protected:
    // Eases the hover look in and out over `milliseconds`; with 0 (the
    // default) it changes at once.
    void setHoverDuration(int milliseconds);
    // The hover look moved: the button repaints, and may restyle what it holds.
    virtual void hoverProgressChanged();

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setHovered(bool hovered);
    void setHoverProgress(qreal progress);

    bool m_hovered = false;
    qreal m_hoverProgress = 0;
    int m_hoverDuration = 0;
    QVariantAnimation* m_hoverAnimation = nullptr;
};
