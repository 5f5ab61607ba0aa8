#pragma once

#include "library/skill_type.h"
#include "ui/capsule_button.h"

// One kind of the new skill sheet's type row: the kind's symbol and label on
// a capsule, washed with the kind's colour while selected. A change of
// selection eases over 0.2 s. Screen readers read it as a checked or
// unchecked button; the sheet, not a click, decides which it is.
class SkillTypePill : public CapsuleButton {
    Q_OBJECT
public:
    explicit SkillTypePill(SkillType type, QWidget* parent = nullptr);

    SkillType type() const { return m_type; }
    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected);

protected:
    void nextCheckState() override {}

private:
    SkillType m_type;
};
