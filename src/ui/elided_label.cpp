#include "ui/elided_label.h"

#include "platform/text.h"
#include "ui/named_colors.h"
#include "ui/shown_text.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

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
    const bool resized = m_maximumLines > 1 || fontMetrics().horizontalAdvance(text) !=
                                                   fontMetrics().horizontalAdvance(m_text);
    m_text = text;
    if (resized)
        updateGeometry();
    setShownText(this, m_text);
    refreshWholeTextTip();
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
    refreshWholeTextTip();
    update();
}

void ElidedLabel::setMaximumLines(int lines) {
    lines = std::max(1, lines);
    if (lines == m_maximumLines)
        return;
    m_maximumLines = lines;
    // Wrapped lines take the height their width needs.
    QSizePolicy policy(QSizePolicy::Preferred,
                       m_maximumLines > 1 ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    policy.setHeightForWidth(m_maximumLines > 1);
    setSizePolicy(policy);
    updateGeometry();
    refreshWholeTextTip();
    update();
}

void ElidedLabel::setKeepsLineBreaks(bool keeps) {
    if (keeps == m_keepsLineBreaks)
        return;
    m_keepsLineBreaks = keeps;
    updateGeometry();
    refreshWholeTextTip();
    update();
}

// Line breaks in a name would make lines of their own; show them as spaces.
QString ElidedLabel::singleLineText() const {
    QString line = m_text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line;
}

// Paths have no spaces to break at, so a line may also break inside a word.
QStringList ElidedLabel::wrapped(const QString& text, int width) const {
    QStringList lines;
    QTextLayout layout(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        lines.append(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return lines;
}

QStringList ElidedLabel::wrappedText(int width) const {
    if (!m_keepsLineBreaks)
        return wrapped(singleLineText(), width);
    QStringList paragraphs = textutil::splitLines(m_text);
    // A block's closing line break ends its last line; it adds no line.
    while (paragraphs.size() > 1 && paragraphs.last().isEmpty())
        paragraphs.removeLast();
    QStringList lines;
    for (const QString& paragraph : std::as_const(paragraphs)) {
        // An empty paragraph is the blank line between two others.
        if (paragraph.isEmpty())
            lines.append(QString());
        else
            lines.append(wrapped(paragraph, width));
    }
    return lines;
}

QStringList ElidedLabel::displayedLines(int width) const {
    if (width < 0)
        width = this->width();
    const QString text = singleLineText();
    if (m_maximumLines == 1)
        return {fontMetrics().elidedText(text, m_elideMode, width)};
    const QStringList whole = wrappedText(width);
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
        QStringList lines = whole.mid(0, m_maximumLines);
        // Wrapped lines are consecutive pieces of the text: the last shown one
        // takes everything that is left.
        qsizetype start = 0;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            start += lines[i].size();
        lines.last() = fontMetrics().elidedText(text.mid(start), Qt::ElideRight, width);
        return lines;
    }
    // The longest cut that keeps both ends and still fits the allowed lines.
    const QString ellipsis = QStringLiteral("…");
    qsizetype low = 0;
    qsizetype high = text.size();
    QStringList best = wrapped(ellipsis, width);
    while (low < high) {
        const qsizetype kept = (low + high + 1) / 2;
        const QString candidate = text.left((kept + 1) / 2) + ellipsis + text.right(kept / 2);
        const QStringList lines = wrapped(candidate, width);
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
    if (m_keepsLineBreaks && m_maximumLines > 1)
        return wrappedText(width()).size() > m_maximumLines;
    // Shown lines are consecutive pieces of the text: together they are all of
    // it unless something was cut.
    return displayedText() != singleLineText();
}

void ElidedLabel::refreshWholeTextTip() {
    setCutTextTip(this, m_wholeTextTip, m_text, [this] { return isElided(); });
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refreshWholeTextTip();
}

QSize ElidedLabel::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    int textWidth = 0;
    if (m_keepsLineBreaks && m_maximumLines > 1) {
        for (QStringView line : textutil::splitLineViews(m_text))
            textWidth = std::max(textWidth, metrics.horizontalAdvance(line.toString()));
    } else {
        textWidth = metrics.horizontalAdvance(m_text);
    }
    if (m_maximumLines > 1 && width() > 0)
        return {textWidth + 1, heightForWidth(width())};
    return {textWidth + 1, metrics.height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("M…")), fontMetrics().height()};
}

int ElidedLabel::heightForWidth(int width) const {
    const QFontMetrics metrics = fontMetrics();
    if (m_maximumLines == 1)
        return metrics.height();
    const auto lines = std::clamp<qsizetype>(wrappedText(width).size(), 1, m_maximumLines);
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
        updateGeometry();
        refreshWholeTextTip();
    }
    QWidget::changeEvent(event);
}
