/*
 * Builds the Cursor card from one rule. The frontmatter gives description, alwaysApply and globs,
 * and these pick the rule type in a fixed order. The "@" references and the line count come from
 * the text without its byte order mark. The reference pattern is compiled once and reused by every
 * later call.
 */
#include "inspector/cursor_analysis.h"

#include "inspector/assistant_text.h"
#include "library/validation_patterns.h"
#include "model/frontmatter.h"
#include "platform/text.h"

namespace {

// "@" and a run of word characters, "-", "." and "/".
const QRegularExpression& referencePattern() {
    static const QRegularExpression pattern = validationpatterns::compile(
        QStringLiteral("@[") + QString::fromUtf16(assistantWordCharacters) +
        QStringLiteral("\\-./]+"));
    return pattern;
}

} // namespace

CursorAnalysis analyzeCursorRule(const FileItem& file, const QString& content) {
    CursorAnalysis analysis;
    analysis.isLegacy = file.name == u".cursorrules";

    const FrontmatterParseResult parsed = parseFrontmatter(content);
    if (parsed.frontmatter) {
        const Frontmatter& frontmatter = *parsed.frontmatter;
        analysis.hasFrontmatter = true;
        if (const std::optional<QString> description =
                frontmatterText(frontmatter, QStringLiteral("description")))
            analysis.description = *description;
        const auto alwaysApply = frontmatter.constFind(QStringLiteral("alwaysApply"));
        // A value that is not a bool leaves alwaysApply unset, which the type choice below reads
        // as false.
        if (alwaysApply != frontmatter.constEnd() && alwaysApply->isBool())
            analysis.alwaysApply = alwaysApply->boolValue();
        // Cursor itself writes one text of comma-separated patterns ("*.ts, *.tsx").
        analysis.globs =
            frontmatterList(content, QStringLiteral("globs"), FrontmatterListText::commaSeparated)
                .value_or(QStringList());
    }

    // Order decides: alwaysApply true wins even with globs, then any glob, then a non-empty
    // description. For example, globs "*.ts" with a description gives Auto Attached.
    if (analysis.alwaysApply.value_or(false)) {
        analysis.ruleType = QStringLiteral("Always");
        analysis.ruleTypeColor = NamedColor::green;
        analysis.ruleTypeDescription = QStringLiteral("Applied to all requests");
    } else if (!analysis.globs.isEmpty()) {
        analysis.ruleType = QStringLiteral("Auto Attached");
        analysis.ruleTypeColor = NamedColor::blue;
        analysis.ruleTypeDescription = QStringLiteral("Applied based on file patterns");
    } else if (!analysis.description.value_or(QString()).isEmpty()) {
        analysis.ruleType = QStringLiteral("Agent Requested");
        analysis.ruleTypeColor = NamedColor::purple;
        analysis.ruleTypeDescription = QStringLiteral("AI decides based on description");
    } else {
        analysis.ruleType = QStringLiteral("Manual");
        analysis.ruleTypeColor = NamedColor::gray;
        analysis.ruleTypeDescription = QStringLiteral("Only when explicitly invoked");
    }

    const QStringView text = textutil::withoutByteOrderMark(content);
    // Matches are kept as written, "@" included, and a trailing "." stays in: "see @src/a.ts."
    // gives "@src/a.ts.".
    analysis.fileReferences = allMatches(referencePattern(), text);
    analysis.lineCount = textutil::lineCount(text);
    return analysis;
}
