/*
 * Keeps the selected names as an ordered list and rebuilds the visible state from it in refresh:
 * the header text and colour, each offered chip's selected flag, and chips for selected names that
 * are not offered. A chip click calls toggle, which flips that name, refreshes, then emits the
 * whole list, while setSelectedTools refreshes without emitting. Offered chips are made once in
 * the constructor, and extra chips are rebuilt only when their names change.
 */
#include "editor/form_tools_picker.h"

#include "editor/tool_chip.h"
#include "ui/flow_layout.h"
#include "ui/labels.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

QStringList FormToolsPicker::toggled(const QStringList& selected, const QString& tool) {
    QStringList result = selected;
    // Only the first match goes: toggling "a" in {a, b, a} gives {b, a}, so a duplicate survives
    // one click.
    const qsizetype index = result.indexOf(tool);
    if (index >= 0)
        result.removeAt(index);
    else
        result.append(tool);
    return result;
}

FormToolsPicker::Header FormToolsPicker::headerFor(const QStringList& selected) {
    if (selected.isEmpty())
        return {QStringLiteral("All tools allowed"), NamedColor::tertiary};
    // Duplicates count once: {Read, Read, Edit} gives "2 selected".
    const qsizetype shown = QSet<QString>(selected.cbegin(), selected.cend()).size();
    return {QStringLiteral("%1 selected").arg(shown), NamedColor::secondary};
}

FormToolsPicker::FormToolsPicker(const QStringList& availableTools, QWidget* parent)
    : QWidget(parent)
    , m_available(availableTools) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto* headerRow = new QHBoxLayout;
    headerRow->setSpacing(6);
    headerRow->addWidget(makeLabel(QStringLiteral("Allowed Tools"),
                                   textFont(TextStyle::subheadline, QFont::Bold),
                                   NamedColor::primary, this));
    headerRow->addStretch(1);
    m_header = makeLabel(QString(), textFont(TextStyle::caption), NamedColor::tertiary, this);
    headerRow->addWidget(m_header);
    layout->addLayout(headerRow);

    auto* chips = new QWidget(this);
    m_chipsHost = chips;
    auto* flow = new FlowLayout(chips, 8);
    m_flow = flow;
    for (const QString& tool : m_available) {
        if (m_chips.contains(tool))
            continue; // one chip per name
        auto* chip = new ToolChip(tool, false, chips);
        connect(chip, &ToolChip::tapped, this, [this, tool] { toggle(tool); });
        flow->addWidget(chip);
        m_chips.insert(tool, chip);
    }
    layout->addWidget(chips);

    layout->addWidget(makeLabel(QStringLiteral("Leave empty to allow all tools"),
                                textFont(TextStyle::caption), NamedColor::tertiary, this));
    refresh();
}

void FormToolsPicker::setSelectedTools(const QStringList& tools) {
    // An equal list skips refresh, and no signal is sent in either case.
    if (tools == m_selected)
        return;
    m_selected = tools;
    refresh();
}

ToolChip* FormToolsPicker::chip(const QString& tool) const {
    if (ToolChip* offered = m_chips.value(tool))
        return offered;
    const qsizetype extra = m_extraNames.indexOf(tool);
    return extra >= 0 ? m_extraChips[extra] : nullptr;
}

QString FormToolsPicker::headerText() const {
    return m_header->text();
}

void FormToolsPicker::toggle(const QString& tool) {
    // The list and chips are updated before the signal, so a connected slot already sees the new
    // selection.
    m_selected = toggled(m_selected, tool);
    refresh();
    emit selectedToolsEdited(m_selected);
}

void FormToolsPicker::refresh() {
    const Header header = headerFor(m_selected);
    m_header->setText(header.text);
    setLabelColor(m_header, header.color);
    for (auto it = m_chips.cbegin(); it != m_chips.cend(); ++it)
        it.value()->setSelected(m_selected.contains(it.key()));
    refreshExtraChips();
}

void FormToolsPicker::refreshExtraChips() {
    QStringList names;
    for (const QString& tool : std::as_const(m_selected)) {
        // Offered names get no extra chip, and a name selected twice gets only one.
        if (!m_chips.contains(tool) && !names.contains(tool))
            names.append(tool);
    }
    // An unchanged name list keeps the existing extra chips instead of deleting and recreating
    // them.
    if (names == m_extraNames)
        return;
    for (ToolChip* chip : std::as_const(m_extraChips)) {
        m_flow->removeWidget(chip);
        chip->hide();
        // This uses deleteLater rather than delete because this can run inside the tapped signal
        // of one of these same chips.
        chip->deleteLater();
    }
    m_extraChips.clear();
    m_extraNames = names;
    for (const QString& tool : std::as_const(m_extraNames)) {
        auto* chip = new ToolChip(tool, true, m_chipsHost);
        chip->setToolTip(QStringLiteral("Not one of the offered tools; click to remove it"));
        connect(chip, &ToolChip::tapped, this, [this, tool] { toggle(tool); });
        m_flow->addWidget(chip);
        // A child added to a parent that is already visible stays hidden until it is shown.
        chip->show();
        m_extraChips.append(chip);
    }
}
