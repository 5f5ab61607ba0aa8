#pragma once

#include "inspector/memory_analysis.h"
#include "inspector_views/painted_list.h"
#include "platform/named_color.h"

#include <QFont>
#include <QList>
#include <QString>

#include <climits>
#include <vector>

// One heading of an outline: its level (the number of "#") and its title.
using HeadingEntry = MemorySection;

// How a HeadingList draws a heading: its run of "#" in a frame of its own, then
// its title on one line, the row indented by its level.
struct HeadingListLook {
    QFont marksFont;
    int marksWidth = 24;
    Qt::Alignment marksAlignment = Qt::AlignLeft;
    NamedColor marksColor = NamedColor::tertiary;
    bool marksFadeWithLevel = false; // 0.9, 0.7, 0.5, then 0.4 from level 4
    QFont titleFont;
    NamedColor titleColor = NamedColor::secondary;
    int gap = 6;        // between the marks and the title
    int indentStep = 8; // per level past the first, up to level 10
    int spacing = 4;    // between rows

    bool operator==(const HeadingListLook&) const = default;
};

// The headings of a file, one painted row each: the outline of a CLAUDE.md's
// "Sections" card and of a markdown file's "Structure" card. The titles stay
// in the text they were read from, so an outline of a hundred thousand
// headings is shown and updated without a string per heading.
class HeadingList : public PaintedList {
    Q_OBJECT
public:
    explicit HeadingList(const HeadingListLook& look, QWidget* parent = nullptr);

    // The headings found in `text`, each title a span of it.
    void setHeadings(const QString& text, std::vector<HeadingSpan> headings);
    void setHeadings(const QList<HeadingEntry>& headings);
    int headingCount() const { return int(std::min<size_t>(m_spans.size(), INT_MAX)); }
    HeadingEntry heading(int row) const;
    // Every heading, copied out.
    QList<HeadingEntry> headings() const;
    const HeadingListLook& look() const { return m_look; }

    // How far a heading of `level` is indented.
    static int indentFor(int level, int step);
    // How opaque the marks of a heading of `level` are when they fade.
    static qreal fadeFor(int level);

protected:
    int rowCount() const override;
    QString rowText(int row) const override;
    QString rowDescription(int row) const override;
    int rowHeight() const override;
    int rowSpacing() const override;
    void paintRow(QPainter& painter, int row, const QRect& rect) const override;
    bool rowIsCut(int row, const QRect& rect) const override;
    int inkBelowRow() const override;

private:
    QRect titleRect(int level, const QRect& rect) const;
    QStringView title(int row) const;

    HeadingListLook m_look;
    QString m_text;
    std::vector<HeadingSpan> m_spans;
};
