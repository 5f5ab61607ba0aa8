#include "ui/elided_label.h"

#include "platform/text.h"
#include "ui/named_colors.h"
#include "ui/shown_text.h"
#include "ui/text_lines.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

// Calls `paragraph(start, end)` with the bounds of each paragraph of `text`
// in turn (CR LF is one break), until it returns false.
template <class Paragraph> void forEachParagraph(QStringView text, Paragraph paragraph) {
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        // Most runs of four hold no break: one test passes them.
        while (i + 4 <= size && !textutil::mayHoldLineBreak(units + i))
            i += 4;
        if (i == size)
            break;
        if (!textutil::isNewline(text[i]))
            continue;
        if (!paragraph(start, i))
            return;
        if (text[i] == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    paragraph(start, size);
}

} // namespace

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_text(text) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setShownText(this, m_text);
}

void ElidedLabel::setText(const QString& text) {
    if (text == m_text)
        return;
    // A new text of the same width leaves the layout alone: relaying out a long
    // list of rows on every keystroke is what would cost.
    const bool resized = m_maximumLines > 1 || measuredWidth(fontMetrics(), text) != textWidth();
    const QString before = std::exchange(m_text, text);
    forgetLayout();
    if (resized)
        updateGeometry();
    setShownText(this, m_text);
    refreshWholeTextTip(showSameTip(before, m_text));
    update();
}

void ElidedLabel::setColor(NamedColor color) {
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void ElidedLabel::setColorOpacity(qreal opacity) {
    if (opacity == m_colorOpacity)
        return;
    m_colorOpacity = opacity;
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment) {
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

void ElidedLabel::setElideMode(Qt::TextElideMode mode) {
    if (mode == m_elideMode)
        return;
    m_elideMode = mode;
    refreshWholeTextTip(true);
    update();
}

void ElidedLabel::setMaximumLines(int lines) {
    lines = std::max(1, lines);
    if (lines == m_maximumLines)
        return;
    m_maximumLines = lines;
    forgetLayout();
    // Wrapped lines take the height their width needs.
    QSizePolicy policy(QSizePolicy::Preferred,
                       m_maximumLines > 1 ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    policy.setHeightForWidth(m_maximumLines > 1);
    setSizePolicy(policy);
    updateGeometry();
    refreshWholeTextTip(true);
    update();
}

void ElidedLabel::setKeepsLineBreaks(bool keeps) {
    if (keeps == m_keepsLineBreaks)
        return;
    m_keepsLineBreaks = keeps;
    forgetLayout();
    updateGeometry();
    refreshWholeTextTip(true);
    update();
}

// Line breaks in a name would make lines of their own; show them as spaces.
QString ElidedLabel::singleLineText(qsizetype length) const {
    QString line = length < 0 ? m_text : m_text.first(std::min(length, m_text.size()));
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line;
}

// Paths have no spaces to break at, so a line may also break inside a word.
// The lines stop where a cluster too long to show is cut (cutText).
bool ElidedLabel::wrapInto(Wrapping& wrapping, const QString& text, qsizetype start, qsizetype end,
                           int width, qsizetype limit) const {
    return layOutParagraph(text, start, end, font(), std::max(1, width),
                           QTextOption::WrapAtWordBoundaryOrAnywhere, [&](const LaidOutLine& line) {
                               wrapping.lines.append(text.sliced(line.start, line.length));
                               wrapping.stopped = line.endsInsideCluster;
                               return !wrapping.stopped && wrapping.lines.size() < limit;
                           });
}

QStringList ElidedLabel::wrapped(const QString& text, int width, qsizetype limit) const {
    Wrapping wrapping;
    wrapInto(wrapping, text, 0, text.size(), width, limit);
    return wrapping.lines;
}

qsizetype ElidedLabel::readLength(int width, qsizetype lines) {
    return lines * (lineCharacterLimit(std::max(1, width)) + 2) + longestCluster + 2;
}

ElidedLabel::Wrapping ElidedLabel::wrappedText(int width, qsizetype limit) const {
    Wrapping wrapping;
    const qsizetype read = std::min(m_text.size(), readLength(width, limit));
    if (!m_keepsLineBreaks) {
        const QString text = singleLineText(read);
        wrapInto(wrapping, text, 0, text.size(), width, limit);
        return wrapping;
    }
    // A block's closing line break ends its last line; it adds no line.
    qsizetype end = read;
    while (end == m_text.size() && end > 0 && textutil::isNewline(m_text[end - 1]))
        --end;
    // An empty paragraph is the blank line between two others.
    forEachParagraph(QStringView(m_text).first(end), [&](qsizetype start, qsizetype stop) {
        return wrapInto(wrapping, m_text, start, stop, width, limit);
    });
    return wrapping;
}

void ElidedLabel::forgetLayout() {
    m_wrappings.clear();
    m_textWidth = -1;
}

const ElidedLabel::Wrapping& ElidedLabel::shownLines(int width) const {
    const auto known = std::find_if(m_wrappings.begin(), m_wrappings.end(),
                                    [width](const WrappingAt& w) { return w.width == width; });
    if (known != m_wrappings.end())
        return known->wrapping;
    if (m_wrappings.size() == rememberedWidths)
        m_wrappings.removeLast();
    // A line more than may show tells that the text goes on.
    m_wrappings.prepend({width, wrappedText(width, qsizetype(m_maximumLines) + 1)});
    return m_wrappings.first().wrapping;
}

QStringList ElidedLabel::displayedLines(int width) const {
    if (width < 0)
        width = this->width();
    if (m_maximumLines == 1) {
        // A cut in the middle shows the text's end.
        return {
            elidedLine(fontMetrics(),
                       singleLineText(m_elideMode == Qt::ElideMiddle ? -1 : readLength(width, 1)),
                       m_elideMode, width)};
    }
    const Wrapping& wrapping = shownLines(width);
    const QStringList whole = wrapping.lines;
    if (whole.size() <= m_maximumLines && wrapping.stopped) {
        // Nothing after the character that stopped the lines shows.
        QStringList lines = whole;
        lines.last() = elidedLine(fontMetrics(), lines.last() + u'…', Qt::ElideRight, width);
        return lines;
    }
    if (whole.size() <= m_maximumLines)
        return whole;
    if (m_keepsLineBreaks) {
        // The last line shown says that more follows.
        QStringList lines = whole.mid(0, m_maximumLines);
        lines.last() =
            fontMetrics().elidedText(lines.last() + QStringLiteral(" …"), Qt::ElideRight, width);
        return lines;
    }
    if (m_elideMode == Qt::ElideRight) {
        const QString text = singleLineText(readLength(width, m_maximumLines + 1));
        QStringList lines = whole.mid(0, m_maximumLines);
        // Wrapped lines are consecutive pieces of the text: the last shown one
        // takes everything that is left. With the line after it, it runs past
        // the width, so what is left beyond that never shows.
        qsizetype start = 0;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            start += lines[i].size();
        const QString shown = text.mid(start, lines.last().size() + whole.last().size());
        lines.last() = fontMetrics().elidedText(shown, Qt::ElideRight, width);
        // Measured apart from its layout, it may fit after all.
        if (lines.last() == shown && start + shown.size() < m_text.size())
            lines.last() =
                elidedLine(fontMetrics(), QStringView(text).sliced(start), Qt::ElideRight, width);
        return lines;
    }
    // The longest cut that keeps both ends and still fits the allowed lines.
    // Either end of it is shorter than the lines that may show.
    const QString text = singleLineText();
    const QString ellipsis = QStringLiteral("…");
    qsizetype shownLength = 0;
    for (const QString& line : whole)
        shownLength += line.size();
    qsizetype low = 0;
    qsizetype high = std::min(text.size(), 2 * shownLength);
    const qsizetype enough = qsizetype(m_maximumLines) + 1;
    QStringList best = wrapped(ellipsis, width, enough);
    while (low < high) {
        const qsizetype kept = (low + high + 1) / 2;
        const QString candidate = text.left((kept + 1) / 2) + ellipsis + text.right(kept / 2);
        const QStringList lines = wrapped(candidate, width, enough);
        if (lines.size() <= m_maximumLines) {
            low = kept;
            best = lines;
        } else {
            high = kept - 1;
        }
    }
    return best;
}

QString ElidedLabel::displayedText() const {
    return displayedLines().join(QString());
}

bool ElidedLabel::isElided() const {
    // Kept line breaks start lines of their own rather than being drawn: the
    // text is cut only when it needs more lines than it may take.
    if (m_keepsLineBreaks && m_maximumLines > 1) {
        const Wrapping& wrapping = shownLines(width());
        return wrapping.stopped || wrapping.lines.size() > m_maximumLines;
    }
    // Shown lines are consecutive pieces of the text: together they are all of
    // it unless something was cut.
    const QString shown = displayedText();
    return shown.size() != m_text.size() || shown != singleLineText();
}

void ElidedLabel::refreshWholeTextTip(bool sameTip) {
    // Making a long text's tooltip measures as much of it as the screen
    // shows: one that stays cut keeps the tooltip it has, as it is resized
    // and as it is edited past what the tooltip shows.
    if (sameTip && !m_wholeTextTip.isEmpty() && toolTip() == m_wholeTextTip && isElided())
        return;
    setCutTextTip(this, m_wholeTextTip, m_text, [this] { return isElided(); });
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refreshWholeTextTip(true);
}

int ElidedLabel::textWidth() const {
    if (m_textWidth >= 0)
        return m_textWidth;
    const QFontMetrics metrics = fontMetrics();
    int widest = 0;
    if (m_keepsLineBreaks && m_maximumLines > 1) {
        // Each paragraph starts a line: those past the lines that may show never do.
        int paragraphs = 0;
        forEachParagraph(m_text, [&](qsizetype start, qsizetype end) {
            widest = std::max(
                widest, measuredWidth(metrics, QStringView(m_text).sliced(start, end - start)));
            return ++paragraphs < m_maximumLines;
        });
    } else {
        widest = measuredWidth(metrics, m_text);
    }
    m_textWidth = widest;
    return widest;
}

QSize ElidedLabel::sizeHint() const {
    if (m_maximumLines > 1 && width() > 0)
        return {textWidth() + 1, heightForWidth(width())};
    return {textWidth() + 1, fontMetrics().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("M…")), fontMetrics().height()};
}

int ElidedLabel::heightForWidth(int width) const {
    const QFontMetrics metrics = fontMetrics();
    if (m_maximumLines == 1)
        return metrics.height();
    const auto lines = std::clamp<qsizetype>(shownLines(width).lines.size(), 1, m_maximumLines);
    return int(lines) * metrics.lineSpacing();
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(withOpacity(resolveColor(m_color, palette()), m_colorOpacity));
    painter.setFont(font());
    if (m_maximumLines == 1) {
        painter.drawText(rect(), int(m_alignment) | Qt::TextSingleLine, displayedText());
        return;
    }
    const int lineHeight = fontMetrics().lineSpacing();
    int y = 0;
    const Qt::Alignment horizontal = m_alignment & Qt::AlignHorizontal_Mask;
    for (const QString& line : displayedLines()) {
        painter.drawText(QRect(0, y, width(), lineHeight),
                         int(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine, line);
        y += lineHeight;
    }
}

void ElidedLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        forgetLayout();
        updateGeometry();
        refreshWholeTextTip(true);
    }
    QWidget::changeEvent(event);
}
