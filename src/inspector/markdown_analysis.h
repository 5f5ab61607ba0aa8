#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUuid>

#include <optional>

// What the "Structure" card shows of a markdown file.
struct MarkdownAnalysis {
    struct Header {
        QUuid id;       // new on every analysis; identifies nothing between two
        QString prefix; // the run of "#" that opened the line, however long
        QString text;   // never empty

        // Equal when they show the same; the id is left out.
        bool operator==(const Header& other) const {
            return prefix == other.prefix && text == other.text;
        }
    };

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

// A fresh id for a row of an analysis. Drawn from the fast generator: a list of
// thousands of headings is analysed on every keystroke, and these ids only tell
// rows of one analysis apart.
QUuid freshRowId();

// "allowed_tools", "permission_mode", "mcp_servers", "hooks", "skills", "CLAUDE.md".
const QStringList& claudeKeywords();

// Headings are lines that begin with "#" (no leading white space) outside fenced
// code blocks; list items are lines that begin with "-" or "*" once trimmed; code
// blocks are counted by their "```" fences; links by "[text](target)" on one line.
MarkdownAnalysis analyzeMarkdown(QStringView text);
