/*
 * Builds the Copilot card from a file's path, name and text. The scope comes from the first naming
 * rule that fits, applyTo comes from the frontmatter, and the counts come from the text without
 * its byte order mark. The helpers count bullet lines and words separated by white space.
 */
#include "inspector/copilot_analysis.h"

#include "inspector/assistant_text.h"
#include "model/frontmatter.h"
#include "platform/text.h"

namespace {

// A bullet: a line that begins with "- " or "* ", the first line as well.
qsizetype countInstructions(QStringView content) {
    // Only lines starting at the first column count, so an indented "  - item" is not an
    // instruction.
    qsizetype count = 0;
    for (QStringView line : textutil::splitLineViews(content)) {
        if (line.startsWith(u"- ") || line.startsWith(u"* "))
            ++count;
    }
    return count;
}

// A word is a run of characters that are not white space: spaces, tabs and
// line breaks all separate words.
qsizetype countWords(QStringView content) {
    qsizetype count = 0;
    // Holds whether the previous character was in a word, so a count is added only at a word's
    // first character: "a  b" gives 2.
    bool inWord = false;
    for (QChar c : content) {
        const bool space = c.isSpace();
        if (!space && !inWord)
            ++count;
        inWord = !space;
    }
    return count;
}

} // namespace

CopilotAnalysis analyzeCopilotInstructions(const FileItem& file, const QString& content) {
    CopilotAnalysis analysis;
    // Matched anywhere in the path, so a folder of that name also makes the file Personal. This
    // test runs before the name rules and wins over them.
    if (file.path().contains(u"global-copilot-instructions.md")) {
        analysis.scope = QStringLiteral("Personal");
        analysis.scopeColor = NamedColor::purple;
        analysis.scopeDescription = QStringLiteral("Applies to all your repositories");
    } else if (file.name == u"copilot-instructions.md") {
        analysis.scope = QStringLiteral("Repository");
        analysis.scopeColor = NamedColor::blue;
        analysis.scopeDescription = QStringLiteral("Applies to this repository");
    } else if (file.name.endsWith(u".instructions.md")) {
        analysis.scope = QStringLiteral("Path-specific");
        analysis.scopeColor = NamedColor::green;
        analysis.scopeDescription = QStringLiteral("Applies to matching file paths");
    } else {
        analysis.scope = QStringLiteral("Unknown");
        analysis.scopeColor = NamedColor::gray;
        analysis.scopeDescription = QStringLiteral("Scope could not be determined");
    }

    const std::optional<Frontmatter> frontmatter = parseFrontmatter(content).frontmatter;
    if (frontmatter) {
        const std::optional<QStringList> patterns =
            frontmatterList(content, QStringLiteral("applyTo"));
        const std::optional<QString> text = frontmatterText(frontmatter, QStringLiteral("applyTo"));
        // A non-empty list wins. An empty list or no list falls back to the plain text, and with
        // neither, applyTo stays unset.
        if (patterns && !patterns->isEmpty())
            analysis.applyTo = patterns->join(QStringLiteral(", "));
        else if (text)
            analysis.applyTo = *text;
    }

    const QStringView text = textutil::withoutByteOrderMark(content);
    analysis.sections = sectionTitles(text);
    analysis.instructionCount = countInstructions(text);
    analysis.lineCount = textutil::lineCount(text);
    analysis.wordCount = countWords(text);
    return analysis;
}
