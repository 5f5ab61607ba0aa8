#include "inspector/markdown_analysis.h"

#include "library/line_index.h"
#include "library/match_subject.h"
#include "library/validation_patterns.h"
#include "model/code_fence.h"
#include "platform/text.h"

#include <algorithm>

std::optional<HeadingLine> scanHeadingLine(QStringView line) {
    const QString trimmedLine = textutil::trimmed(line);
    if (!trimmedLine.startsWith(u'#'))
        return std::nullopt;
    qsizetype count = 0;
    while (count < trimmedLine.size() && trimmedLine[count] == u'#')
        ++count;
    QString title = textutil::trimmed(QStringView(trimmedLine).mid(count));
    if (title.isEmpty())
        return std::nullopt;
    return HeadingLine{int(std::min<qsizetype>(count, INT_MAX)), std::move(title)};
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
                analysis.headers.append({QString(heading->level, u'#'), std::move(heading->title)});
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
