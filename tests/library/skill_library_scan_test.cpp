/*
 * Checks how each skill kind is named and placed, how names sort, and how scans turn project
 * folders and the personal skills folder into lists. Each test writes files through the
 * SkillLibraryTest helpers, runs scanProjectRules, loadPersonalSkills or loadProjectSkills, and
 * reads back projectRules, personalSkills or projectSkills. Signal spies count the change and
 * loading signals that each load emits. Project skill records take their sourceSkillId from the
 * personal list held at load time, so personal skills must be loaded first for that link to
 * appear.
 */
#include "library/skill_library_support.h"
#include "platform/settings_store.h"
#include "skill_library_fixture.h"

#include <QSignalSpy>

using Rule = SkillLibrary::ProjectRule;

// Rows follow allSkillTypes order, because the loop below pairs cases[i] with allSkillTypes()[i].
TEST(SkillTypeTest, NamesFoldersAndPaths) {
    struct Case {
        SkillType type;
        QString name;
        QString folder;
        QString fileOfX;
        QString pathOfX;
    };
    const Case cases[] = {
        {SkillType::claudeSkill, "Claude Skill", ".claude/skills", "SKILL.md",
         ".claude/skills/x/SKILL.md"},
        {SkillType::cursorRule, "Cursor Rule", ".cursor/rules", "x.mdc", ".cursor/rules/x.mdc"},
        {SkillType::windsurfRule, "Windsurf Rule", ".windsurf/rules", "x.md",
         ".windsurf/rules/x.md"},
        {SkillType::windsurfWorkflow, "Windsurf Workflow", ".windsurf/workflows", "x.md",
         ".windsurf/workflows/x.md"},
        {SkillType::copilotInstruction, "Copilot Path Instruction", ".github/instructions",
         "x.instructions.md", ".github/instructions/x.instructions.md"},
    };
    // Checking the count first keeps cases[i] inside the five-entry table.
    ASSERT_EQ(allSkillTypes().size(), 5);
    for (qsizetype i = 0; i < 5; ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(allSkillTypes()[i], c.type);
        EXPECT_EQ(skillTypeName(c.type), c.name);
        // The display name must round-trip to the same type.
        EXPECT_EQ(skillTypeFromName(c.name), c.type);
        EXPECT_EQ(skillTypeFolder(c.type), c.folder);
        EXPECT_EQ(skillTypeFileName(c.type, "x"), c.fileOfX);
        EXPECT_EQ(skillTypeRelativePath(c.type, "x"), c.pathOfX);
    }
    // A Claude skill's file name ignores the given name and is always SKILL.md.
    EXPECT_EQ(skillTypeFileName(SkillType::claudeSkill, "anything"), "SKILL.md");
    // Name lookup is case-sensitive, and an unknown or empty name gives an empty optional rather
    // than a default type.
    EXPECT_FALSE(skillTypeFromName("claude skill"));
    EXPECT_FALSE(skillTypeFromName(""));
}

// Names compare lowercased, by code point, with canonically equal strings treated as ties, and
// ties keep their input order.
TEST(SkillLibrarySort, LowercasedCodePointsCanonicalAndStable) {
    struct Item {
        QString name;
        int tag;
    };
    // U+FFFD sorts before U+1F600 by code point, though not by UTF-16 unit; a
    // decomposed "é" equals the composed one, so those two keep their order.
    QList<Item> items{{"beta.md", 0},
                      {"Beta", 1},
                      {"alpha.mdc", 2},
                      {QString::fromUtf16(u"\U0001F600"), 3},
                      {QString::fromUtf16(u"\uFFFD"), 4},
                      {QString::fromUtf16(u"e\u0301"), 5},
                      {QString::fromUtf16(u"\u00E9"), 6},
                      {"alpha", 7},
                      {"Alpha", 8}};
    // Sorts the list in place by each item's name.
    skilllibrary::sortByName(items);
    QList<int> tags;
    for (const Item& item : items)
        tags.append(item.tag);
    // Tracing the expectation: "alpha"(7) and "Alpha"(8) tie and keep input order, and
    // "alpha.mdc"(2) follows its prefix. "Beta"(1) comes before "beta.md"(0) for the same reason.
    // The decomposed é (5) and composed é (6) tie. U+FFFD (4) sorts before U+1F600 (3), even
    // though U+1F600's leading surrogate unit is the smaller UTF-16 unit.
    EXPECT_EQ(tags, (QList<int>{7, 8, 2, 1, 0, 5, 6, 4, 3}));
}

// Builds one project folder that the single scan test below checks entry by entry.
class SkillLibraryScanTest : public SkillLibraryTest {
protected:
    // A project holding every kind in every state, and the entries a scan must pass over.
    Project makeFixtureProject() {
        Project p = makeProject("alpha");
        write(p, ".claude/skills/review/SKILL.md", skillText("review", "Reviews code"));
        // With no name in the frontmatter, the skill takes its folder name, "both". When both
        // files exist, only the enabled copy becomes a row.
        write(p, ".claude/skills/both/SKILL.md", skillText({}, "enabled copy"));
        write(p, ".claude/skills/both/SKILL.md.disabled", skillText({}, "disabled copy"));
        // A folder holding only the .disabled file still gives a row, marked disabled.
        write(p, ".claude/skills/off/SKILL.md.disabled", skillText("off"));
        // The frontmatter name wins over the folder name. A value of true is not read as a
        // description, so pdf-tools has none.
        write(p, ".claude/skills/pdf/SKILL.md", skillText("pdf-tools", "true"));
        // A name of true is not taken as text either, so this skill falls back to its folder name,
        // "flag".
        write(p, ".claude/skills/flag/SKILL.md", skillText("true", "false"));
        // Skipped by the scan, as are a folder without SKILL.md and a loose .md file directly
        // under skills.
        write(p, ".claude/skills/.hidden/SKILL.md", skillText("hidden"));
        QDir().mkpath(p.path() + "/.claude/skills/no-skill-file");
        write(p, ".claude/skills/plain.md", skillText("plain"));
        write(workPath() + "/outside/linked-target/SKILL.md", skillText({}, "linked in"));
        // A symlinked skill folder is followed and named after the link, not after its target.
        link(workPath() + "/outside/linked-target", p.path() + "/.claude/skills/linked");

        write(p, ".cursor/rules/testing.mdc", "---\ndescription: Test rules\n---\nbody");
        write(p, ".cursor/rules/twin.mdc");
        write(p, ".cursor/rules/twin.mdc.disabled");
        write(p, ".cursor/rules/old.mdc.disabled");
        // Missed by the scan: the upper-case extension, the wrong extension, the hidden file and
        // the non-UTF-8 file.
        write(p, ".cursor/rules/A.MDC");
        write(p, ".cursor/rules/notes.md");
        write(p, ".cursor/rules/.secret.mdc");
        write(p, ".cursor/rules/latin1.mdc", "caf\xe9\n");
        // A directory whose name ends in .mdc is not taken as a rule.
        QDir().mkpath(p.path() + "/.cursor/rules/folder.mdc");
        write(p, ".windsurf/rules/deploy.md");
        write(p, ".windsurf/rules/readme.md");
        // The upper-case .MD before .disabled is not matched, so no row appears.
        write(p, ".windsurf/rules/old.MD.disabled");
        write(p, ".windsurf/workflows/deploy.md");
        write(p, ".github/instructions/api.instructions.md");
        // Lacks the ".instructions.md" suffix, so the scan skips it.
        write(p, ".github/instructions/copilot-instructions.md");
        write(p, ".github/instructions/web.instructions.md.disabled");
        return p;
    }
};

TEST_F(SkillLibraryScanTest, ScansEveryKindIntoOneSortedList) {
    const Project project = makeFixtureProject();
    // One scan of every kind emits projectRulesChanged exactly once.
    QSignalSpy spy(&library, &SkillLibrary::projectRulesChanged);
    library.scanProjectRules(project);
    EXPECT_EQ(spy.count(), 1);

    struct Expected {
        QString name;
        SkillType type;
        QString filePath;
        bool isEnabled;
        std::optional<QString> description;
    };
    // A disabled row drops ".disabled" from both its name and its filePath. Name ties list the
    // Windsurf rule before the workflow and the enabled twin before the disabled one.
    const QList<Expected> expected{
        {"api.instructions.md",
         SkillType::copilotInstruction,
         ".github/instructions/api.instructions.md",
         true,
         {}},
        {"both", SkillType::claudeSkill, ".claude/skills/both/SKILL.md", true, "enabled copy"},
        {"deploy.md", SkillType::windsurfRule, ".windsurf/rules/deploy.md", true, {}},
        {"deploy.md", SkillType::windsurfWorkflow, ".windsurf/workflows/deploy.md", true, {}},
        {"flag", SkillType::claudeSkill, ".claude/skills/flag/SKILL.md", true, {}},
        {"linked", SkillType::claudeSkill, ".claude/skills/linked/SKILL.md", true, "linked in"},
        {"off", SkillType::claudeSkill, ".claude/skills/off/SKILL.md", false, {}},
        {"old.mdc", SkillType::cursorRule, ".cursor/rules/old.mdc", false, {}},
        {"pdf-tools", SkillType::claudeSkill, ".claude/skills/pdf/SKILL.md", true, {}},
        {"readme.md", SkillType::windsurfRule, ".windsurf/rules/readme.md", true, {}},
        {"review", SkillType::claudeSkill, ".claude/skills/review/SKILL.md", true, "Reviews code"},
        {"testing.mdc", SkillType::cursorRule, ".cursor/rules/testing.mdc", true, "Test rules"},
        {"twin.mdc", SkillType::cursorRule, ".cursor/rules/twin.mdc", true, {}},
        {"twin.mdc", SkillType::cursorRule, ".cursor/rules/twin.mdc", false, {}},
        {"web.instructions.md",
         SkillType::copilotInstruction,
         ".github/instructions/web.instructions.md",
         false,
         {}},
    };
    // projectRules is keyed by project id.
    const QList<Rule> rules = library.projectRules().value(project.id);
    ASSERT_EQ(rules.size(), expected.size());
    QSet<QUuid> ids;
    for (qsizetype i = 0; i < rules.size(); ++i) {
        SCOPED_TRACE(expected[i].name.toStdString());
        EXPECT_EQ(rules[i].name, expected[i].name);
        EXPECT_EQ(rules[i].type, expected[i].type);
        EXPECT_EQ(rules[i].filePath, expected[i].filePath);
        EXPECT_EQ(rules[i].isEnabled, expected[i].isEnabled);
        EXPECT_EQ(rules[i].description, expected[i].description);
        EXPECT_TRUE(rules[i].lastModified.isValid());
        ids.insert(rules[i].id);
    }
    // Every row in one scan gets a distinct id.
    EXPECT_EQ(ids.size(), rules.size());

    // A rescan issues new ids.
    library.scanProjectRules(project);
    // Ids are not stable across scans, so callers cannot keep a row id after rescanning.
    EXPECT_NE(library.projectRules().value(project.id).first().id, rules.first().id);
}

// A local project with no rule folders, and a project with a non-local URL, both get an entry that
// is present but empty rather than absent.
TEST_F(SkillLibraryScanTest, FolderlessOrNonLocalProjectGetsAnEmptyEntry) {
    const Project empty = makeProject("empty");
    Project remote = makeProject("remote");
    remote.url = QUrl("https://example.com/x");
    library.scanProjectRules(empty);
    library.scanProjectRules(remote);
    ASSERT_TRUE(library.projectRules().contains(empty.id));
    EXPECT_TRUE(library.projectRules().value(empty.id).isEmpty());
    ASSERT_TRUE(library.projectRules().contains(remote.id));
    EXPECT_TRUE(library.projectRules().value(remote.id).isEmpty());
}

// lastModified is read from the .disabled file on disk, even though the row's filePath omits the
// suffix.
TEST_F(SkillLibraryScanTest, RuleModificationDateIsTheFileRead) {
    const Project project = makeProject("dated");
    const QString path = write(project, ".cursor/rules/r.mdc.disabled");
    const QDateTime when = QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9), Qt::UTC);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    file.close();
    library.scanProjectRules(project);
    ASSERT_EQ(library.projectRules().value(project.id).size(), 1);
    // Converting to UTC keeps the comparison independent of the local time zone.
    EXPECT_EQ(library.projectRules().value(project.id)[0].lastModified.toUTC(), when);
}

class PersonalSkillsTest : public SkillLibraryTest {};

// Only enabled SKILL.md files in visible subfolders count. The disabled-only folder, hidden
// folder, undecodable file, loose file and empty folder give no entry, while the symlinked folder
// is followed.
TEST_F(PersonalSkillsTest, ListsSkillFoldersSortedWithHomeRelativePaths) {
    write(personalFolder() + "/pdf/SKILL.md", skillText("pdf-tools", "PDF work"));
    write(personalFolder() + "/pdf/scripts/run.sh", "#!/bin/sh\n");
    write(personalFolder() + "/b1/SKILL.md", skillText("Alpha"));
    write(personalFolder() + "/b2/SKILL.md", skillText("alpha"));
    write(personalFolder() + "/beta/SKILL.md", "no frontmatter");
    write(personalFolder() + "/flag/SKILL.md", skillText("true", "true"));
    // A quoted empty name stays empty and does not fall back to the folder name, so this entry
    // sorts first.
    write(personalFolder() + "/blank/SKILL.md", skillText("\"\""));
    write(personalFolder() + "/disabled-only/SKILL.md.disabled", skillText("disabled-only"));
    write(personalFolder() + "/.hidden/SKILL.md", skillText("hidden"));
    write(personalFolder() + "/bad/SKILL.md", "\xff\xfe");
    write(personalFolder() + "/loose.md", skillText("loose"));
    QDir().mkpath(personalFolder() + "/empty");
    write(workPath() + "/elsewhere/shared/SKILL.md", skillText("shared"));
    // Later checks rely on the symlink existing, so the test stops here if links cannot be made.
    ASSERT_TRUE(link(workPath() + "/elsewhere/shared", personalFolder() + "/shared"));

    QSignalSpy loading(&library, &SkillLibrary::isLoadingChanged);
    library.loadPersonalSkills();
    EXPECT_FALSE(library.isLoading());
    // isLoadingChanged fires once on entering loading and once on leaving it.
    EXPECT_EQ(loading.count(), 2);

    struct Expected {
        QString name;
        QString folder;
        QString description;
    };
    // "Alpha" and "alpha" tie when lowercased and keep folder order, b1 before b2. Here
    // description is an empty string rather than absent.
    const QList<Expected> expected{
        {"", "blank", ""},        {"Alpha", "b1", ""},  {"alpha", "b2", ""},
        {"beta", "beta", ""},     {"flag", "flag", ""}, {"pdf-tools", "pdf", "PDF work"},
        {"shared", "shared", ""},
    };
    const auto& skills = library.personalSkills();
    ASSERT_EQ(skills.size(), expected.size());
    for (qsizetype i = 0; i < skills.size(); ++i) {
        SCOPED_TRACE(expected[i].name.toStdString());
        EXPECT_EQ(skills[i].name, expected[i].name);
        // folderPath is stored relative to the home folder, with a leading slash, so joining it to
        // homePath gives the real location.
        EXPECT_EQ(skills[i].folderPath, "/.claude/skills/" + expected[i].folder);
        EXPECT_EQ(homePath() + skills[i].folderPath, personalFolder() + u'/' + expected[i].folder);
        EXPECT_EQ(skills[i].description, expected[i].description);
        EXPECT_TRUE(skills[i].lastModified.isValid());
    }
}

// Frontmatter is read as YAML would read it.
TEST_F(PersonalSkillsTest, ReadsSkillsAsTheyArePublished) {
    write(personalFolder() + "/block/SKILL.md",
          "---\nname: deck\ndescription: |\n  Makes decks.\n  name: other\n---\nBody\n");
    // A leading UTF-8 byte order mark does not hide the frontmatter.
    write(personalFolder() + "/bom/SKILL.md", "\xef\xbb\xbf---\nname: bom\n---\nBody\n");
    write(personalFolder() + "/quoted/SKILL.md",
          "---\nname: 'quoted'\ndescription: \"Use when: the user says \\\"go\\\"\"\n---\n");
    library.loadPersonalSkills();
    const auto& skills = library.personalSkills();
    ASSERT_EQ(skills.size(), 3);
    EXPECT_EQ(skills[0].name, "bom");
    EXPECT_EQ(skills[1].name, "deck");
    // The block scalar keeps its line breaks and its trailing newline, and the indented "name:
    // other" stays text instead of overriding the name.
    EXPECT_EQ(skills[1].description, "Makes decks.\nname: other\n");
    EXPECT_EQ(skills[2].name, "quoted");
    // Both single and double quotes are removed, and the escaped inner quotes are unescaped.
    EXPECT_EQ(skills[2].description, "Use when: the user says \"go\"");
}

// A scan only reads: the folder is made by what writes into it.
TEST_F(PersonalSkillsTest, MissingFolderStaysMissingAndLeavesNoStaleSkills) {
    // A stale list set beforehand must be cleared when the folder does not exist.
    library.setPersonalSkills(
        {{QUuid::createUuid(), "gone", "/.claude/skills/gone", "", QDateTime()}});
    const QStringList before = testsupport::snapshotTree(homePath()).keys();
    library.loadPersonalSkills();
    // Comparing tree snapshots proves the load created no folder.
    EXPECT_EQ(testsupport::snapshotTree(homePath()).keys(), before);
    EXPECT_TRUE(library.personalSkills().isEmpty());
    EXPECT_FALSE(library.isLoading());
}

TEST_F(PersonalSkillsTest, UnlistableFolderKeepsTheList) {
    const SkillLibrary::LibrarySkill kept{QUuid::createUuid(), "kept", "/.claude/skills/kept", "",
                                          QDateTime()};
    library.setPersonalSkills({kept});
    // Putting a file where the folder should be makes listing fail.
    write(personalFolder(), "a file where the folder should be");
    library.loadPersonalSkills();
    // When the folder cannot be listed, the previous list stays unchanged instead of being
    // emptied.
    EXPECT_EQ(library.personalSkills(), QList<SkillLibrary::LibrarySkill>{kept});
    EXPECT_FALSE(library.isLoading());
}

class ProjectSkillsTest : public SkillLibraryTest {};

TEST_F(ProjectSkillsTest, BuildsRecordsMatchedToPersonalSkillsAndSaves) {
    write(personalFolder() + "/pdf/SKILL.md", skillText("pdf-tools"));
    library.loadPersonalSkills();
    // The single personal skill, whose id the project record must point to.
    const QUuid personalId = library.personalSkills().at(0).id;

    const Project project = makeProject("p");
    write(project, ".claude/skills/pdf/SKILL.md", skillText("pdf-tools"));
    write(project, ".claude/skills/Zed/SKILL.md.disabled", skillText({}));
    write(project, ".claude/skills/both/SKILL.md", skillText("both"));
    write(project, ".claude/skills/both/SKILL.md.disabled", skillText("both"));
    QDir().mkpath(project.path() + "/.claude/skills/none");
    write(project, ".claude/skills/.hidden/SKILL.md", skillText("hidden"));

    library.loadProjectSkills(project);
    const auto skills = library.projectSkills().value(project.id);
    // The hidden folder and the folder without SKILL.md give no record. The folder with both files
    // gives one enabled record.
    ASSERT_EQ(skills.size(), 3);
    EXPECT_EQ(skills[0].name, "both");
    EXPECT_TRUE(skills[0].isEnabled);
    EXPECT_EQ(skills[1].name, "pdf-tools");
    // Project folderPath is relative to the project root and has no leading slash, unlike personal
    // paths.
    EXPECT_EQ(skills[1].folderPath, ".claude/skills/pdf");
    EXPECT_EQ(skills[1].sourceSkillId, personalId);
    // The nameless disabled-only folder takes its folder name. "Zed" sorts after "pdf-tools"
    // because the comparison is lowercased.
    EXPECT_EQ(skills[2].name, "Zed");
    EXPECT_FALSE(skills[2].isEnabled);
    EXPECT_NE(skills[2].sourceSkillId, personalId);
    // Loading project skills saves the library state under this settings key.
    EXPECT_TRUE(SettingsStore::instance().contains(settingskeys::skillLibraryState));

    // A rescan of the personal library issues new ids; the next project scan follows them.
    library.loadPersonalSkills();
    library.loadProjectSkills(project);
    // The project record now points to the new personal id rather than the old one.
    EXPECT_EQ(library.projectSkills().value(project.id)[1].sourceSkillId,
              library.personalSkills()[0].id);
}

TEST_F(ProjectSkillsTest, NoSkillsFolderGivesAnEmptyEntryAndSavesNothing) {
    const Project project = makeProject("bare");
    // A stale record for the project, which the load must replace.
    library.setProjectSkills({{project.id,
                               {{QUuid::createUuid(), QUuid::createUuid(), "old",
                                 ".claude/skills/old", true, QDateTime::currentDateTime()}}}});
    QSignalSpy spy(&library, &SkillLibrary::projectSkillsChanged);
    library.loadProjectSkills(project);
    // The change signal fires even though the result is empty.
    EXPECT_EQ(spy.count(), 1);
    ASSERT_TRUE(library.projectSkills().contains(project.id));
    EXPECT_TRUE(library.projectSkills().value(project.id).isEmpty());
    // An empty result leaves the settings key unwritten.
    EXPECT_FALSE(SettingsStore::instance().contains(settingskeys::skillLibraryState));
}
