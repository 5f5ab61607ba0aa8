/*
 * Paints an outline of headings, one row each, keeping every title inside one shared QString and
 * each heading as a level plus a start and length in it. setHeadings swaps in new text and spans,
 * then tells PaintedList which visible rows are unchanged by comparing each row's level and title
 * with the previous ones. The list overload concatenates the titles into that same form. Each row
 * draws a run of "#" in its own frame, indented by level, then the title elided to the room left
 * after the marks and the gap.
 */
#include "inspector_views/heading_list.h"

#include "ui/named_colors.h"
#include "ui/text_lines.h"

#include <QPainter>

#include <algorithm>

HeadingList::HeadingList(const HeadingListLook& look, QWidget* parent)
    : PaintedList(parent)
    , m_look(look) {}

int HeadingList::indentFor(int level, int step) {
    // Levels are clamped to 1..10, so with a step of 8, level 1 gets 0, level 3 gets 16, and level
    // 40 gets 72, the same as level 10.
    return (std::clamp(level, 1, 10) - 1) * step;
}

qreal HeadingList::fadeFor(int level) {
    return level == 1 ? 0.9 : level == 2 ? 0.7 : level == 3 ? 0.5 : 0.4;
}

void HeadingList::setHeadings(const QString& text, std::vector<HeadingSpan> headings) {
    const Before was = before();
    // The old text and spans are kept until the comparison below has run, since the old spans
    // index into the old text.
    const QString previousText = std::exchange(m_text, text);
    const std::vector<HeadingSpan> previous = std::exchange(m_spans, std::move(headings));
    // Only the rows on screen are compared: the others are read when painted.
    rowsChanged(was, [&](int row) {
        const size_t at = size_t(row);
        // A row beyond the old list or with a different level counts as changed without looking at
        // its title.
        if (at >= previous.size() || previous[at].level != m_spans[at].level)
            return false;
        return QStringView(previousText)
                   .sliced(previous[at].titleStart, previous[at].titleLength) == title(row);
    });
}

void HeadingList::setHeadings(const QList<HeadingEntry>& headings) {
    QString text;
    std::vector<HeadingSpan> spans;
    spans.reserve(size_t(headings.size()));
    for (const HeadingEntry& heading : headings) {
        // For example, titles "Intro" and "Use" become the text "IntroUse" with spans starting at
        // 0 with length 5 and at 5 with length 3.
        spans.push_back({heading.level, text.size(), heading.title.size()});
        text += heading.title;
    }
    setHeadings(text, std::move(spans));
}

QStringView HeadingList::title(int row) const {
    const HeadingSpan& span = m_spans[size_t(row)];
    return QStringView(m_text).sliced(span.titleStart, span.titleLength);
}

HeadingEntry HeadingList::heading(int row) const {
    // Out-of-range rows give an empty entry; title() itself does no bounds check and is only
    // called with valid rows.
    if (row < 0 || row >= headingCount())
        return {};
    return {m_spans[size_t(row)].level, title(row).toString()};
}

QList<HeadingEntry> HeadingList::headings() const {
    QList<HeadingEntry> all;
    all.reserve(headingCount());
    for (int row = 0; row < headingCount(); ++row)
        all.append(heading(row));
    return all;
}

int HeadingList::rowCount() const {
    return headingCount();
}

QString HeadingList::rowText(int row) const {
    return heading(row).title;
}

QString HeadingList::rowDescription(int row) const {
    return QStringLiteral("Heading level %1").arg(heading(row).level);
}

int HeadingList::rowHeight() const {
    // A row is as tall as the taller of the two fonts, so neither the marks nor the title is cut
    // vertically.
    return std::max(QFontMetrics(m_look.marksFont).height(),
                    QFontMetrics(m_look.titleFont).height());
}

int HeadingList::inkBelowRow() const {
    return std::max(inkBelow(m_look.marksFont, rowHeight()),
                    inkBelow(m_look.titleFont, rowHeight()));
}

int HeadingList::rowSpacing() const {
    return m_look.spacing;
}

QRect HeadingList::titleRect(int level, const QRect& rect) const {
    // The title starts after the level's indent, the marks frame and the gap: with the defaults, a
    // level-2 heading starts 8 + 24 + 6 = 38 pixels from the row's left edge.
    return rect.adjusted(indentFor(level, m_look.indentStep) + m_look.marksWidth + m_look.gap, 0, 0,
                         0);
}

bool HeadingList::rowIsCut(int row, const QRect& rect) const {
    return !fitsOnLine(QFontMetrics(m_look.titleFont), title(row),
                       titleRect(m_spans[size_t(row)].level, rect).width());
}

void HeadingList::paintRow(QPainter& painter, int row, const QRect& rect) const {
    const HeadingEntry heading = this->heading(row);
    const QPalette& colors = palette();
    const QRect marks(rect.left() + indentFor(heading.level, m_look.indentStep), rect.top(),
                      m_look.marksWidth, rect.height());
    painter.setFont(m_look.marksFont);
    painter.setPen(withOpacity(resolveColor(m_look.marksColor, colors),
                               m_look.marksFadeWithLevel ? fadeFor(heading.level) : 1.0));
    // A run longer than the frame is cut like any other text; only its start
    // is ever drawn, so a huge level costs no more than a short one.
    const QString run(std::min(heading.level, 64), u'#');
    painter.drawText(marks, int(m_look.marksAlignment | Qt::AlignVCenter) | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(heading.level > 64 ? run + u'#' : run,
                                                      Qt::ElideRight, marks.width()));

    const QRect title = titleRect(heading.level, rect);
    painter.setFont(m_look.titleFont);
    painter.setPen(resolveColor(m_look.titleColor, colors));
    // Unclipped: a descender such as "_" may reach into the gap below the row.
    painter.drawText(
        title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
        elidedLine(painter.fontMetrics(), this->title(row), Qt::ElideRight, title.width()));
}
