/*
 * Checks the fixed snippet catalogue: the row counts of each of the eighteen record lists, their
 * ids, their category spread, the shape and cleanliness of their texts, and how their enumerations
 * and records compare. Records fixes the lists' order, and forEachList runs one generic check over
 * every list with its index in that order. Small helpers support the checks: mappedSymbols reads
 * the allowed image names from a resource file, categoryCounts tallies a list by category, blocks
 * reduces a body to an outline of headed blocks, and contentOf fetches one row's text by id. The
 * static_asserts at the end fix at compile time which record types count as CLI snippets, sections
 * or templates.
 */
#include "snippets/aider_config_template.h"
#include "snippets/aider_conventions_template.h"
#include "snippets/aider_snippet.h"
#include "snippets/claude_snippet.h"
#include "snippets/claude_template_section.h"
#include "snippets/codex_snippet.h"
#include "snippets/codex_template_section.h"
#include "snippets/copilot_path_template.h"
#include "snippets/copilot_snippet.h"
#include "snippets/copilot_template_section.h"
#include "snippets/cursor_rule_template.h"
#include "snippets/cursor_snippet.h"
#include "snippets/gemini_snippet.h"
#include "snippets/gemini_template_section.h"
#include "snippets/skill_snippet.h"
#include "snippets/windsurf_rule_template.h"
#include "snippets/windsurf_snippet.h"
#include "snippets/windsurf_workflow_template.h"

#include "model/frontmatter.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <concepts>
#include <tuple>

namespace {

// The eighteen lists in the order the catalogue declares them.
using Records =
    std::tuple<ClaudeSnippet, ClaudeTemplateSection, SkillSnippet, CodexSnippet,
               CodexTemplateSection, GeminiSnippet, GeminiTemplateSection, CursorSnippet,
               CursorRuleTemplate, CopilotSnippet, CopilotTemplateSection, CopilotPathTemplate,
               WindsurfSnippet, WindsurfRuleTemplate, WindsurfWorkflowTemplate, AiderSnippet,
               AiderConfigTemplate, AiderConventionsTemplate>;

// True only for record types with a category member; the tests treat these as snippets, whose
// content ends in a newline and whose order is not checked against isRecommended.
template <typename Record> constexpr bool isSnippet = requires(Record record) {
    record.category;
};

// Calls visit's templated call operator once per type in Records, in tuple order, passing the
// type's position: index 0 is ClaudeSnippet, 17 is AiderConventionsTemplate. visit must therefore
// be a lambda with an explicit template parameter taking a std::size_t.
template <typename Visit> void forEachList(Visit&& visit) {
    // The immediately invoked template lambda is what brings the pack I... out of the index
    // sequence, so that the comma fold can expand one call per index.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (visit.template operator()<std::tuple_element_t<I, Records>>(I), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<Records>>{});
}

// Finds the file from this source file's own path through __FILE__, so the lookup does not depend
// on the working directory. Returns an empty set when the file cannot be opened; the caller
// asserts that the set is not empty.
QSet<QString> mappedSymbols() {
    // tests/snippets/<this file> -> the repository root.
    QFile file(QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
               QStringLiteral("/../../resources/symbols.txt"));
    QSet<QString> names;
    if (!file.open(QIODevice::ReadOnly))
        return names;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // Takes the first space-separated word and skips leading spaces: "  abc def" gives "abc".
        // Blank lines give an empty name, and lines starting with '#' are comments; both are
        // dropped.
        const QString name = line.section(u' ', 0, 0, QString::SectionSkipEmpty);
        if (!name.isEmpty() && !name.startsWith(u'#'))
            names.insert(name);
    }
    return names;
}

// Counts the rows of Record::all() that hold each category, in allCases order. ClaudeSnippet's
// first case is its "All" filter, which no row holds, so its counts begin with 0.
template <typename Record> QList<int> categoryCounts() {
    using Category = decltype(Record{}.category);
    QList<int> counts;
    for (Category category : allCases<Category>()) {
        counts.append(
            int(std::count_if(Record::all().begin(), Record::all().end(),
                              [&](const Record& row) { return row.category == category; })));
    }
    return counts;
}

// A body read as blocks between empty lines: each block's first line and the
// number of bullet lines under it.
struct Block {
    // The first line of the block, whatever it is: a bullet that opens a block is its head, not
    // one of its bullets.
    QString head;
    // Counts only later lines that start with "- "; any other line inside the block is ignored.
    int bullets = 0;
    // Stays empty when the block has no bullets.
    QString firstBullet;
    // The defaulted equality lets EXPECT_EQ compare whole lists of blocks.
    bool operator==(const Block&) const = default;
};

// Makes one pass with the open flag: an empty line closes the current block, and the next
// non-empty line starts a new one. For example, "## A\n- x\n- y\n\nB" gives {"## A", 2, "- x"} and
// {"B", 0, ""}.
QList<Block> blocks(const QString& content) {
    QList<Block> result;
    bool open = false;
    for (const QString& line : textutil::splitLines(content)) {
        if (line.isEmpty()) {
            open = false;
        } else if (!open) {
            result.append({line, 0, {}});
            open = true;
        } else if (line.startsWith(u"- ")) {
            // The post-increment tests the old count, so only the block's first bullet is kept.
            if (result.last().bullets++ == 0)
                result.last().firstBullet = line;
        }
    }
    return result;
}

// Searches the rows one by one for the id. An unknown id gives an empty string, so a mistyped id
// shows up as a failed comparison rather than a crash.
template <typename Record> QString contentOf(const QString& id) {
    for (const Record& row : Record::all()) {
        if (row.id == id)
            return row.content;
    }
    return {};
}

} // namespace

TEST(Catalogue, ListsHoldTheirRowsWithUniqueIdsAndRecommendedRowsFirst) {
    // Indexed by tuple position. The entries add up to the 131 checked after the loop.
    const QList<int> expectedRows{9, 6, 14, 11, 6, 11, 5, 11, 6, 9, 5, 4, 9, 5, 3, 10, 4, 3};
    int total = 0;
    forEachList([&]<typename Record>(std::size_t index) {
        const QList<Record>& rows = Record::all();
        SCOPED_TRACE(index);
        EXPECT_EQ(rows.size(), expectedRows[index]);
        total += int(rows.size());
        // Built once: every reader shares the same list.
        EXPECT_EQ(&Record::all(), &rows);
        QSet<QString> ids;
        for (const Record& row : rows)
            ids.insert(row.id);
        // The set drops repeats, so a size smaller than the row count means two rows share an id.
        EXPECT_EQ(ids.size(), rows.size());
        if constexpr (!isSnippet<Record>) {
            // Once a row that is not recommended appears, no later row may be recommended. A list
            // that is all recommended, or has no recommended row at all, passes.
            const auto firstOther = std::find_if(
                rows.begin(), rows.end(), [](const Record& row) { return !row.isRecommended; });
            EXPECT_TRUE(std::none_of(firstOther, rows.end(),
                                     [](const Record& row) { return row.isRecommended; }));
        }
    });
    EXPECT_EQ(total, 131);
}

TEST(Catalogue, SnippetsFillTheirCategories) {
    // Each list's counts add up to its row total from the first test: 0+2+2+3+2 = 9 here, and 14,
    // 11, 11, 11, 9, 9 and 10 below. So every row's category is among allCases.
    EXPECT_EQ(categoryCounts<ClaudeSnippet>(), (QList<int>{0, 2, 2, 3, 2}));
    EXPECT_EQ(categoryCounts<SkillSnippet>(), (QList<int>{4, 4, 3, 3}));
    EXPECT_EQ(categoryCounts<CodexSnippet>(), (QList<int>{2, 3, 3, 3}));
    EXPECT_EQ(categoryCounts<GeminiSnippet>(), (QList<int>{2, 3, 3, 3}));
    EXPECT_EQ(categoryCounts<CursorSnippet>(), (QList<int>{3, 3, 2, 3}));
    EXPECT_EQ(categoryCounts<CopilotSnippet>(), (QList<int>{1, 4, 2, 2}));
    EXPECT_EQ(categoryCounts<WindsurfSnippet>(), (QList<int>{2, 2, 3, 2}));
    EXPECT_EQ(categoryCounts<AiderSnippet>(), (QList<int>{5, 3, 2}));
}

TEST(Catalogue, TextsAreCleanAndEndAsTheirKindRequires) {
    const QSet<QString> symbols = mappedSymbols();
    // Without the file, every systemImage check below would fail, so the test stops here with a
    // single message.
    ASSERT_FALSE(symbols.isEmpty()) << "resources/symbols.txt not found";
    forEachList([&]<typename Record>(std::size_t index) {
        for (const Record& row : Record::all()) {
            // Labels each failure with the list's index and the row's id.
            SCOPED_TRACE(std::to_string(index) + ' ' + row.id.toStdString());
            // A snippet ends its last line so the next insert starts a line of
            // its own; a section or template leaves the separation to its caller.
            EXPECT_EQ(row.content.endsWith(u'\n'), isSnippet<Record>);
            // A text may end with at most one empty line.
            EXPECT_FALSE(row.content.endsWith(QStringLiteral("\n\n\n")));
            // Looks for backslashes, carriage returns and a placeholder host name in all four
            // strings of each row.
            for (const QString& text : {row.id, row.name, row.systemImage, row.content}) {
                EXPECT_FALSE(text.contains(u'\\'));
                EXPECT_FALSE(text.contains(u'\r'));
                EXPECT_FALSE(text.contains(QStringLiteral("example.com")));
            }
            // Each row's image name must be one of the names read from the symbols file.
            EXPECT_TRUE(symbols.contains(row.systemImage)) << row.systemImage.toStdString();
            // The requires-expression limits this check to records that have a description member;
            // that description must be a single non-empty line.
            if constexpr (requires { row.description; }) {
                EXPECT_FALSE(row.description.isEmpty() || row.description.contains(u'\n'));
            }
        }
    });
    // The two Cursor references take the form of "ref-file" above them.
    EXPECT_EQ(contentOf<CursorSnippet>(QStringLiteral("ref-multiple")),
              QStringLiteral("See examples:\n@file1\n@file2\n"));
}

TEST(Catalogue, CursorFrontmatterAgreesWithTheRuleType) {
    using RuleType = CursorRuleTemplate::RuleType;
    for (const CursorRuleTemplate& rule : CursorRuleTemplate::all()) {
        SCOPED_TRACE(rule.id.toStdString());
        const QStringList lines = textutil::splitLines(rule.content);
        ASSERT_EQ(lines.first(), QStringLiteral("---"));
        // The search starts at index 1 to skip the opening delimiter. A missing closing line gives
        // -1, which the ASSERT_GT catches before the slice below.
        const qsizetype close = lines.indexOf(QStringLiteral("---"), 1);
        ASSERT_GT(close, 0);
        const QStringList header = lines.mid(1, close - 1);
        const bool always = header.contains(QStringLiteral("alwaysApply: true"));
        // Exactly one of the two alwaysApply lines must be present.
        EXPECT_NE(always, header.contains(QStringLiteral("alwaysApply: false")));
        // A glob is a YAML list item indented two spaces and quoted, for example   - "*.ts".
        const bool hasGlobs = std::any_of(header.begin(), header.end(), [](const QString& line) {
            return line.startsWith(QStringLiteral("  - \"")) && line.endsWith(u'"');
        });
        EXPECT_TRUE(header.contains(QStringLiteral("globs:")));
        EXPECT_TRUE(header.first().startsWith(QStringLiteral("description: ")));
        // The catalogue holds no manual rules. The two checks below tie alwaysApply: true to the
        // always type and glob items to autoAttached, so any other rule keeps "globs:" with no
        // entries.
        EXPECT_NE(rule.ruleType, RuleType::manual);
        EXPECT_EQ(always, rule.ruleType == RuleType::always);
        EXPECT_EQ(hasGlobs, rule.ruleType == RuleType::autoAttached);
        // One empty line between the frontmatter and the body; 10 to 13 lines.
        EXPECT_TRUE(lines.at(close + 1).isEmpty());
        EXPECT_FALSE(lines.at(close + 2).isEmpty());
        // The count covers the frontmatter, the blank line and the body together.
        EXPECT_GE(lines.size(), 10);
        EXPECT_LE(lines.size(), 13);
    }
}

TEST(Catalogue, CopilotPathTemplatesApplyToTheirPattern) {
    for (const CopilotPathTemplate& path : CopilotPathTemplate::all()) {
        const QStringList lines = textutil::splitLines(path.content);
        // Each template is three frontmatter lines, one blank line and four body lines.
        ASSERT_EQ(lines.size(), 8) << path.id.toStdString();
        EXPECT_EQ(lines.mid(0, 4),
                  (QStringList{QStringLiteral("---"),
                               QStringLiteral("applyTo: \"") + path.applyToPattern + u'"',
                               QStringLiteral("---"), QString()}));
        // Checks the written header against the real parser: the parsed applyTo value is the
        // pattern without its quotes.
        const FrontmatterParseResult parsed = parseFrontmatter(path.content);
        ASSERT_TRUE(parsed.frontmatter.has_value());
        EXPECT_EQ(parsed.frontmatter->value(QStringLiteral("applyTo")).text(), path.applyToPattern);
        // The parsed body keeps four of the eight lines.
        EXPECT_EQ(textutil::splitLines(parsed.body()).size(), 4);
    }
}

TEST(Catalogue, OutlinedBodiesKeepTheirShape) {
    using Blocks = QList<Block>;
    // Builds an expected Block from UTF-8 literals; an empty first bullet stands for a block with
    // no bullets.
    const auto b = [](const char* head, int bullets, const char* first) {
        return Block{QString::fromUtf8(head), bullets, QString::fromUtf8(first)};
    };
    struct Case {
        QString content;
        Blocks shape;
    };
    const QList<Case> cases{
        {contentOf<WindsurfWorkflowTemplate>(QStringLiteral("feature")),
         {b("# New Feature Workflow", 0, ""), b("## Step 1: Planning", 3, "- Review requirements"),
          b("## Step 2: Implementation", 3, "- Create necessary files"),
          b("## Step 3: Testing", 3, "- Write unit tests"),
          b("## Step 4: Documentation", 3, "- Update README if needed"),
          b("## Step 5: Review", 3, "- Self-review code")}},
        {contentOf<WindsurfWorkflowTemplate>(QStringLiteral("bugfix")),
         {b("# Bug Fix Workflow", 0, ""),
          b("## Step 1: Reproduce", 3, "- Understand the bug report"),
          b("## Step 2: Fix", 3, "- Make minimal changes to fix"),
          b("## Step 3: Test", 3, "- Add test for the bug"),
          b("## Step 4: Document", 2, "- Update comments if needed")}},
        {contentOf<WindsurfWorkflowTemplate>(QStringLiteral("refactor")),
         {b("# Refactoring Workflow", 0, ""),
          b("## Step 1: Ensure Tests", 2, "- Verify existing test coverage"),
          b("## Step 2: Small Steps", 3, "- Make one change at a time"),
          b("## Step 3: No Behavior Changes", 3, "- Output should remain identical"),
          b("## Step 4: Clean Up", 3, "- Remove dead code")}},
        {contentOf<AiderConventionsTemplate>(QStringLiteral("general")),
         {b("# Coding Conventions", 0, ""),
          b("## General Guidelines", 4, "- Write clear, self-documenting code"),
          b("## Code Style", 4, "- Use consistent indentation"),
          b("## Error Handling", 3, "- Handle errors explicitly"),
          b("## Testing", 3, "- Write tests for new functionality")}},
        {contentOf<AiderConventionsTemplate>(QStringLiteral("python")),
         {b("# Python Coding Conventions", 0, ""),
          b("## HTTP Client", 2, "- Always use `httpx` instead of `requests`"),
          b("## Type Hints", 3, "- All functions must have type hints"),
          b("## Style", 3, "- Follow PEP 8"), b("## Testing", 3, "- Use pytest for all tests"),
          b("## Error Handling", 3, "- Use specific exception types")}},
        {contentOf<AiderConventionsTemplate>(QStringLiteral("typescript")),
         {b("# TypeScript Coding Conventions", 0, ""), b("## Types", 4, "- Use strict mode"),
          b("## Functions", 3, "- Always specify return types"),
          b("## Async/Await", 3, "- Prefer async/await over .then()"),
          b("## Imports", 3, "- Use named imports"),
          b("## Testing", 3, "- Use Jest for unit tests")}},
        {contentOf<WindsurfRuleTemplate>(QStringLiteral("style")),
         {b("## Code Style", 0, ""),
          b("- Use English for all code and documentation", 4,
            "- Always declare types for variables and functions"),
          b("## Naming", 3, "- camelCase for variables and functions")}},
    };
    // Names the failing body by its first heading.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape.first().head.toStdString());
        EXPECT_EQ(blocks(c.content), c.shape);
    }
    // Their last bullets, where quoted.
    EXPECT_TRUE(contentOf<WindsurfRuleTemplate>(QStringLiteral("style"))
                    .contains(QStringLiteral("- Maximum line length: 100 characters\n\n")));
    // Like other templates, the rule text ends without a final newline, on its last bullet.
    EXPECT_TRUE(contentOf<WindsurfRuleTemplate>(QStringLiteral("style"))
                    .endsWith(QStringLiteral("\n- SCREAMING_CASE for constants")));
    // This rule opens directly with a numbered item and has no heading.
    EXPECT_TRUE(contentOf<WindsurfRuleTemplate>(QStringLiteral("vendor"))
                    .startsWith(QStringLiteral("3. Don't modify any files in /vendor\n")));

    // Cursor bodies: the line count and first line of each body after the frontmatter.
    const QList<std::tuple<const char*, int, const char*, const char*>> cursor{
        {"always", 4, "- Follow the existing code style in the repository", nullptr},
        {"glob", 4, "- Use TypeScript strict mode", nullptr},
        {"agent-requested", 5, "When creating API endpoints:", nullptr},
        {"service", 6, "- Use our internal RPC pattern when defining services",
         "@service-template.ts"},
        {"testing", 5, "- Use describe/it blocks for organization", "- Aim for 80% code coverage"},
        {"docs", 4, "- Use clear, concise language", nullptr},
    };
    // Each entry gives a Cursor rule's body line count, first line and, when it is not null, last
    // line.
    for (const auto& [id, lineCount, first, last] : cursor) {
        // parseFrontmatter removes the header, so the counts cover only the body.
        const QStringList lines = textutil::splitLines(
            parseFrontmatter(contentOf<CursorRuleTemplate>(QString::fromUtf8(id))).body());
        SCOPED_TRACE(id);
        EXPECT_EQ(lines.size(), lineCount);
        EXPECT_EQ(lines.first(), QString::fromUtf8(first));
        if (last) {
            EXPECT_EQ(lines.last(), QString::fromUtf8(last));
        }
    }
    // The service rule ends with a blank line between its last bullet and the file reference.
    const QString service = contentOf<CursorRuleTemplate>(QStringLiteral("service"));
    EXPECT_TRUE(
        service.endsWith(QStringLiteral("- Follow the service template:\n\n@service-template.ts")));

    // Every Claude and Codex section opens with its own name as a heading.
    for (const ClaudeTemplateSection& section : ClaudeTemplateSection::all())
        EXPECT_TRUE(section.content.startsWith(QStringLiteral("## ") + section.name + u'\n'));
    // CodexTemplateSection follows the same heading rule as ClaudeTemplateSection.
    for (const CodexTemplateSection& section : CodexTemplateSection::all())
        EXPECT_TRUE(section.content.startsWith(QStringLiteral("## ") + section.name + u'\n'));
    // The project overview holds a directory tree in a fenced block, with its comments aligned in
    // one column.
    EXPECT_TRUE(
        contentOf<ClaudeTemplateSection>(QStringLiteral("project-overview"))
            .contains(QStringLiteral("\nsrc/           # Source code\ntests/         # Test "
                                     "files\ndocs/          # Documentation\n```")));
}

TEST(Catalogue, ConfigTemplatesPointToTheConfigurationPage) {
    // Both configuration templates open with the same two comment lines: a title, and a pointer to
    // the configuration documentation.
    for (const char* id : {"basic", "full"}) {
        const QStringList lines =
            textutil::splitLines(contentOf<AiderConfigTemplate>(QString::fromUtf8(id)));
        EXPECT_EQ(lines.at(0), QStringLiteral("# Aider Configuration"));
        EXPECT_EQ(lines.at(1), QStringLiteral("# https://aider.chat/docs/config/aider_conf.html"));
    }
    // No final newline here either, matching the rule that templates end without one.
    EXPECT_TRUE(contentOf<AiderConfigTemplate>(QStringLiteral("python"))
                    .endsWith(QStringLiteral("\ntest-cmd: \"pytest -v\"")));
}

TEST(CatalogueEnumerations, ConvertFromTheirExactRawValueOnly) {
    using Skill = SkillSnippet::Category;
    using Windsurf = WindsurfSnippet::Category;
    // fromRawValue accepts only the exact string: the skill category is plural and the Windsurf
    // one singular, and any difference in case or a trailing space gives nullopt.
    EXPECT_EQ(fromRawValue<Skill>(u"Workflow"), std::nullopt);
    EXPECT_EQ(fromRawValue<Skill>(u"Workflows"), Skill::workflow);
    EXPECT_EQ(fromRawValue<Windsurf>(u"Workflow"), Windsurf::workflow);
    EXPECT_EQ(fromRawValue<Windsurf>(u"Workflows"), std::nullopt);
    EXPECT_EQ(fromRawValue<CodexSnippet::Category>(u"sections"), std::nullopt);
    EXPECT_EQ(fromRawValue<GeminiSnippet::Category>(u"Sections "), std::nullopt);
    EXPECT_EQ(fromRawValue<CursorRuleTemplate::RuleType>(u"Auto Attached"),
              CursorRuleTemplate::RuleType::autoAttached);
    EXPECT_EQ(fromRawValue<WindsurfRuleTemplate::RuleType>(u"ModelDecision"), std::nullopt);
    // Raw values are display strings with spaces, not the case names.
    EXPECT_EQ(rawValue(ClaudeSnippet::Category::codeBlock), QStringLiteral("Code Blocks"));
    EXPECT_EQ(rawValue(WindsurfRuleTemplate::RuleType::modelDecision),
              QStringLiteral("Model Decision"));

    // "All" is the Claude panel's filter, never a snippet's category.
    EXPECT_EQ(allCases<ClaudeSnippet::Category>().first(),
              ClaudeSnippet::Category::all);
    // Every ClaudeSnippet case, including the "All" filter, converts to its raw value and back to
    // itself.
    for (ClaudeSnippet::Category category : allCases<ClaudeSnippet::Category>())
        EXPECT_EQ(fromRawValue<ClaudeSnippet::Category>(rawValue(category)), category);
    // Matches the three counts that SnippetsFillTheirCategories expects for AiderSnippet.
    EXPECT_EQ(allCases<AiderSnippet::Category>().size(), 3);
}

// An unchanged copy compares equal and hashes the same; changing the content alone makes it
// unequal even though the id stays the same.
TEST(CatalogueEnumerations, RecordsWithOneIdAndOtherContentAreUnequal) {
    ClaudeTemplateSection changed = ClaudeTemplateSection::all().first();
    EXPECT_EQ(changed, ClaudeTemplateSection::all().first());
    EXPECT_EQ(qHash(changed), qHash(ClaudeTemplateSection::all().first()));
    changed.content += u'.';
    EXPECT_NE(changed, ClaudeTemplateSection::all().first());

    CursorRuleTemplate rule = CursorRuleTemplate::all().first();
    rule.ruleType = CursorRuleTemplate::RuleType::manual;
    EXPECT_NE(rule, CursorRuleTemplate::all().first());
    // The hash must also change when only the ruleType differs.
    EXPECT_NE(qHash(rule), qHash(CursorRuleTemplate::all().first()));
    // All four rows survive in the set, so distinct rows neither compare equal nor merge.
    QSet<CopilotPathTemplate> chosen{CopilotPathTemplate::all().begin(),
                                     CopilotPathTemplate::all().end()};
    EXPECT_EQ(chosen.size(), 4);
}

// Which records the generic rows and chips take is decided by declaration,
// not by having the fields.
static_assert(CLISnippetProtocol<CodexSnippet> && CLISnippetProtocol<AiderSnippet>);
// Snippet types not declared as CLI snippets are excluded, even where their fields look alike.
static_assert(!CLISnippetProtocol<ClaudeSnippet> && !CLISnippetProtocol<SkillSnippet>);
static_assert(CLISectionProtocol<CopilotTemplateSection> &&
              !CLISectionProtocol<ClaudeTemplateSection>);
static_assert(CLITemplateProtocol<AiderConfigTemplate> &&
              !CLITemplateProtocol<AiderConventionsTemplate>);
static_assert(!CLITemplateProtocol<CopilotPathTemplate> &&
              !CLITemplateProtocol<WindsurfWorkflowTemplate>);
// A Cursor rule template is not a CLI section.
static_assert(!CLISectionProtocol<CursorRuleTemplate>);
// Sections and templates share their fields, not their type: records of two
// kinds never compare, even with equal fields.
static_assert(std::equality_comparable<CodexTemplateSection> &&
              !std::equality_comparable_with<CodexTemplateSection, GeminiTemplateSection>);
