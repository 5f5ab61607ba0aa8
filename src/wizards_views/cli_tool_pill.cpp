/*
 * Builds a checkable capsule for one assistant whose checked state is its selection. restyle
 * derives the text colour, tint and outline from that state, and setSelected fades from the
 * previous look over selectionFade milliseconds.
 */
#include "wizards_views/cli_tool_pill.h"

#include <QFont>

namespace {
const int selectionFade = 200;
} // namespace

CLIToolPill::CLIToolPill(CLITool cli, QWidget* parent)
    : CapsuleButton(cliToolPillLabel(cli), cliToolSymbol(cli), parent)
    , m_cli(cli) {
    QFont labelFont = font();
    labelFont.setPixelSize(12);
    labelFont.setWeight(QFont::Medium);
    setFont(labelFont);
    setSymbolSize(12);
    setPadding(12, 8);
    setSpacing(6);
    setLook(Look::plain);
    setAccessibleName(cliToolName(cli));
    setCheckable(true);
    restyle();
}

void CLIToolPill::setSelected(bool selected) {
    // An unchanged selection returns before fading, so no animation starts.
    if (selected == isChecked())
        return;
    // The fade must start before setChecked and restyle so that it captures the old look.
    fadeFromCurrentLook(selectionFade);
    setChecked(selected);
    restyle();
}

void CLIToolPill::restyle() {
    const bool selected = isChecked();
    const NamedColor color = cliToolColor(m_cli);
    setTextColor(selected ? color : NamedColor::secondary);
    setTint(selected ? std::optional(color) : std::nullopt, 0.2);
    setOutline(selected ? color : NamedColor::secondary, selected ? 1.0 : 0.3);
}
