#include "editor/line_numbers_view.h"

#include "editor/raw_text_editor.h"
#include "platform/text.h"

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
    , m_editor(editor) {
    // Every pixel is painted, so the widgets behind never repaint with it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int LineNumbersView::shownLineCount() const {
    return m_editor->blockCount() - int(m_editor->softBreakCount());
}

int LineNumbersView::preferredWidth() const {
    const int digits = int(QString::number(std::max(1, shownLineCount())).size());
    const int text = fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
    // One pixel more for the divider on the right edge.
    return std::max(kMinimumWidth, text + 2 * kInset) + 1;
}

namespace {

// `over` laid on `under` at `opacity`, as one opaque colour: opaque fills are
// the cheap ones, and the gutter repaints at every keystroke.
QColor blend(const QColor& under, const QColor& over, qreal opacity) {
    return QColor::fromRgbF(float(under.redF() * (1 - opacity) + over.redF() * opacity),
                            float(under.greenF() * (1 - opacity) + over.greenF() * opacity),
                            float(under.blueF() * (1 - opacity) + over.blueF() * opacity));
}

} // namespace

LineNumbersView::Rows LineNumbersView::rowsOnView() const {
    Rows rows;
    rows.lineHeight = QFontMetrics(m_editor->font()).height();
    QTextBlock block = m_editor->firstVisibleBlock();
    qreal top = m_editor->blockBoundingGeometry(block).translated(m_editor->contentOffset()).top();
    while (block.isValid() && top <= height()) {
        const qreal blockHeight = m_editor->blockBoundingRect(block).height();
        // The part of a long line after a soft break has no number of its own.
        const int number = m_editor->lineNumberOf(block);
        if (number > 0 && block.isVisible() && top + blockHeight >= 0)
            rows.rows.append({number, top});
        top += blockHeight;
        block = block.next();
    }
    return rows;
}

bool LineNumbersView::showsCurrentRows() const {
    return !m_painted.rows.isEmpty() && rowsOnView() == m_painted;
}

void LineNumbersView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QPalette& pal = m_editor->palette();
    const QColor base = pal.color(QPalette::Base);
    const QColor background = blend(base, pal.color(QPalette::Window), 0.5);
    const QRect area = event->rect();
    painter.fillRect(area, background);
    painter.fillRect(QRect(width() - 1, area.top(), 1, area.height()),
                     blend(background, pal.color(QPalette::WindowText), 0.15));

    painter.setFont(font());
    painter.setPen(blend(background, pal.color(QPalette::WindowText), 0.62));
    const Rows rows = rowsOnView();
    for (const auto& [number, top] : rows.rows) {
        if (top > area.bottom() || top + rows.lineHeight < area.top())
            continue;
        const QRectF row(0, top, width() - 1 - kInset, rows.lineHeight);
        painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, QString::number(number));
    }
    // What a later update may skip repainting is what the whole gutter shows.
    if (area.contains(rect()))
        m_painted = rows;
}
