/*
 * Shows the rows directoryPreviewRows derives for a kind, a name and a Claude template, as a stack
 * of one-line widgets on a clear glass card. setTree rebuilds the stack only when the rows or the
 * kind differ, and each rebuild deletes the old line widgets before creating new ones.
 */
#include "wizards_views/generic_directory_preview.h"

#include "ui/labels.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

GenericDirectoryPreview::GenericDirectoryPreview(QWidget* parent)
    : GlassCard(6, parent) {
    setGlassStyle(GlassStyle::clear);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(8, 8, 8, 8);
    m_layout->setSpacing(4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GenericDirectoryPreview::setTree(SkillType skillType, const QString& name,
                                      const std::optional<SkillTemplate>& claudeTemplate) {
    QList<DirectoryPreviewRow> rows = directoryPreviewRows(skillType, name, claudeTemplate);
    // The kind is compared as well because it sets the symbol colour even when the rows are equal.
    // m_type starts empty, so the first call always builds.
    if (rows == m_rows && m_type == skillType)
        return;
    m_rows = std::move(rows);
    m_type = skillType;
    // takeAt(0) until null empties the layout. Deleting each widget frees that line together with
    // its child labels, and the layout item is deleted separately.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QFont font = monospacedFont(textFont(TextStyle::caption).pixelSize());
    const int symbolSize = textFont(TextStyle::caption).pixelSize();
    const NamedColor kindColor = skillTypeIconColor(skillType);
    for (const DirectoryPreviewRow& row : std::as_const(m_rows)) {
        auto* line = new QWidget(this);
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        const bool supporting = row.role == DirectoryPreviewRow::Role::supportingFile;
        // Every row other than the folder is indented by two spaces in the monospaced font,
        // nesting it under the folder.
        if (row.role != DirectoryPreviewRow::Role::folder)
            layout->addWidget(makeLabel(QStringLiteral("  "), font, NamedColor::primary, line));
        // Supporting files are drawn in the secondary colour; the folder and main file take the
        // kind's colour.
        layout->addWidget(makeSymbolLabel(row.symbol, symbolSize,
                                          supporting ? NamedColor::secondary : kindColor, line));
        layout->addWidget(makeLabel(
            row.text, font, supporting ? NamedColor::secondary : NamedColor::primary, line));
        layout->addStretch(1);
        m_layout->addWidget(line);
    }
}
