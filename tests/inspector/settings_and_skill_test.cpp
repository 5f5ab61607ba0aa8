#include "inspector/agent_inspection.h"
#include "inspector/settings_summary.h"
#include "inspector/skill_inspection.h"
#include "library/skill_service.h"
#include "model/frontmatter.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(ParseSettings, Table) {
    using S = SettingsSummary;
    const QList<std::pair<QString, std::optional<S>>> cases{
        {"", std::nullopt},
        {"// c\n{}", std::nullopt},
        {"[]", std::nullopt},
        {"{,}", std::nullopt},
        {"{}", S{}},
        {R"({"permissions": []})", S{}},
        {R"({"permissions": {"allow": ["A", "B", "A"], "deny": "x"}})",
         S{{"A", "B", "A"}, {}, {}, {}, {}}},
        {R"({"permissions": {"allow": ["A", 1]}})", S{}},
        {R"({"hooks": {"PreToolUse": [], "PostToolUse": []}})",
         S{{}, {}, {"PostToolUse", "PreToolUse"}, {}, {}}},
        {R"({"env": {"b": "secret", "A": "x"}})", S{{}, {}, {}, {"A", "b"}, {}}},
        {R"({"model": 3})", S{}},
        {R"({"model": ""})", S{{}, {}, {}, {}, QString("")}},
        {R"({"model": "opus"})", S{{}, {}, {}, {}, QString("opus")}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parseSettings(text), expected) << text.toStdString();
}

TEST(SkillSupportingFiles, ListsTheFolderWithoutHiddenEntriesOrTheSkill) {
    QTemporaryDir dir;
    const QString root = dir.path();
    for (const char* name : {"SKILL.md", "README.md", "config.YML", ".hidden", "b.sh"})
        testsupport::writeFile(root + u'/' + name, "x");
    QDir(root).mkdir("scripts");
    EXPECT_EQ(skillSupportingFiles(root, "SKILL.md"),
              (QStringList{"README.md", "b.sh", "config.YML", "scripts"}));
    EXPECT_TRUE(skillSupportingFiles(root + "/missing", "SKILL.md").isEmpty());

    QTemporaryDir lonely;
    testsupport::writeFile(lonely.path() + "/SKILL.md", "x");
    EXPECT_TRUE(skillSupportingFiles(lonely.path(), "SKILL.md").isEmpty());

    const QList<std::pair<QString, QString>> icons{
        {"README.md", "doc.text"}, {"a.MARKDOWN", "doc.text"},
        {"x.json", "curlybraces"}, {"config.YML", "list.bullet.rectangle"},
        {"run.sh", "terminal"},    {"t.ts", "chevron.left.forwardslash.chevron.right"},
        {"scripts", "doc"},        {"archive.tar.gz", "doc"},
    };
    for (const auto& [name, icon] : icons)
        EXPECT_EQ(supportingFileIcon(name), icon) << name.toStdString();
}

TEST(AllowedToolsText, ListsShowTheirToolsTextsShowAsWritten) {
    const QList<std::pair<QString, std::optional<QString>>> cases{
        {"no frontmatter", std::nullopt},
        {"---\nname: a\n---\n", std::nullopt},
        {"---\nallowed-tools: Read, Grep\n---\n", QString("Read, Grep")},
        {"---\nallowed-tools: ['Read', 'Grep']\n---\n", QString("Read, Grep")},
        {"---\nallowed-tools:\n  - Read\n  - Bash(git *)\n---\n", QString("Read, Bash(git *)")},
        {"---\nallowed-tools:\nname: a\n---\n", QString("(empty)")},
        {"---\nallowed-tools: TRUE\n---\n", QString("Yes")},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(allowedToolsText(text), expected) << text.toStdString();
}

TEST(AgentTools, RowsPerItemOfEitherListForm) {
    using F = AgentTools::Form;
    const QList<std::pair<QString, AgentTools>> cases{
        {"body", {F::allTools, {}, {}}},
        {"---\nname: a\n---\n", {F::allTools, {}, {}}},
        {"---\ntools: Read, Grep,  Edit\n---\n", {F::rows, {}, {"Read", "Grep", "Edit"}}},
        {"---\ntools: Read,Grep\n---\n", {F::text, "Read,Grep", {}}},
        {"---\ntools: a, , b\n---\n", {F::rows, {}, {"a", "", "b"}}},
        {"---\ntools:\n---\n", {F::text, "(empty)", {}}},
        {"---\ntools: true\n---\n", {F::text, "Yes", {}}},
        {"---\ntools:\n  - Read\n  - Read\n---\n", {F::rows, {}, {"Read", "Read"}}},
        {"---\ntools: [Read, \"Grep\"]\n---\n", {F::rows, {}, {"Read", "Grep"}}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(agentTools(text), expected) << text.toStdString();
}

TEST(AgentLooks, WholeValuesInAnyCase) {
    EXPECT_EQ(modelColor(QString("OPUS")), NamedColor::purple);
    EXPECT_EQ(modelColor(QString("claude-opus-4")), NamedColor::secondary);
    EXPECT_EQ(modelColor(QString("Sonnet")), NamedColor::blue);
    EXPECT_EQ(modelColor(QString("haiku")), NamedColor::green);
    EXPECT_EQ(modelColor(std::nullopt), NamedColor::secondary);
    EXPECT_EQ(permissionModeColor(QString("bypassPermissions")), NamedColor::red);
    EXPECT_EQ(permissionModeColor(QString("Default")), NamedColor::blue);
    EXPECT_EQ(permissionModeColor(QString(" auto")), NamedColor::secondary);
    EXPECT_EQ(permissionModeDescription("AUTO"), "Automatically approve allowed tools");
    EXPECT_EQ(permissionModeDescription("plan"), "Custom permission mode");
    EXPECT_EQ(frontmatterText(parseFrontmatter("---\nmodel: False\n---\n").frontmatter, "model"),
              std::nullopt);
    EXPECT_TRUE(commandUsesArguments("---\ndescription: $ARGUMENTS\n---\n"));
    EXPECT_FALSE(commandUsesArguments("$arguments $1"));
}

TEST(SkillStats, LinesAndTokensOfTheBody) {
    auto stats = [](const QString& content) {
        const SkillValidationResult v = validateSkill(content);
        return skillStats(v, parseFrontmatter(content).body());
    };
    const QString frontmatter = "---\nname: abcdefghijklmnopq\n---\n"; // 40 characters
    QList<SkillStat> s = stats(frontmatter + "0123456789");
    EXPECT_EQ(s[0].value, "1");
    EXPECT_EQ(s[0].limit, QString("500"));
    EXPECT_EQ(s[1].value, "~2");
    EXPECT_EQ(stats(frontmatter + QString("x\n").repeated(399)).at(0).status,
              SkillStatStatus::warning);
    EXPECT_EQ(stats(frontmatter + QString("x\n").repeated(398)).at(0).status, SkillStatStatus::ok);
    EXPECT_EQ(stats(frontmatter + QString("x\n").repeated(499)).at(0).status,
              SkillStatStatus::error);
    EXPECT_EQ(skillStatColor(SkillStatStatus::error), NamedColor::red);
}

} // namespace
