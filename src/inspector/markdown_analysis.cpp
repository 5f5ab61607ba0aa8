#include "inspector/markdown_analysis.h"

#include "library/line_index.h"
#include "library/match_subject.h"
#include "library/validation_patterns.h"
#include "model/code_fence.h"
#include "platform/text.h"

#include <algorithm>
#include <array>

std::optional<HeadingSpan> scanHeadingSpan(QStringView line) {
    // Read in place: a long file's headings are scanned on every keystroke.
    qsizetype begin = 0;
    while (begin < line.size() && textutil::isHorizontalWhitespace(line[begin]))
        ++begin;
    qsizetype marks = begin;
    while (marks < line.size() && line[marks] == u'#')
        ++marks;
    if (marks == begin)
        return std::nullopt;
    qsizetype start = marks;
    qsizetype end = line.size();
    while (start < end && textutil::isHorizontalWhitespace(line[start]))
        ++start;
    while (end > start && textutil::isHorizontalWhitespace(line[end - 1]))
        --end;
    if (start == end)
        return std::nullopt;
    return HeadingSpan{int(std::min<qsizetype>(marks - begin, INT_MAX)), start, end - start};
}

std::optional<HeadingLine> scanHeadingLine(QStringView line) {
    const std::optional<HeadingSpan> span = scanHeadingSpan(line);
    if (!span)
        return std::nullopt;
    return HeadingLine{span->level, line.sliced(span->titleStart, span->titleLength).toString()};
}

const QStringList& claudeKeywords() {
    static const QStringList keywords{
        QStringLiteral("allowed_tools"), QStringLiteral("permission_mode"),
        QStringLiteral("mcp_servers"),   QStringLiteral("hooks"),
        QStringLiteral("skills"),        QStringLiteral("CLAUDE.md"),
    };
    return keywords;
}

namespace {

bool startsListItem(QStringView line) {
    for (QChar c : line) {
        if (textutil::isHorizontalWhitespace(c))
            continue;
        return c == u'-' || c == u'*';
    }
    return false;
}

// The run of "#" of a heading: the usual levels share one string each, so a
// long outline makes one string per heading, not two.
QString prefixOf(int level) {
    static const std::array<QString, 8> common = [] {
        std::array<QString, 8> runs;
        for (int i = 0; i < int(runs.size()); ++i)
            runs[size_t(i)] = QString(i, u'#');
        return runs;
    }();
    return level < int(common.size()) ? common[size_t(level)] : QString(level, u'#');
}

int countLinks(QStringView text) {
    // (*ANY): "." stops at every line break, CR and U+2028 included, so a link
    // never spans two lines.
    static const QRegularExpression links =
        validationpatterns::compile(QStringLiteral("(*ANY)\\[.*?\\]\\(.*?\\)"));
    if (!links.isValid())
        return 0;
    const MatchSubject subject(text);
    int count = 0;
    qsizetype offset = 0;
    while (offset <= subject.text().size()) {
        const QRegularExpressionMatch match = subject.match(links, offset);
        if (!match.hasMatch())
            break;
        ++count;
        offset = std::max(match.capturedEnd(), match.capturedStart() + 1);
    }
    return count;
}

} // namespace

MarkdownAnalysis analyzeMarkdown(QStringView content) {
    MarkdownAnalysis analysis;
    const QStringView text = textutil::withoutByteOrderMark(content);
    const LineIndex lines(text);
    CodeFence fence;
    for (qsizetype i = 0; i < lines.count(); ++i) {
        const QStringView line = lines.line(i);
        const bool code = fence.isCode(line);
        if (!code && line.startsWith(u'#')) {
            if (std::optional<HeadingLine> heading = scanHeadingLine(line))
                analysis.headers.append({prefixOf(heading->level), std::move(heading->title)});
        }
        if (startsListItem(line))
            ++analysis.listCount;
    }

    // Pieces of the text split at "```" (without overlaps), less one, halved.
    qsizetype fences = 0;
    for (qsizetype at = 0; at + 2 < text.size();) {
        if (text[at] == u'`' && text[at + 1] == u'`' && text[at + 2] == u'`') {
            ++fences;
            at += 3;
        } else {
            ++at;
        }
    }
    analysis.codeBlockCount = int(fences / 2);
    analysis.linkCount = countLinks(text);

    // No keyword holds a line break, so a search of the whole text finds what a
    // search line by line finds.
    for (const QString& keyword : claudeKeywords()) {
        if (text.contains(keyword))
            analysis.keywords.append(keyword);
    }
    std::sort(analysis.keywords.begin(), analysis.keywords.end(),
              [](const QString& a, const QString& b) { return textutil::codePointLess(a, b); });
    return analysis;
}
