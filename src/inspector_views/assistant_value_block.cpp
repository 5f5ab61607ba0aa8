/*
 * Builds a heading label above a wrapped value label in a margin-free column. The value sits
 * inside its own inner layout, so setBoxColor can pad only that part and paintEvent can fill a
 * rounded tint behind it. Until a box colour is set, nothing is painted and the value sits flush
 * under the heading, 2 below it.
 */
#include "inspector_views/assistant_value_block.h"

#include "inspector_views/inspector_widgets.h"
#include "ui/elided_label.h"
#include "ui/glass.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/type_scale.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int boxPadding = 8;
} // namespace

AssistantValueBlock::AssistantValueBlock(const QString& heading, const QFont& valueFont,
                                         NamedColor valueColor, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    m_heading =
        makeLabel(heading, textFont(TextStyle::caption, QFont::Bold), NamedColor::tertiary, this);
    column->addWidget(m_heading);
    // Shown as written, each of its line breaks kept.
    m_value = inspectorwidgets::wrappedFileText(valueFont, valueColor, this);
    m_value->setKeepsLineBreaks(true);
    // Ignored horizontally, so a long value cannot widen the block: the width comes from the
    // parent and the value wraps within it.
    m_value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_box = new QVBoxLayout();
    m_box->setContentsMargins(0, 0, 0, 0);
    m_box->addWidget(m_value);
    column->addLayout(m_box);
}

QString AssistantValueBlock::heading() const {
    return m_heading->text();
}

QString AssistantValueBlock::value() const {
    return m_value->text();
}

void AssistantValueBlock::setValue(const QString& value) {
    m_value->setText(value);
}

void AssistantValueBlock::setBoxColor(NamedColor color) {
    m_boxColor = color;
    // The padding goes on the inner layout, so m_box->geometry() in paintEvent grows by 8 on each
    // side and the tint reaches past the text. The heading gap becomes 4 here, so a different gap
    // needs setSpacing to be called after this.
    m_box->setContentsMargins(boxPadding, boxPadding, boxPadding, boxPadding);
    layout()->setSpacing(4);
    update();
}

void AssistantValueBlock::setSpacing(int spacing) {
    layout()->setSpacing(spacing);
}

void AssistantValueBlock::paintEvent(QPaintEvent*) {
    if (!m_boxColor)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(QRectF(m_box->geometry()), 6),
                     withOpacity(resolveColor(*m_boxColor, palette()), 0.1));
}
