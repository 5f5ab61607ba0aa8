/*
 * Reads only the frontmatter of a text. A quick check first rejects any text whose first non-blank
 * characters are not "---". The scan then walks line by line to the second marker line and hands
 * only that prefix to parseFrontmatter.
 */
#include "inspector/leading_frontmatter.h"

#include "platform/text.h"

namespace {

// A marker is exactly "---" with optional horizontal white space around it, so "----" or "--- x"
// is not one.
bool isMarker(QStringView line) {
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && textutil::isHorizontalWhitespace(line[start]))
        ++start;
    while (end > start && textutil::isHorizontalWhitespace(line[end - 1]))
        --end;
    return line.mid(start, end - start) == u"---";
}

} // namespace

std::optional<Frontmatter> leadingFrontmatter(const QString& content) {
    // Without "---" at the top there is no block, whatever follows.
    qsizetype first = 0;
    while (first < content.size() && (textutil::isHorizontalWhitespace(content[first]) ||
                                      textutil::isNewline(content[first])))
        ++first;
    if (!QStringView(content).mid(first).startsWith(u"---"))
        return std::nullopt;

    int markers = 0;
    qsizetype start = 0;
    while (true) {
        qsizetype end = start;
        while (end < content.size() && !textutil::isNewline(content[end]))
            ++end;
        // Because && short-circuits, markers grows only on marker lines, and the second one ends
        // the prefix.
        if (isMarker(QStringView(content).mid(start, end - start)) && ++markers == 2)
            // Everything up to the closing marker reads as the whole text would.
            return parseFrontmatter(content.left(end)).frontmatter;
        if (end == content.size())
            return std::nullopt;
        const bool crlf =
            content[end] == u'\r' && end + 1 < content.size() && content[end + 1] == u'\n';
        // CR LF steps over both characters so the LF is not read as an empty line; a lone CR or LF
        // steps over one.
        start = end + (crlf ? 2 : 1);
    }
}
