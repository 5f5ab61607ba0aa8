/*
 * Paints a line edit's text elided at the right while the edit lacks focus and its text overflows,
 * and keeps a whole-text tooltip in step with its text and size. textRect derives the drawing room
 * from the style's contents rect, less the text margins and QLineEdit's side margin, and overflows
 * compares the text's advance with that width. Otherwise painting is left to QLineEdit.
 */
#include "ui/eliding_line_edit.h"

#include "ui/shown_text.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// QLineEdit keeps this much room on each side of its text.
constexpr int textSideMargin = 2;

} // namespace

ElidingLineEdit::ElidingLineEdit(QWidget* parent)
    : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &ElidingLineEdit::refreshWholeTextTip);
}

QRect ElidingLineEdit::textRect() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                               .marginsRemoved(textMargins());
    return contents.adjusted(textSideMargin, 0, -textSideMargin, 0);
}

bool ElidingLineEdit::overflows() const {
    return fontMetrics().horizontalAdvance(text()) > textRect().width();
}

// QLineEdit repaints as it gains or loses the focus, which switches between the two.
bool ElidingLineEdit::isElided() const {
    return !hasFocus() && overflows();
}

void ElidingLineEdit::paintEvent(QPaintEvent* event) {
    // Other echo modes keep QLineEdit's painting, so a masked field's real text is never drawn
    // here.
    if (!isElided() || echoMode() != QLineEdit::Normal) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    const QRect room = textRect();
    const QFontMetrics metrics = fontMetrics();
    // Level with the line QLineEdit itself draws.
    const QRect line(room.x(), room.y() + (room.height() - metrics.height() + 1) / 2, room.width(),
                     metrics.height());
    painter.setClipRect(room);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     metrics.elidedText(text(), Qt::ElideRight, line.width()));
}

void ElidingLineEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    refreshWholeTextTip();
}

void ElidingLineEdit::refreshWholeTextTip() {
    // A tooltip the owner set differs from the one last set here, and is left alone.
    if (toolTip() != m_wholeTextTip)
        return;
    m_wholeTextTip = overflows() ? plainTextTip(text(), this) : QString();
    setToolTip(m_wholeTextTip);
}
