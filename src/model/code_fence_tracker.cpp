#include "model/code_fence_tracker.h"

#include "platform/text.h"

namespace {

// The line without its leading and trailing spaces and tabs, as a view.
QStringView trimmedView(QStringView line) {
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && textutil::isHorizontalWhitespace(line[begin]))
        ++begin;
    while (end > begin && textutil::isHorizontalWhitespace(line[end - 1]))
        --end;
    return line.mid(begin, end - begin);
}

} // namespace

bool CodeFenceTracker::isCode(QStringView line) {
    if (m_fence) {
        if (closes(line, *m_fence))
            m_fence.reset();
        return true;
    }
    m_fence = opening(line);
    return m_fence.has_value();
}

// A fenced code block opens with three or more backticks or tildes. Any
// indentation is accepted: taking a line for a fence only keeps headings out,
// while missing one would let a "#" line split a code block.
std::optional<CodeFenceTracker::Fence> CodeFenceTracker::opening(QStringView line) {
    const QStringView text = trimmedView(line);
    if (text.isEmpty() || (text[0] != u'`' && text[0] != u'~'))
        return std::nullopt;
    const QChar marker = text[0];
    qsizetype length = 0;
    while (length < text.size() && text[length] == marker)
        ++length;
    if (length < 3)
        return std::nullopt;
    if (marker == u'`' && text.indexOf(u'`', length) >= 0)
        return std::nullopt; // a backtick fence's info string holds no backtick
    return Fence{marker, length};
}

// Closed by a line of the same character, at least as long, and nothing else.
bool CodeFenceTracker::closes(QStringView line, const Fence& fence) {
    const QStringView text = trimmedView(line);
    if (text.size() < fence.length)
        return false;
    for (QChar c : text) {
        if (c != fence.marker)
            return false;
    }
    return true;
}
