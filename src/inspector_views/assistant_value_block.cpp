#include "inspector_views/assistant_value_block.h"

#include "ui/elided_label.h"
#include "ui/glass.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/type_scale.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <limits>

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
    m_value = new ElidedLabel(QString(), this);
    m_value->setFont(valueFont);
    m_value->setColor(valueColor);
    // Shown whole and as written: every line of it, however many.
    m_value->setMaximumLines(std::numeric_limits<int>::max());
    m_value->setKeepsLineBreaks(true);
    m_value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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
