#pragma once

#include <QStringView>

#include <vector>

// Where each line of a text starts and ends, with lines broken exactly as
// textutil::splitLines breaks them, without copying a single line. The
// validators run on every keystroke over the whole document, so they look
// lines up by offset instead of splitting the text.
class LineIndex {
public:
    // The text must outlive the index.
    explicit LineIndex(QStringView text);

    qsizetype count() const { return qsizetype(m_starts.size()); }
    qsizetype start(qsizetype line) const { return m_starts[size_t(line)]; }
    // Offset just past the line's last character, before its break.
    qsizetype end(qsizetype line) const;
    QStringView line(qsizetype line) const;
    // The line that holds the character at `offset` (a break belongs to the line it ends).
    qsizetype lineAt(qsizetype offset) const;

private:
    QStringView m_text;
    std::vector<qsizetype> m_starts;
};
