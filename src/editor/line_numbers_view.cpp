#include "editor/line_numbers_view.h"

#include "editor/raw_text_editor.h"
#include "platform/text.h"
#include "ui/named_colors.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

#include <algorithm>

namespace {
constexpr int kInset = 8;
constexpr int kMinimumWidth = 50;
} // namespace

qsizetype LineNumbersView::lineCount(const QString& text) {
    return std::max<qsizetype>(1, textutil::lineCount(text));
}

LineNumbersView::LineNumbersView(RawTextEditor* editor)
    : QWidget(editor)
    , m_editor(editor) {}

int LineNumbersView::shownLineCount() const {
    return m_editor->blockCount();
}

int LineNumbersView::preferredWidth() const {
    const int digits = int(QString::number(std::max(1, shownLineCount())).size());
    const int text = fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
    // One pixel more for the divider on the right edge.
    return std::max(kMinimumWidth, text + 2 * kInset) + 1;
}

void LineNumbersView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QPalette& pal = m_editor->palette();
    painter.fillRect(event->rect(), pal.color(QPalette::Base));
    painter.fillRect(event->rect(), withOpacity(pal.color(QPalette::Window), 0.5));
    painter.setPen(withOpacity(pal.color(QPalette::WindowText), 0.15));
    painter.drawLine(width() - 1, event->rect().top(), width() - 1, event->rect().bottom());

    painter.setFont(font());
    painter.setPen(resolveColor(NamedColor::secondary, pal));
    const int lineHeight = QFontMetrics(m_editor->font()).height();
    QTextBlock block = m_editor->firstVisibleBlock();
    qreal top = m_editor->blockBoundingGeometry(block).translated(m_editor->contentOffset()).top();
    while (block.isValid() && top <= event->rect().bottom()) {
        const qreal height = m_editor->blockBoundingRect(block).height();
        if (block.isVisible() && top + height >= event->rect().top()) {
            const QRectF row(0, top, width() - 1 - kInset, lineHeight);
            painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(block.blockNumber() + 1));
        }
        top += height;
        block = block.next();
    }
}
