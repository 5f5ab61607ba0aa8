#pragma once

#include "model/cli_tool.h"
#include "ui/capsule_button.h"

// One assistant of the new instruction file sheet's picker: its symbol and
// short label on an outlined capsule, in the assistant's colour while
// selected. A change of selection eases over 0.2 s. Screen readers read it as
// a checked or unchecked button; the sheet, not a click, decides which it is.
class CLIToolPill : public CapsuleButton {
    Q_OBJECT
public:
    explicit CLIToolPill(CLITool cli, QWidget* parent = nullptr);

    CLITool cli() const { return m_cli; }
    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected);

protected:
    void nextCheckState() override {}

private:
    void restyle();

    CLITool m_cli;
};
