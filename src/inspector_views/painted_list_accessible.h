#pragma once

#include <QAccessibleWidget>
#include <QHash>

class PaintedList;

// What a screen reader gets of a PaintedList: a list whose items are its rows,
// each with its whole text, however it is cut on screen. Rows are made as the
// reader asks for them and forgotten when the number of rows changes.
class PaintedListAccessible : public QAccessibleWidget {
public:
    explicit PaintedListAccessible(PaintedList* list);
    ~PaintedListAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    PaintedList* list() const;
    void forgetRows() const;

    mutable QHash<int, QAccessible::Id> m_rows;
    mutable int m_generation = -1;
};
