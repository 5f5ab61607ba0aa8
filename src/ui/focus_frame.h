#pragma once

#include <QWidget>

// The focus ring of a control whose children cover it and that paints none
// of its own, such as a reading pane's scroll area: the frame lies over the
// whole of `target`, scroll bar and contents alike, takes no clicks, and
// draws the ring along its edge while `target` shows the focus
// (showsFocusRing).
class FocusFrame : public QWidget {
    Q_OBJECT
public:
    explicit FocusFrame(QWidget* target);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_target;
};
