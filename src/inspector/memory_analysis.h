#pragma once

#include "inspector/markdown_analysis.h"
#include "platform/named_color.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// Which memory a CLAUDE.md belongs to.
enum class MemoryLevel { user, project, local };

struct MemoryLevelLook {
    QString badgeText;   // "User", "Project", "Local"
    NamedColor color;    // blue, green, orange
    QString icon;        // "person.fill", "folder.fill", "lock.fill"
    QString description; // "Applies to all Claude sessions", ...
};
MemoryLevelLook memoryLevelLook(MemoryLevel level);

// "CLAUDE.local.md" is local wherever it lies; otherwise a file under the home
// folder's ".claude" (a plain prefix test on `path`) is the user's, and any
// other is the project's. `home` is the home folder's path without a trailing "/".
MemoryLevel memoryLevel(const QString& name, const QString& path, const QString& home);

// One heading of a memory file.
struct MemorySection {
    int level = 1;
    QString title;

    bool operator==(const MemorySection&) const = default;
};
// Moved as bytes when a list of a hundred thousand headings grows.
Q_DECLARE_TYPEINFO(MemorySection, Q_RELOCATABLE_TYPE);

// The distinct "@" references of the text ("@" then letters, marks, digits,
// connector punctuation, ".", "/" or "-"), sorted by code point.
QStringList memoryImports(QStringView content);
// Lines that begin with "#" once trimmed, outside fenced code blocks, with a
// title after the run of "#".
QList<MemorySection> memorySections(QStringView content);
// The same headings as spans of the content, each title's start counted from
// the content's start: an outline of a hundred thousand headings is read
// without a string per heading.
std::vector<HeadingSpan> memoryHeadingSpans(QStringView content);

struct MemoryStats {
    qsizetype tokens = 0; // chars / 4
    qsizetype chars = 0;  // user-perceived characters
    qsizetype lines = 1;  // CR LF is one break

    bool operator==(const MemoryStats&) const = default;
};
MemoryStats memoryStats(QStringView content);
