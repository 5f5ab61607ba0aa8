#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStringView>

// Readings of an instruction text shared by the inspectors of the other
// assistants (Cursor, Copilot, Windsurf, Gemini, Codex, Aider).

// One word character, as the assistants' own tools read "\w": letters,
// combining marks, decimal digits and connector punctuation. The engine's "\w"
// would drop the marks and cut "café" written with a combining accent.
inline constexpr char16_t assistantWordCharacters[] = u"\\p{L}\\p{M}\\p{Nd}\\p{Pc}";

// Level-2 section titles: the lines that begin with exactly "## ", each the
// rest of its line untrimmed, in order, repeats kept. Lines of fenced code
// blocks are code, never sections.
QStringList sectionTitles(QStringView content);

// The rough token count the inspectors show: a quarter of the characters.
qsizetype tokenEstimate(QStringView content);

// True for a file of the assistant's global folder: its path holds
// "/.<folder>/", or begins with the home folder followed by "/.<folder>" (so a
// "~/.codex-old" folder counts as well).
bool isInGlobalFolder(QStringView path, QStringView homePath, QStringView folder);

// Every match of the expression in the text, left to right, repeats kept.
QStringList allMatches(const QRegularExpression& expression, QStringView content);
qsizetype matchCount(const QRegularExpression& expression, QStringView content);
