/*
 * Holds text readings shared by the assistant inspectors. Section titles skip lines the fence
 * tracker marks as code, the token estimate divides graphemes by four, and the match walkers use
 * one MatchSubject per call, resuming each search where the last match ended.
 */
#include "inspector/assistant_text.h"

#include "library/match_subject.h"
#include "model/code_fence.h"
#include "platform/text.h"

QStringList sectionTitles(QStringView content) {
    QStringList titles;
    // Tracks open fences across lines, so every line passes through isCode before the title test.
    CodeFence fences;
    for (QStringView line : textutil::splitLineViews(textutil::withoutByteOrderMark(content))) {
        if (fences.isCode(line))
            continue;
        if (line.startsWith(u"## "))
            titles.append(line.mid(3).toString());
    }
    return titles;
}

qsizetype tokenEstimate(QStringView content) {
    // Integer division: 7 graphemes give 1, and 3 give 0.
    return textutil::graphemeCount(textutil::withoutByteOrderMark(content)) / 4;
}

bool isInGlobalFolder(QStringView path, QStringView homePath, QStringView folder) {
    const QString dotted = u'.' + folder.toString();
    if (path.contains(QString(u'/' + dotted + u'/')))
        return true;
    // An empty home is skipped, since it would leave only the prefix "/.<folder>".
    return !homePath.isEmpty() && path.startsWith(homePath.toString() + u'/' + dotted);
}

QStringList allMatches(const QRegularExpression& expression, QStringView content) {
    QStringList matches;
    if (!expression.isValid())
        return matches;
    const MatchSubject subject(content);
    qsizetype offset = 0;
    // The "<=" lets an empty match at the very end of the text still be found.
    while (offset <= subject.text().size()) {
        const QRegularExpressionMatch match = subject.match(expression, offset);
        if (!match.hasMatch())
            break;
        matches.append(match.captured(0));
        // An empty match would find itself again: step past it.
        offset = match.capturedEnd(0) > match.capturedStart(0) ? match.capturedEnd(0)
                                                               : match.capturedEnd(0) + 1;
    }
    return matches;
}

qsizetype matchCount(const QRegularExpression& expression, QStringView content) {
    if (!expression.isValid())
        return 0;
    const MatchSubject subject(content);
    qsizetype count = 0;
    qsizetype offset = 0;
    while (offset <= subject.text().size()) {
        const QRegularExpressionMatch match = subject.match(expression, offset);
        if (!match.hasMatch())
            break;
        ++count;
        // Same stepping as allMatches: after an empty match at offset 5, the search resumes at 6.
        offset = match.capturedEnd(0) > match.capturedStart(0) ? match.capturedEnd(0)
                                                               : match.capturedEnd(0) + 1;
    }
    return count;
}
