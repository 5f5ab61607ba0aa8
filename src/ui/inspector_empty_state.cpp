/*
 * Shows a message as centred, wrapping, plain caption text in the quaternary colour, with 4 pixels
 * above and below.
 */
#include "ui/inspector_empty_state.h"

#include "ui/labels.h"
#include "ui/type_scale.h"

InspectorEmptyState::InspectorEmptyState(const QString& message, QWidget* parent)
    : QLabel(message, parent) {
    setTextFormat(Qt::PlainText);
    setFont(textFont(TextStyle::caption));
    setLabelColor(this, NamedColor::quaternary);
    setAlignment(Qt::AlignCenter);
    setContentsMargins(0, 4, 0, 4);
    setWordWrap(true);
}
