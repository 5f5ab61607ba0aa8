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

// The glob patterns of the rule: a block or flow list, or one string of
// comma-separated patterns as Cursor itself writes it ("*.ts, *.tsx").
QStringList readGlobs(const QString& content, const Frontmatter& frontmatter) {
    if (const std::optional<QStringList> list = frontmatterList(content, QStringLiteral("globs")))
        return *list;
    const auto it = frontmatter.constFind(QStringLiteral("globs"));
    if (it == frontmatter.constEnd() || !it->isText())
        return {};
    const QString text = it->text();
    QStringList globs;
    for (QStringView piece : QStringView(text).split(u',')) {
        const QString glob = textutil::trimmed(piece);
        if (!glob.isEmpty())
            globs.append(glob);
    }
    return globs;
}

} // namespace

CursorAnalysis analyzeCursorRule(const FileItem& file, const QString& content) {
    CursorAnalysis analysis;
    analysis.isLegacy = file.name == u".cursorrules";

    const FrontmatterParseResult parsed = parseFrontmatter(content);
    if (parsed.frontmatter) {
        const Frontmatter& frontmatter = *parsed.frontmatter;
        analysis.hasFrontmatter = true;
        const auto description = frontmatter.constFind(QStringLiteral("description"));
        if (description != frontmatter.constEnd() && description->isText())
            analysis.description = description->text();
        const auto alwaysApply = frontmatter.constFind(QStringLiteral("alwaysApply"));
        if (alwaysApply != frontmatter.constEnd() && alwaysApply->isBool())
            analysis.alwaysApply = alwaysApply->boolValue();
        analysis.globs = readGlobs(content, frontmatter);
    }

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

    analysis.fileReferences = allMatches(referencePattern(), content);
    analysis.lineCount = textutil::lineCount(content);
    return analysis;
}
