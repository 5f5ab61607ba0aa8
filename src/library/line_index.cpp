#include "library/line_index.h"

#include "platform/text.h"

#include <algorithm>

LineIndex::LineIndex(QStringView text)
    : m_text(text) {
    m_starts.reserve(size_t(text.size() / 40 + 1));
    m_ends.reserve(size_t(text.size() / 40 + 1));
    m_starts.push_back(0);
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i];
        // Nearly every character lies between the line breaks' code points.
        if ((c > 0x0D && c < 0x85) || !textutil::isNewline(QChar(c)))
            continue;
        m_ends.push_back(i);
        if (c == u'\r' && i + 1 < size && data[i + 1] == u'\n')
            ++i;
        m_starts.push_back(i + 1);
    }
    m_ends.push_back(size);
}

QStringView LineIndex::line(qsizetype line) const {
    return m_text.sliced(start(line), end(line) - start(line));
}

qsizetype LineIndex::lineAt(qsizetype offset) const {
    const auto next = std::upper_bound(m_starts.begin(), m_starts.end(), offset);
    return qsizetype(next - m_starts.begin()) - 1;
}
