#pragma once

#include "platform/named_color.h"
#include "snippets/catalogue_item_model.h"

#include <QAbstractButton>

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
// name, tinted when the entry is recommended, growing a little under the
// pointer. A press reports itself through clicked().
class CatalogueChip : public QAbstractButton {
    Q_OBJECT
public:
    CatalogueChip(const CatalogueChipModel& model, const ChipLook& look, QWidget* parent = nullptr);

    const CatalogueChipModel& model() const { return m_model; }
    bool isHovered() const { return m_hovered; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    CatalogueChipModel m_model;
    ChipLook m_look;
    bool m_hovered = false;
};
