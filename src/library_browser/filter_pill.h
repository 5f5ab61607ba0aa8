#pragma once

#include "library/skill_type.h"

#include "ui/painted_button.h"

// One kind's filter pill: its short label and, from 1 on, the project's number
// of rules of that kind. Selected, it sits on glass tinted with the kind's
// colour; otherwise on clear glass at half opacity. It takes the keyboard
// focus from Tab and shows the ring; Space and Return press it. Screen readers read it
// as a checked or unchecked button; the filters, not a click, decide which.
class FilterPill : public PaintedButton {
    Q_OBJECT
public:
    explicit FilterPill(SkillType type, QWidget* parent = nullptr);

    SkillType type() const { return m_type; }
    int count() const { return m_count; }
    void setCount(int count);
    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected);
    // The label as shown: "Cursor 2", or "Cursor" for no rules.
    QString labelText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    SkillType m_type;
    int m_count = 0;
};
