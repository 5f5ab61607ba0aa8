#pragma once

#include <QLayout>
#include <QList>
#include <QWidget>

// One widget per entry of a list, kept by position: a refresh updates the
// rows in place and adds or removes rows at the end only. Entries are never
// matched by their text, so equal entries each get their row, and an unchanged
// entry keeps its widget untouched as long as the row's setters compare first.
template <class Row> class RowList {
public:
    RowList() = default;
    explicit RowList(QLayout* layout)
        : m_layout(layout) {}
    // Where new rows go.
    void setLayout(QLayout* layout) { m_layout = layout; }

    // `make()` builds a new row; `set(row, entry)` shows `entry` on it.
    template <class Entries, class Make, class Set>
    void sync(const Entries& entries, Make make, Set set) {
        const qsizetype count = qsizetype(entries.size());
        while (m_rows.size() > count)
            delete m_rows.takeLast();
        // Showing a row in a shown host lays out every box up to the window,
        // once per row: thousands of headings would freeze the pane for
        // seconds. Rows added to a hidden host cost nothing until it shows
        // again, once.
        QWidget* host = m_layout ? m_layout->parentWidget() : nullptr;
        const bool batch = host && host->isVisible() && count - m_rows.size() > 1;
        if (batch)
            host->hide();
        for (qsizetype i = 0; i < count; ++i) {
            if (i == m_rows.size()) {
                Row* row = make();
                m_layout->addWidget(row);
                row->show();
                m_rows.append(row);
            }
            set(m_rows[i], entries[i]);
        }
        if (batch)
            host->show();
    }

    void clear() {
        while (!m_rows.isEmpty())
            delete m_rows.takeLast();
    }

    const QList<Row*>& rows() const { return m_rows; }

private:
    QLayout* m_layout = nullptr;
    QList<Row*> m_rows;
};
