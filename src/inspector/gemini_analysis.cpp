/*
 * Builds the Gemini card. The scope is Global only for a file in a ".gemini" folder anywhere in
 * its path or under the home folder, and Project otherwise. Imports, sections and line count are
 * read from the text without its byte order mark.
 */
#include "inspector/gemini_analysis.h"

#include "inspector/assistant_text.h"
#include "library/validation_patterns.h"
#include "platform/text.h"

namespace {

// "@" then "." or "/", then a run of word characters, "-", "." and "/".
const QRegularExpression& importPattern() {
    // Requires "." or "/" right after "@", so "@./a.md" and "@/a.md" are imports but a mention
    // like "@user" is not.
    static const QRegularExpression pattern = validationpatterns::compile(
        QStringLiteral("@[./][") + QString::fromUtf16(assistantWordCharacters) +
        QStringLiteral("\\-./]+"));
    return pattern;
}

} // namespace

GeminiAnalysis analyzeGemini(const FileItem& file, const QString& content,
                             const QString& homePath) {
    GeminiAnalysis analysis;
    if (isInGlobalFolder(file.path(), homePath, u"gemini")) {
        analysis.scope = QStringLiteral("Global");
        analysis.scopeColor = NamedColor::purple;
        analysis.scopeDescription = QStringLiteral("Applies to all projects");
    } else {
        analysis.scope = QStringLiteral("Project");
        analysis.scopeColor = NamedColor::indigo;
        analysis.scopeDescription = QStringLiteral("Applies to this project");
    }
    const QStringView text = textutil::withoutByteOrderMark(content);
    analysis.imports = allMatches(importPattern(), text);
    analysis.sections = sectionTitles(text);
    analysis.lineCount = textutil::lineCount(text);
    return analysis;
}
