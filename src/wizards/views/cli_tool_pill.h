#pragma once

#include "model/cli_tool.h"
#include "ui/capsule_button.h"

// One assistant of the new instruction file sheet's picker: its symbol and
// short label on an outlined capsule, in the assistant's colour while selected.
class CLIToolPill : public CapsuleButton {
    Q_OBJECT
public:
    explicit CLIToolPill(CLITool cli, QWidget* parent = nullptr);

    CLITool cli() const { return m_cli; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

private:
    CLITool m_cli;
    bool m_selected = false;
};
