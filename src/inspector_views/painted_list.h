#pragma once

#include <QWidget>

#include <utility>

// A column of rows of one height, painted rather than made of a widget per row:
// a list of a hundred thousand headings or permission rules costs what the
// rows on screen cost, to show, to update while typing and in memory.
//
// The widget is as tall as its rows (up to the tallest widget the toolkit
// allows: rows past that are summed up in a last "+N more" row) and paints
// only the rows its paint event exposes, so it lies in a scroll area like any
// other widget. A row whose text is cut shows the whole text as its tooltip,
// and a screen reader reads the list as a list of items, each with its whole
// text.
class PaintedList : public QWidget {
    Q_OBJECT
public:
    explicit PaintedList(QWidget* parent = nullptr);

    // The rows drawn, the "+N more" row included.
    int shownRowCount() const;
    // Whether the last shown row stands for rows that do not fit.
    bool isCapped() const;
    // A shown row's whole text: what a screen reader reads and what its tooltip
    // shows when the row is cut.
    QString shownRowText(int row) const;
    QString shownRowDescription(int row) const;
    QRect rowRect(int row) const;
    // The shown row under `point`, or -1.
    int rowAt(const QPoint& point) const;
    // Whether the shown row's text is cut at the current width.
    bool isRowCut(int row) const;
    // Counts changes of the row count, so a screen reader's view of the rows
    // knows when to forget the rows it asked about.
    int rowCountGeneration() const { return m_generation; }
    // The room the list keeps below its last row for the ink its text draws
    // past the row: an underscore or the tail of a g may reach below the
    // font's descent, into the gap under a row, and the last row has no gap.
    int descenderRoom() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // What the rows hold; read whenever the list paints or is asked.
    virtual int rowCount() const = 0;
    virtual QString rowText(int row) const = 0;
    virtual QString rowDescription(int row) const;
    virtual int rowHeight() const = 0;
    virtual int rowSpacing() const = 0;
    virtual void paintRow(QPainter& painter, int row, const QRect& rect) const = 0;
    virtual bool rowIsCut(int row, const QRect& rect) const = 0;
    // How far below a row its text may draw; 0 by default.
    virtual int inkBelowRow() const;
    // How far below a line `height` high the ink of text in `font`, centred
    // in it as drawText centres it, may reach.
    static int inkBelow(const QFont& font, int height);

    // Call before the rows change, then rowsChanged after: the list relays out
    // only when its height changes, and otherwise repaints the rows on screen
    // that `sameRow(row)` says changed. Rows off screen are read when they
    // are painted.
    struct Before {
        int shown = 0;
        int rows = 0;
        QSize hint;
    };
    Before before() const;
    template <class SameRow> void rowsChanged(const Before& before, SameRow sameRow) {
        if (finishChange(before))
            return;
        const auto [first, last] = rowsOnScreen();
        for (int row = first; row <= last; ++row) {
            if (!sameRow(row))
                update(rowArea(row));
        }
    }
    // A row with the gaps beside it, where a descender such as "_" may reach.
    QRect rowArea(int row) const;
    // The first and last shown rows that are on screen; last < first when none.
    std::pair<int, int> rowsOnScreen() const;
    // The first and last shown rows that meet `rect`.
    std::pair<int, int> rowsIn(const QRect& rect) const;
    // The look changed: relayout and repaint all.
    void lookChanged();

    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    // True when the change was relaid out and repainted whole.
    bool finishChange(const Before& before);
    int stride() const;
    int capacity() const;
    void paintMore(QPainter& painter, const QRect& rect) const;

    int m_generation = 0;
};
