#pragma once

#include <QChar>
#include <QStringView>

// Follows fenced code blocks line by line: a block opens with three or more
// backticks or tildes and closes with a line of the same character, at least as
// long, and nothing else. Any indentation is accepted: taking a line for a fence
// only keeps headings out of a scan, while missing one would take a shell
// comment in a code example for a heading. Every heading scan of the app (the
// section form, the inspector's outlines) uses it, so they agree on one file.
class CodeFence {
public:
    // Feeds the next line; true when it is code: a fence line or a line inside
    // a block.
    bool isCode(QStringView line);
    bool isOpen() const { return m_length > 0; }

private:
    QChar m_marker;
    qsizetype m_length = 0;
};
