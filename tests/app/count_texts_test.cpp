/*
 * Checks that each count text shown by the editor, sidebar, frontmatter description, skill
 * inspection, description validation and template views uses the singular noun for exactly one and
 * the plural otherwise. A table of cases turns a count into the produced text, and the loop at the
 * end checks every case at 0, 1 and 2. The helper withIssues builds validation results for the two
 * skill verdict cases.
 */
#include "editor/claude_form_editor.h"
#include "editor/section_card.h"
#include "inspector/skill_inspection.h"
#include "library/skill_service.h"
#include "model/frontmatter.h"
#include "platform/text.h"
#include "sidebar/project_card.h"
#include "wizards_views/template_card.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every issue gets the same severity, the text "t" and an empty third argument, so only the number
// of issues and their severity can change the verdict. A count of 0 gives a result with no issues.
SkillValidationResult withIssues(qsizetype count, ValidationIssue::Severity severity) {
    SkillValidationResult result;
    for (qsizetype i = 0; i < count; ++i)
        result.issues.append(ValidationIssue::make(severity, QStringLiteral("t"), QString()));
    return result;
}

} // namespace

// Every count followed by a noun reads in the singular for exactly one.
TEST(CountTextsTest, ExactlyOneTakesTheSingular) {
    // The text field wraps each producer as a function of the count. The zero case differs between
    // producers, e.g. "1 line" for empty text, "No issues found", or a single space.
    struct Case {
        const char* what;
        std::function<QString(qsizetype)> text;
        QString zero, one, two;
    };
    const QList<Case> cases{
        {"count text", [](qsizetype n) { return textutil::countText(n, "file", "files"); },
         "0 files", "1 file", "2 files"},
        {"sections", &ClaudeFormEditor::sectionCountText, "0 sections", "1 section", "2 sections"},
        {"section lines",
         [](qsizetype n) { return SectionCard::footerFor(QStringList(n, "x").join('\n')).lines; },
         "1 line", "1 line", "2 lines"},
        {"section tokens",
         [](qsizetype n) { return SectionCard::footerFor(QString(n * 4, u'a')).tokens; },
         "~0 tokens", "~1 token", "~2 tokens"},
        {"project files", &ProjectCard::fileCountText, "0 files", "1 file", "2 files"},
        {"frontmatter list",
         [](qsizetype n) {
             // Builds a list holding n copies of "x".
             return describeFrontmatterValue(FrontmatterValue::List(n, FrontmatterValue(u"x")));
         },
         "[0 items]", "[1 item]", "[2 items]"},
        {"frontmatter dictionary",
         [](qsizetype n) {
             // The keys "0", "1", ... are distinct, so each insert adds an entry and the
             // dictionary holds exactly n items.
             Frontmatter dictionary;
             for (qsizetype i = 0; i < n; ++i)
                 dictionary.insert(QString::number(i), u"x");
             return describeFrontmatterValue(dictionary);
         },
         "{0 items}", "{1 item}", "{2 items}"},
        {"skill errors",
         [](qsizetype n) {
             // With zero errors the verdict drops the count and reads "No issues found".
             return skillVerdict(withIssues(n, ValidationIssue::Severity::error)).text;
         },
         "No issues found", "1 error found", "2 errors found"},
        {"skill suggestions",
         [](qsizetype n) {
             return skillVerdict(withIssues(n, ValidationIssue::Severity::warning)).text;
         },
         "No issues found", "1 suggestion", "2 suggestions"},
        {"short description",
         [](qsizetype n) {
             // The length message is expected as the last warning. With no warnings at all, the
             // case yields a null QString, which matches the zero expectation.
             const auto warnings = SkillService::validateDescription(QString(n, u'a')).warnings;
             return warnings.isEmpty() ? QString() : warnings.last();
         },
         QString(), "Consider a more detailed description (currently 1 char)",
         "Consider a more detailed description (currently 2 chars)"},
        {"template files",
         [](qsizetype n) {
             // The file count is narrowed from qsizetype to int for the constructor.
             return TemplateCard(QString(), QString(), QString(), false, int(n)).filesLine();
         },
         " ", "+1 file", "+2 files"},
    };
    // The case label is streamed into each failure message, so a failing producer is named.
    for (const Case& c : cases) {
        EXPECT_EQ(c.text(0), c.zero) << c.what;
        EXPECT_EQ(c.text(1), c.one) << c.what;
        EXPECT_EQ(c.text(2), c.two) << c.what;
    }
}
