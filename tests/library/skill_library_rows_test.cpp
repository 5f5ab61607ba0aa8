// The queries behind the library pane's rows: which file a row opens, whether a
// project's rule has copies elsewhere, what deleting everywhere removes, and
// where Replace takes its copy from.
#include "skill_library_fixture.h"

using Rule = SkillLibrary::ProjectRule;

class SkillLibraryRowsTest : public SkillLibraryTest {
protected:
    void SetUp() override {
        SkillLibraryTest::SetUp();
        a = makeProject("a");
        b = makeProject("b");
        write(a, ".cursor/rules/style.mdc");
        write(a, ".cursor/rules/old.mdc.disabled");
        write(a, ".claude/skills/pdf/SKILL.md", skillText("pdf"));
        write(b, ".windsurf/rules/deploy.md");
        write(b, ".cursor/rules/style.mdc");
        write(b, ".windsurf/rules/style.md");
        write(b, ".claude/skills/pdf/SKILL.md", skillText("pdf"));
        write(personalFolder() + "/pdf-home/SKILL.md", skillText("pdf", "home copy"));
        write(personalFolder() + "/notes/SKILL.md", skillText("notes"));
        library.setAllProjects({a, b});
        library.loadPersonalSkills();
        library.scanProjectRules(a);
        library.scanProjectRules(b);
    }
    Rule libraryRow(const QString& name, SkillType type) {
        for (const Rule& rule : library.libraryRules(""))
            if (rule.name == name && rule.type == type)
                return rule;
        ADD_FAILURE() << "no library row " << name.toStdString();
        return {};
    }
    Project a;
    Project b;
};

TEST_F(SkillLibraryRowsTest, FileToOpenForEachKindOfRow) {
    const Rule style = *findRule(a, "style.mdc", SkillType::cursorRule);
    EXPECT_EQ(library.fileToOpen(style, a), a.path() + "/.cursor/rules/style.mdc");
    // A disabled rule opens as it is on disk.
    const Rule old = *findRule(a, "old.mdc", SkillType::cursorRule, false);
    EXPECT_EQ(library.fileToOpen(old, a), a.path() + "/.cursor/rules/old.mdc.disabled");
    // A library row of another project opens there, not under the current project.
    const Rule deploy = libraryRow("deploy.md", SkillType::windsurfRule);
    EXPECT_EQ(library.fileToOpen(deploy, a), b.path() + "/.windsurf/rules/deploy.md");
    // A personal skill opens under the home folder, whatever the current project.
    const Rule notes = libraryRow("notes", SkillType::claudeSkill);
    EXPECT_EQ(library.fileToOpen(notes, std::nullopt), personalFolder() + "/notes/SKILL.md");
    // Only a row no project holds falls back to the current project.
    Rule stray = deploy;
    stray.id = QUuid::createUuid();
    EXPECT_EQ(library.fileToOpen(stray, a), a.path() + "/.windsurf/rules/deploy.md");
    EXPECT_FALSE(library.fileToOpen(stray, std::nullopt));
}

TEST_F(SkillLibraryRowsTest, CopiesInOtherProjectsCountSameKindAndBaseNameElsewhereOnly) {
    const Project unscanned = makeProject("c");
    struct Case {
        Rule rule;
        Project project;
        bool expected;
    };
    const Case cases[] = {
        // b holds style.mdc too.
        {*findRule(a, "style.mdc", SkillType::cursorRule), a, true},
        // Only a holds old.mdc; b's style.md is another kind.
        {*findRule(a, "old.mdc", SkillType::cursorRule, false), a, false},
        {*findRule(b, "style.md", SkillType::windsurfRule), b, false},
        {*findRule(b, "deploy.md", SkillType::windsurfRule), b, false},
        // A project never scanned holds nothing, and a's own copy does not count for a.
        {*findRule(b, "deploy.md", SkillType::windsurfRule), unscanned, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule.name.toStdString());
        EXPECT_EQ(library.hasCopiesInOtherProjects(c.rule, c.project), c.expected);
    }
}

TEST_F(SkillLibraryRowsTest, DeleteEverywhereRemovesExactlyTheCopiesItLists) {
    const Rule pdf = *findRule(a, "pdf", SkillType::claudeSkill);
    const auto copies = library.copiesToDeleteEverywhere(pdf);
    ASSERT_EQ(copies.size(), 3);
    EXPECT_EQ(copies[0].project->id, a.id);
    EXPECT_EQ(copies[0].path, a.path() + "/.claude/skills/pdf");
    EXPECT_EQ(copies[1].project->id, b.id);
    EXPECT_FALSE(copies[2].project);
    EXPECT_EQ(copies[2].skill->name, "pdf");
    EXPECT_EQ(copies[2].path, personalFolder() + "/pdf-home");

    // A rule kind keeps no personal copy.
    const Rule style = *findRule(a, "style.mdc", SkillType::cursorRule);
    EXPECT_EQ(library.copiesToDeleteEverywhere(style).size(), 2);

    ASSERT_FALSE(library.deleteRuleFromAllProjects(pdf));
    for (const auto& copy : copies)
        EXPECT_FALSE(exists(copy.path)) << copy.path.toStdString();
    EXPECT_TRUE(exists(personalFolder() + "/notes"));
    EXPECT_TRUE(library.copiesToDeleteEverywhere(pdf).isEmpty());
}

TEST_F(SkillLibraryRowsTest, ReplacingASkillOnlyThisProjectAndTheLibraryHoldTakesThePersonalOne) {
    const Project c = makeProject("c");
    write(c, ".claude/skills/notes/SKILL.md", "old text");
    library.setAllProjects({a, b, c});
    library.scanProjectRules(c);
    // Replacing c's own copy takes the personal one, the copy the library lists.
    ASSERT_EQ(libraryRow("notes", SkillType::claudeSkill).filePath,
              "/.claude/skills/notes/SKILL.md");
    const Rule own = *findRule(c, "notes", SkillType::claudeSkill);
    ASSERT_FALSE(library.copyRuleToProject(own, c, true));
    EXPECT_EQ(testsupport::readFile(c.path() + "/.claude/skills/notes/SKILL.md"),
              skillText("notes"));
    EXPECT_TRUE(findRule(c, "notes", SkillType::claudeSkill));

    // Without a personal skill either, the only copy stays.
    write(c, ".cursor/rules/solo.mdc", "solo");
    library.scanProjectRules(c);
    const auto error =
        library.copyRuleToProject(*findRule(c, "solo.mdc", SkillType::cursorRule), c, true);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 2);
    EXPECT_EQ(testsupport::readFile(c.path() + "/.cursor/rules/solo.mdc"), "solo");
}
