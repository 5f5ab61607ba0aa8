/*
 * Derives what the memory inspector shows for a CLAUDE.md file: its level and that level's badge,
 * its "@" references, its headings and rough size figures. memorySections is built on
 * memoryHeadingSpans. That function scans the lines outside fenced code with scanHeadingSpan and
 * shifts each span to an offset in the whole content, so each title is sliced straight from the
 * content.
 */
#include "inspector/memory_analysis.h"

#include "inspector/markdown_analysis.h"
#include "library/line_index.h"
#include "library/match_subject.h"
#include "library/validation_patterns.h"
#include "model/code_fence.h"
#include "platform/text.h"

#include <QSet>

#include <algorithm>

MemoryLevelLook memoryLevelLook(MemoryLevel level) {
    switch (level) {
    case MemoryLevel::user:
        return {QStringLiteral("User"), NamedColor::blue, QStringLiteral("person.fill"),
                QStringLiteral("Applies to all Claude sessions")};
    case MemoryLevel::project:
        return {QStringLiteral("Project"), NamedColor::green, QStringLiteral("folder.fill"),
                QStringLiteral("Applies to this project only")};
    case MemoryLevel::local:
        return {QStringLiteral("Local"), NamedColor::orange, QStringLiteral("lock.fill"),
                QStringLiteral("Local overrides (not committed)")};
    }
    // Reached only for a value outside the three enumerators, which then shows as a project file.
    return memoryLevelLook(MemoryLevel::project);
}

MemoryLevel memoryLevel(const QString& name, const QString& path, const QString& home) {
    if (name == u"CLAUDE.local.md")
        return MemoryLevel::local;
    const QString userFolder = home + QStringLiteral("/.claude");
    // With home "/home/u", "/home/u/.claude/CLAUDE.md" starts with the user folder and is user;
    // "/repo/.claude/CLAUDE.md" is project.
    if (path.contains(u"/.claude/"))
        return path.startsWith(userFolder) ? MemoryLevel::user : MemoryLevel::project;
    // A ".claude/" with no "/" before it, as at the start of a relative path, is always project.
    if (path.contains(u".claude/"))
        return MemoryLevel::project;
    return path.startsWith(userFolder) ? MemoryLevel::user : MemoryLevel::project;
}

QStringList memoryImports(QStringView content) {
    // The engine's \w leaves out combining marks; the class spells out what a
    // word character is.
    static const QRegularExpression references =
        validationpatterns::compile(QStringLiteral("@[\\p{L}\\p{M}\\p{Nd}\\p{Pc}./-]+"));
    // The set keeps each reference once but in no set order, so the list is sorted by code point
    // afterwards.
    QSet<QString> found;
    if (references.isValid()) {
        const MatchSubject subject(content);
        qsizetype offset = 0;
        while (offset < subject.text().size()) {
            const QRegularExpressionMatch match = subject.match(references, offset);
            if (!match.hasMatch())
                break;
            found.insert(match.captured());
            // Every match holds "@" and at least one more character, so capturedEnd always moves
            // the offset forward.
            offset = match.capturedEnd();
        }
    }
    QStringList imports(found.begin(), found.end());
    std::sort(imports.begin(), imports.end(),
              [](const QString& a, const QString& b) { return textutil::codePointLess(a, b); });
    return imports;
}

std::vector<HeadingSpan> memoryHeadingSpans(QStringView content) {
    std::vector<HeadingSpan> headings;
    const QStringView text = textutil::withoutByteOrderMark(content);
    // Titles are counted from the content's start, byte-order mark included.
    const qsizetype skipped = content.size() - text.size();
    const LineIndex lines(text);
    CodeFence fence;
    for (qsizetype i = 0; i < lines.count(); ++i) {
        const QStringView line = lines.line(i);
        if (fence.isCode(line))
            continue;
        if (std::optional<HeadingSpan> heading = scanHeadingSpan(line)) {
            // Example: with a byte-order mark, skipped is 1, so "# A" on the first line has
            // titleStart 2 in its line and 3 in the content.
            heading->titleStart += skipped + lines.start(i);
            headings.push_back(*heading);
        }
    }
    return headings;
}

QList<MemorySection> memorySections(QStringView content) {
    const std::vector<HeadingSpan> headings = memoryHeadingSpans(content);
    QList<MemorySection> sections;
    sections.reserve(qsizetype(headings.size()));
    for (const HeadingSpan& heading : headings)
        sections.append(
            {heading.level, content.sliced(heading.titleStart, heading.titleLength).toString()});
    return sections;
}

MemoryStats memoryStats(QStringView text) {
    MemoryStats stats;
    const QStringView content = textutil::withoutByteOrderMark(text);
    stats.chars = textutil::graphemeCount(content);
    // A rough estimate by integer division: 7 characters give 1 token.
    stats.tokens = stats.chars / 4;
    stats.lines = textutil::lineCount(content);
    return stats;
}
