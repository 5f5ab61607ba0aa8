#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;

// Keys for a row, a column or a grid of painted buttons (pills, cards, rows),
// so the keyboard reaches and presses them as the pointer does: the arrow keys
// move the focus to the neighbour, passing over hidden and disabled ones and
// stopping at the ends (an arrow across a row or a column does nothing, where
// a button would take it as Tab); Return and Enter press the focused button as Space
// does (in a dialog they would press its default button instead); a button
// that takes the focus is scrolled into sight.
class ArrowKeyGroup : public QObject {
    Q_OBJECT
public:
    // `columns`: 0 lays the buttons in one row (Left and Right move), 1 in one
    // column (Up and Down move), more in a grid filled row by row (all four).
    explicit ArrowKeyGroup(int columns, QObject* parent = nullptr);

    // Replaces the members, in reading order.
    void setButtons(const QList<QAbstractButton*>& buttons);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Focuses the first reachable button `step` by `step` from `from`.
    void move(qsizetype from, int step);

    int m_columns;
    QList<QPointer<QAbstractButton>> m_buttons;
};
