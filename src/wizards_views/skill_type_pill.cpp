/*
 * Makes a type pill as a capsule button with the kind's name and symbol, and changes its look and
 * tint when the sheet selects it.
 */
#include "wizards_views/skill_type_pill.h"

#include "ui/type_scale.h"

namespace {
// Milliseconds the look takes to ease on a change of selection.
const int selectionFade = 200;
} // namespace

SkillTypePill::SkillTypePill(SkillType type, QWidget* parent)
    : CapsuleButton(skillTypeName(type), skillTypeIconName(type), parent)
    , m_type(type) {
    setFont(textFont(TextStyle::subheadline));
    setSymbolSize(textFont(TextStyle::caption).pixelSize());
    setPadding(12, 8);
    setSpacing(6);
    setLook(Look::clearGlass);
    setAccessibleName(skillTypeName(type));
    setCheckable(true);
}

void SkillTypePill::setSelected(bool selected) {
    if (selected == isChecked())
        return;
    // The fade starts from the look as it is now, before the checked state, look and tint change.
    fadeFromCurrentLook(selectionFade);
    setChecked(selected);
    setLook(selected ? Look::glass : Look::clearGlass);
    // A 0.3 wash of the kind's colour while selected; none otherwise.
    setTint(selected ? std::optional(skillTypeIconColor(m_type)) : std::nullopt, 0.3);
}
