#pragma once

#include "platform/named_color.h"
#include "snippets/catalogue_item_model.h"

#include "ui/painted_button.h"

// The tint of a recommended chip in each panel.
struct ChipLook {
    NamedColor recommendedTint = NamedColor::accent;

    // The "Full Sections" chips of the Codex, Gemini and Copilot panels.
    static ChipLook cliSectionChip(NamedColor color);
    // The "Rule Templates" and "Config Templates" chips of the Cursor,
    // Windsurf and Aider panels.
    static ChipLook cliTemplateChip(NamedColor color);
    // The Claude Code "Full Sections" chips.
    static ChipLook sectionChip();
    // The "Skill Templates" chips.
    static ChipLook skillTemplateChip();
};

// One section or template of a panel's strip: a glass capsule with symbol and
// name, tinted when the entry is recommended, easing a little larger under the
// pointer. A press, Space or Return reports itself through clicked().
class CatalogueChip : public PaintedButton {
    Q_OBJECT
public:
    CatalogueChip(const CatalogueChipModel& model, const ChipLook& look, QWidget* parent = nullptr);

    const CatalogueChipModel& model() const { return m_model; }
    // The scale it is drawn at about its centre: 1, growing to 1.02 under the pointer.
    qreal drawnScale() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CatalogueChipModel m_model;
    ChipLook m_look;
};
