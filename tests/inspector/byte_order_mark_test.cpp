/*
 * Runs each inspector over the same texts with and without a leading U+FEFF and expects identical
 * readings. Each helper in the anonymous namespace flattens one inspector's results into a
 * QStringList, using the show overloads for optional text, frontmatter and validation issues. The
 * test compares the two lists. It also requires one chosen line to appear, so an inspector that
 * reads nothing cannot pass by giving two equal empty lists. Several cases put the construct to be
 * found on the very first line, right where the mark sits.
 */
#include "inspector/agent_inspection.h"
#include "inspector/aider_analysis.h"
#include "inspector/codex_analysis.h"
#include "inspector/copilot_analysis.h"
#include "inspector/cursor_analysis.h"
#include "inspector/gemini_analysis.h"
#include "inspector/markdown_analysis.h"
#include "inspector/memory_analysis.h"
#include "inspector/skill_inspection.h"
#include "inspector/windsurf_analysis.h"
#include "library/instruction_validation.h"
#include "library/skill_service.h"
#include "model/frontmatter.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// Prepended to each case's text to build the marked reading.
const QChar byteOrderMark(0xfeff);

QString show(const std::optional<QString>& text) {
    // Quoting the text keeps an empty string, shown as "", apart from an absent value, shown as
    // none.
    return text ? u'"' + *text + u'"' : QStringLiteral("none");
}

// Keys appear in the frontmatter's own iteration order, each paired with describeFrontmatterValue
// of its value, so a value of a different type reads differently.
QString show(const std::optional<Frontmatter>& frontmatter) {
    if (!frontmatter)
        return QStringLiteral("no frontmatter");
    QStringList keys;
    for (auto it = frontmatter->cbegin(); it != frontmatter->cend(); ++it)
        keys.append(it.key() + u'=' + describeFrontmatterValue(*it));
    return keys.join(QStringLiteral("; "));
}

// An issue without a line number shows 0. Fields are joined with '/' and issues with '|', so a
// change in any field alters the line.
QString show(const QList<ValidationIssue>& issues) {
    QStringList shown;
    for (const ValidationIssue& issue : issues)
        shown.append(issue.title + u'/' + issue.description + u'/' +
                     QString::number(issue.lineNumber.value_or(0)));
    return shown.join(u'|');
}

// Everything an inspector of the kind reads from a text, as lines.
using Reading = std::function<QStringList(const FileItem&, const QString&)>;

// Combines the parsed frontmatter, every heading as prefix plus text, and the counts of code
// blocks, links and lists from analyzeMarkdown.
QStringList frontmatterCard(const FileItem&, const QString& text) {
    const MarkdownAnalysis a = analyzeMarkdown(text);
    QStringList out{show(parseFrontmatter(text).frontmatter)};
    for (const MarkdownAnalysis::Header& header : a.headers)
        out.append(QStringLiteral("heading ") + header.prefix + u' ' + header.text);
    out.append(QStringLiteral("blocks %1 links %2 lists %3")
                   .arg(a.codeBlockCount)
                   .arg(a.linkCount)
                   .arg(a.listCount));
    return out;
}

// Combines sections with their levels, character, token and line counts, imports, validation
// issues and each sensitive-pattern hit with its context. This covers every reader a memory file
// goes through.
QStringList memory(const FileItem&, const QString& text) {
    QStringList out;
    for (const MemorySection& section : memorySections(text))
        out.append(QStringLiteral("section %1 %2").arg(section.level).arg(section.title));
    const MemoryStats stats = memoryStats(text);
    out.append(QStringLiteral("chars %1 tokens %2 lines %3")
                   .arg(stats.chars)
                   .arg(stats.tokens)
                   .arg(stats.lines));
    out.append(memoryImports(text));
    const ValidationResult validation = validateInstructionFile(text);
    out.append(show(validation.issues));
    for (const auto& hit : validation.detectedSensitivePatterns)
        out.append(hit.pattern + u'/' + hit.context);
    return out;
}

// Stats are taken from the frontmatter body, so a mark left in front of "---" would change both
// the parsed frontmatter and the body.
QStringList skill(const FileItem&, const QString& text) {
    const SkillValidationResult v = validateSkill(text);
    QStringList out{show(parseFrontmatter(text).frontmatter), show(allowedToolsText(text)),
                    show(v.issues)};
    for (const SkillStat& stat : skillStats(v, parseFrontmatter(text).body()))
        out.append(stat.label + u' ' + stat.value);
    return out;
}

// Tools are shown as their text followed by the rows joined with commas, so both forms are
// compared.
QStringList agent(const FileItem&, const QString& text) {
    const AgentTools tools = agentTools(text);
    return {
        show(parseFrontmatter(text).frontmatter),
        show(frontmatterText(parseFrontmatter(text).frontmatter, QStringLiteral("name"))),
        show(frontmatterModel(text)),
        show(frontmatterText(parseFrontmatter(text).frontmatter, QStringLiteral("permissionMode"))),
        tools.text + u'|' + tools.rows.join(u',')};
}

// Prints "arguments" when commandUsesArguments finds them, so the "$ARGUMENTS" in the shared block
// is checked as well.
QStringList command(const FileItem&, const QString& text) {
    return {show(parseFrontmatter(text).frontmatter), show(allowedToolsText(text)),
            show(frontmatterModel(text)), commandUsesArguments(text) ? "arguments" : "none"};
}

QStringList cursor(const FileItem& file, const QString& text) {
    const CursorAnalysis a = analyzeCursorRule(file, text);
    return {a.ruleType, show(a.description), a.globs.join(u','), a.fileReferences.join(u','),
            QString::number(a.lineCount)};
}

QStringList copilot(const FileItem& file, const QString& text) {
    const CopilotAnalysis a = analyzeCopilotInstructions(file, text);
    return {show(a.applyTo), a.sections.join(u','),
            QStringLiteral("instructions %1 lines %2 words %3")
                .arg(a.instructionCount)
                .arg(a.lineCount)
                .arg(a.wordCount)};
}

QStringList windsurf(const FileItem& file, const QString& text) {
    const WindsurfAnalysis a = analyzeWindsurf(file, text, 6000, 12000);
    return {a.sections.join(u','), QStringLiteral("chars %1 steps %2 rules %3 lines %4")
                                       .arg(a.characterCount)
                                       .arg(a.workflowStepCount)
                                       .arg(a.numberedRuleCount)
                                       .arg(a.lineCount)};
}

QStringList gemini(const FileItem& file, const QString& text) {
    const GeminiAnalysis a = analyzeGemini(file, text, QStringLiteral("/home/u"));
    return {a.imports.join(u','), a.sections.join(u','), QString::number(a.lineCount)};
}

QStringList codex(const FileItem& file, const QString& text) {
    const CodexAnalysis a = analyzeCodex(file, text, QStringLiteral("/home/u"));
    return {a.sections.join(u','),
            QStringLiteral("lines %1 tokens %2").arg(a.lineCount).arg(a.tokenEstimate)};
}

QStringList aider(const FileItem& file, const QString& text) {
    const AiderAnalysis a = analyzeAider(file, text);
    return {
        a.settingKeys.join(u','), show(a.model),         a.autoCommits ? "commits" : "no commits",
        a.readFiles.join(u','),   a.sections.join(u','), QString::number(a.lineCount)};
}

} // namespace

// Editors on some systems save a UTF-8 file with a byte-order mark. Every
// inspector reads past it: the text says the same with and without one, and
// counts leave the mark out.
TEST(ByteOrderMark, EveryInspectorReadsTheSameWithAndWithoutOne) {
    // Each case pairs a path and a text with the reading helper for its inspector.
    struct Case {
        const char* kind;
        QString path;
        QString text;
        Reading reading;
        QString shown; // one line of the reading that the mark used to hide
    };
    const QString frontmatterBlock =
        "---\nname: reviewer\ndescription: Reviews code. Use when asked for a review.\n"
        "model: opus\ntools: Read, Grep\nallowed-tools:\n  - Read\n---\n# Review\n\nBody "
        "$ARGUMENTS\n";
    // Worked counts for the bullet case: "- Use tabs\n- Be brief\n" has 2 bullet lines, 3 lines
    // because of the trailing break, and 6 words, each dash counting as one. In the rule case, "1.
    // Be brief\n" is 11 characters plus the break, which gives 12 characters and 2 lines.
    const Case cases[] = {
        {"README with frontmatter", "/p/docs/README.md",
         "---\ntitle: Guide\n---\n# Guide\n\n- one\n[a](b)\n", frontmatterCard, "heading # Guide"},
        {"README starting with a heading", "/p/docs/README.md", "# Guide\n\ntext\n",
         frontmatterCard, "heading # Guide"},
        {"CLAUDE.md", "/p/CLAUDE.md",
         "# Project Overview\n@docs/a.md\npassword = hunter22\n## Testing\n", memory,
         "section 1 Project Overview"},
        {"CLAUDE.md starting with a secret", "/p/CLAUDE.md", "password = hunter22\n", memory,
         "Possible password/password = hunter22"},
        {"skill", "/p/.claude/skills/review/SKILL.md", frontmatterBlock, skill, "\"Read\""},
        {"agent", "/p/.claude/agents/reviewer.md", frontmatterBlock, agent, "\"opus\""},
        {"command", "/p/.claude/commands/review.md", frontmatterBlock, command, "\"Read\""},
        {"Cursor rule", "/p/.cursor/rules/ts.mdc",
         "---\ndescription: TS\nglobs: \"*.ts, *.tsx\"\n---\nSee @src/a.ts\n", cursor,
         "*.ts,*.tsx"},
        {"Copilot instructions", "/p/.github/instructions/ts.instructions.md",
         "---\napplyTo: \"**/*.ts\"\n---\n## Style\n- Use tabs\n", copilot, "\"**/*.ts\""},
        {"Copilot instructions starting with a bullet", "/p/.github/copilot-instructions.md",
         "- Use tabs\n- Be brief\n", copilot, "instructions 2 lines 3 words 6"},
        {"Windsurf workflow", "/p/.windsurf/workflows/ship.md",
         "## Step 1 Build\n1. Run make\n## Step 2 Ship\n", windsurf, "Step 1 Build,Step 2 Ship"},
        {"Windsurf rule starting with a rule", "/p/.windsurf/rules/style.md", "1. Be brief\n",
         windsurf, "chars 12 steps 0 rules 1 lines 2"},
        {"GEMINI.md", "/p/GEMINI.md", "## Context\n@./docs/a.md\n", gemini, "Context"},
        {"AGENTS.md", "/nowhere/p/AGENTS.md", "## Setup\nrun it\n", codex, "Setup"},
        {"Aider configuration", "/p/.aider.conf.yml",
         "model: gpt-4o\nauto-commits: false\nread:\n  - CONVENTIONS.md\n", aider, "\"gpt-4o\""},
        {"Aider conventions", "/p/CONVENTIONS.md", "## Style\nshort lines\n", aider, "Style"},
    };
    for (const Case& c : cases) {
        // Labels any failure inside the loop with the case's kind.
        SCOPED_TRACE(c.kind);
        const FileItem file = FileItem::make(c.path);
        const QStringList plain = c.reading(file, c.text);
        // Both readings use the same FileItem, so only the mark differs.
        const QStringList marked = c.reading(file, byteOrderMark + c.text);
        EXPECT_EQ(marked, plain);
        // Checked on the plain reading. Once the readings are equal it holds for the marked one
        // too.
        EXPECT_TRUE(plain.join(u'\n').contains(c.shown)) << plain.join(u'\n').toStdString();
    }
}
