/*
 * Joins the chosen sections under a title line, separating them with a blank line.
 */
#include "snippets/memory_file_content.h"

#include "platform/text.h"

QString buildMemoryFileContent(const QList<ClaudeTemplateSection>& sections) {
    QString text = QStringLiteral("# CLAUDE.md\n\n");
    for (const ClaudeTemplateSection& section : sections) {
        text += section.content;
        text += QStringLiteral("\n\n");
    }
    // With no sections, the result is only the title and one line break.
    return textutil::trimmedWhitespaceAndNewlines(text) + u'\n';
}
