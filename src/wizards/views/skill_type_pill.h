#pragma once

#include "library/skill_type.h"
#include "ui/capsule_button.h"

// One kind of the new skill sheet's type row: the kind's symbol and label on
// a capsule, washed with the kind's colour while selected.
class SkillTypePill : public CapsuleButton {
    Q_OBJECT
public:
    explicit SkillTypePill(SkillType type, QWidget* parent = nullptr);

    SkillType type() const { return m_type; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

private:
    SkillType m_type;
    bool m_selected = false;
};
