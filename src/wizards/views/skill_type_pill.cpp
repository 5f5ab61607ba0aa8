/*
 * Styles a capsule for one skill kind: clear glass while unselected, and glass tinted with the
 * kind's colour at 0.3 while selected.
 */
#include "wizards/views/skill_type_pill.h"

#include "ui/type_scale.h"

SkillTypePill::SkillTypePill(SkillType type, QWidget* parent)
    : CapsuleButton(skillTypeName(type), skillTypeIconName(type), parent)
    , m_type(type) {
    setFont(textFont(TextStyle::subheadline));
    setSymbolSize(textFont(TextStyle::caption).pixelSize());
    setPadding(12, 8);
    setSpacing(6);
    setLook(Look::clearGlass);
    setAccessibleName(skillTypeName(type));
}

void SkillTypePill::setSelected(bool selected) {
    // There is no early return, so each call restyles, even when the state is unchanged.
    m_selected = selected;
    setLook(selected ? Look::glass : Look::clearGlass);
    setTint(selected ? std::optional(skillTypeIconColor(m_type)) : std::nullopt, 0.3);
}
