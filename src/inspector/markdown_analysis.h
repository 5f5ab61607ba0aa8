#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// A heading of a markdown file, as the "Structure" card lists it.
struct MarkdownHeader {
    QString prefix; // the run of "#" that opened the line, however long
    QString text;   // never empty

    bool operator==(const MarkdownHeader&) const = default;
};
// Moved as bytes when a list of thousands of headings grows.
Q_DECLARE_TYPEINFO(MarkdownHeader, Q_RELOCATABLE_TYPE);

// What the "Structure" card shows of a markdown file.
struct MarkdownAnalysis {
    using Header = MarkdownHeader;

    QList<Header> headers;
    int codeBlockCount = 0;
    int linkCount = 0;
    int listCount = 0;
    QStringList keywords; // sorted by code point, without duplicates

    bool operator==(const MarkdownAnalysis&) const = default;
};

// A heading line read the way both of the inspector's outlines read it: the
// line trimmed of horizontal white space, its run of "#" (any length, no space
// needed after it) and the rest trimmed again. None when the line does not
// begin with "#" once trimmed, or nothing follows the run.
struct HeadingLine {
    int level = 0;
    QString title;
};
std::optional<HeadingLine> scanHeadingLine(QStringView line);

// The same reading, with the title left in place: where it starts within the
// line and how long it is.
struct HeadingSpan {
    int level = 0;
    qsizetype titleStart = 0;
    qsizetype titleLength = 0;

    bool operator==(const HeadingSpan&) const = default;
};
std::optional<HeadingSpan> scanHeadingSpan(QStringView line);

// "allowed_tools", "permission_mode", "mcp_servers", "hooks", "skills", "CLAUDE.md".
const QStringList& claudeKeywords();

// Headings are lines that begin with "#" (no leading white space) outside fenced
// code blocks; list items are lines that begin with "-" or "*" once trimmed; code
// blocks are counted by their "```" fences; links by "[text](target)" on one line.
MarkdownAnalysis analyzeMarkdown(QStringView text);
