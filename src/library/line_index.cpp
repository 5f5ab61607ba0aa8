/*
 * Builds a sorted list of line start offsets in one pass over the text, then answers each line's
 * end, its text and the line holding an offset from that list and the text alone. Offset 0 always
 * starts the first line, so an empty text has one empty line, and a text ending in a break has an
 * empty last line.
 */
#include "library/line_index.h"

#include "platform/text.h"

#include <algorithm>

LineIndex::LineIndex(QStringView text)
    : m_text(text) {
    // Reserves about one start per 40 units; the guess only saves regrowth and never limits the
    // count.
    m_starts.reserve(size_t(text.size() / 40 + 1));
    m_starts.push_back(0);
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        const qsizetype stop = std::min(size, i + 4);
        // Four units at a time are skipped when mayHoldLineBreak rules a break out among them; a
        // tail shorter than four is always scanned unit by unit.
        if (stop - i == 4 && !textutil::mayHoldLineBreak(data + i)) {
            i = stop;
            continue;
        }
        for (; i < stop; ++i) {
            const char16_t c = data[i];
            // Nearly every character lies between the line breaks' code points.
            if ((c > 0x0D && c < 0x85) || !textutil::isNewline(QChar(c)))
                continue;
            // CR LF is one break, so the next line starts after the LF: "a\r\nb" gives starts 0
            // and 3.
            if (c == u'\r' && i + 1 < size && data[i + 1] == u'\n')
                ++i;
            m_starts.push_back(i + 1);
        }
    }
}

qsizetype LineIndex::end(qsizetype line) const {
    if (line + 1 >= count())
        return m_text.size();
    const qsizetype next = start(line + 1);
    // The break before the next line is one character, or CR LF.
    if (next >= 2 && m_text[next - 2] == u'\r' && m_text[next - 1] == u'\n')
        return next - 2;
    return next - 1;
}

QStringView LineIndex::line(qsizetype line) const {
    return m_text.sliced(start(line), end(line) - start(line));
}

qsizetype LineIndex::lineAt(qsizetype offset) const {
    // upper_bound finds the first start past `offset`, and the line before it holds `offset`.
    const auto next = std::upper_bound(m_starts.begin(), m_starts.end(), offset);
    return qsizetype(next - m_starts.begin()) - 1;
}
