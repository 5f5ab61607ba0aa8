/*
 * Builds a plain-text section heading in medium caption type, letter-spaced and tertiary-coloured,
 * showing its title upper-cased while title() returns it unchanged.
 */
#include "ui/inspector_section_header.h"

#include "ui/labels.h"
#include "ui/type_scale.h"

InspectorSectionHeader::InspectorSectionHeader(const QString& title, QWidget* parent)
    : QLabel(parent)
    , m_title(title) {
    setTextFormat(Qt::PlainText);
    QFont font = textFont(TextStyle::caption, QFont::Medium);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    setFont(font);
    setLabelColor(this, NamedColor::tertiary);
    setText(title.toUpper());
}
