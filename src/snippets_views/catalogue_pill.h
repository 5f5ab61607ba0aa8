#pragma once

#include "platform/named_color.h"

#include "ui/painted_button.h"

#include <optional>

// How a category pill looks in each panel.
struct PillLook {
    int horizontalPadding = 8;
    // The tint of the selected pill's glass; none: plain glass.
    std::optional<NamedColor> selectedTint;

    // The six assistants' pills: symbol and title, tinted with the accent when selected.
    static PillLook cliCategoryPill(NamedColor color);
    // The Claude Code pills: the title alone, a little wider.
    static PillLook compactCategoryPill();
    // The skill pills: symbol and title on plain glass.
    static PillLook skillCategoryPill();
};

// One category filter of a snippets panel. The panel owns the selection; a
// press, Space or Return reports itself through clicked().
class CataloguePill : public PaintedButton {
    Q_OBJECT
public:
    CataloguePill(const QString& title, const QString& symbol, const PillLook& look,
                  QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QString symbol() const { return m_symbol; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;

    QString m_symbol;
    PillLook m_look;
    bool m_selected = false;
};
