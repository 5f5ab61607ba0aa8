#include "model/code_fence.h"

#include "platform/text.h"

bool CodeFence::isCode(QStringView line) {
    qsizetype start = 0;
    while (start < line.size() && textutil::isHorizontalWhitespace(line[start]))
        ++start;
    qsizetype end = line.size();
    while (end > start && textutil::isHorizontalWhitespace(line[end - 1]))
        --end;
    const QStringView text = line.mid(start, end - start);

    if (isOpen()) {
        // Closed by a line of the same character, at least as long, and nothing else.
        if (text.size() >= m_length) {
            bool closes = true;
            for (QChar c : text) {
                if (c != m_marker) {
                    closes = false;
                    break;
                }
            }
            if (closes)
                m_length = 0;
        }
        return true;
    }
    if (text.isEmpty() || (text[0] != u'`' && text[0] != u'~'))
        return false;
    const QChar marker = text[0];
    qsizetype length = 0;
    while (length < text.size() && text[length] == marker)
        ++length;
    if (length < 3)
        return false;
    if (marker == u'`' && text.indexOf(u'`', length) >= 0)
        return false; // a backtick fence's info string holds no backtick
    m_marker = marker;
    m_length = length;
    return true;
}
