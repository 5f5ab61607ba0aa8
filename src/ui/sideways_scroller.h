#pragma once

#include <QScrollArea>

// A row of pills or chips that scrolls sideways without showing a bar. Most
// mice have only a vertical wheel, so a vertical turn over the row moves it
// sideways too. Left and Right move the keyboard focus along the row's
// controls, and the row scrolls to show whichever of them takes the focus.
class SidewaysScroller : public QScrollArea {
    Q_OBJECT
public:
    // `row` is laid out left to right; the scroller takes it and its height.
    explicit SidewaysScroller(QWidget* row, QWidget* parent = nullptr);

    // The row's controls that take the focus, left to right.
    QList<QWidget*> focusableControls() const;

protected:
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* child);
    bool moveFocus(QWidget* from, int step);
};
