/*
 * Drives SkillLibrary against real files in the fixture's temporary home and work folders. The
 * query tests build two projects and a personal library once, then check search and kind filters,
 * how library rows are reduced to one per key (personal library first, then projects in sidebar
 * order), and which copy a row stands for when a target project is given. The mutation tests
 * toggle, delete, install and copy, checking the files on disk, the in-memory rule and skill
 * records, and what a reloaded library reads back. Every refused operation (an unsafe name, the
 * ~/.claude folder as target, a missing or vanished source) must return an error with the expected
 * domain and code and leave both snapshotted trees unchanged.
 */
#include "library/rule_messages.h"
#include "platform/settings_store.h"
#include "platform/text.h"
#include "skill_library_fixture.h"

#include <QSignalSpy>

using Rule = SkillLibrary::ProjectRule;
using Skill = SkillLibrary::LibrarySkill;

namespace {

// Builds a rule with a fresh id and the current time, taking filePath as given, so tests can hand
// the library paths that no scan would produce. The braces follow the aggregate's field order: id,
// name, type, filePath, description, date, enabled.
Rule makeRule(const QString& name, SkillType type, const QString& filePath, bool isEnabled = true,
              std::optional<QString> description = std::nullopt) {
    return Rule{QUuid::createUuid(),          name,     type, filePath, description,
                QDateTime::currentDateTime(), isEnabled};
}

// Keeps the list's order, so comparing against a literal list also checks that results come back
// sorted by name.
QStringList names(const QList<Rule>& rules) {
    QStringList out;
    for (const Rule& rule : rules)
        out.append(rule.name);
    return out;
}

// Names that must never become more than one entry of a kind's folder.
const QStringList hostileNames{"", ".", "..", "../x", "/abs", "a/b"};

} // namespace

// --- queries -----------------------------------------------------------------

class SkillLibraryQueryTest : public SkillLibraryTest {
protected:
    // Project a holds a Cursor rule whose description is "House Style", a rule file "a.mdc.mdc", a
    // Windsurf rule and a pdf skill. Project b holds a disabled copy of style.mdc and a Copilot
    // instruction. The personal library holds pdf (described "from home") and notes, so pdf exists
    // both there and in a.
    void SetUp() override {
        SkillLibraryTest::SetUp();
        a = makeProject("a");
        b = makeProject("b");
        write(a, ".cursor/rules/style.mdc", "---\ndescription: House Style\n---\n");
        write(a, ".cursor/rules/a.mdc.mdc");
        write(a, ".windsurf/rules/style.md");
        write(a, ".claude/skills/pdf/SKILL.md", skillText("pdf"));
        // The ".disabled" suffix is what makes this the disabled copy of "style.mdc"; the rule
        // keeps the name without the suffix.
        write(b, ".cursor/rules/style.mdc.disabled");
        write(b, ".github/instructions/api.instructions.md");
        write(personalFolder() + "/pdf/SKILL.md", skillText("pdf", "from home"));
        write(personalFolder() + "/notes/SKILL.md", skillText("notes", "Meeting notes"));
        // The order given here is the sidebar order that decides which copy a library row shows.
        library.setAllProjects({a, b});
        library.loadPersonalSkills();
        library.scanProjectRules(a);
        library.scanProjectRules(b);
    }
    Project a;
    Project b;
};

// Search is case-insensitive ("STYLE" finds both style files) and also matches descriptions
// ("house" finds only style.mdc, through its front matter). Project skills are listed with the
// rule files, so a's list includes pdf. The kind list narrows a search to Windsurf rules.
TEST_F(SkillLibraryQueryTest, ProjectRulesFilterBySelectedKindsAndSearch) {
    EXPECT_EQ(names(library.filteredRules(a, "")),
              (QStringList{"a.mdc.mdc", "pdf", "style.md", "style.mdc"}));
    EXPECT_EQ(names(library.filteredRules(a, "STYLE")), (QStringList{"style.md", "style.mdc"}));
    EXPECT_EQ(names(library.filteredRules(a, "house")), QStringList{"style.mdc"});
    EXPECT_EQ(names(library.filteredRules(a, "style", {SkillType::windsurfRule})),
              QStringList{"style.md"});
    // Counts style.mdc and a.mdc.mdc, the two Cursor files in a.
    EXPECT_EQ(library.ruleCount(SkillType::cursorRule, a), 2);
    EXPECT_EQ(library.ruleCount(SkillType::copilotInstruction, a), 0);
    // Project c was never scanned, so it has no entry: queries give an empty list and a zero count
    // instead of failing.
    const Project unscanned = makeProject("c");
    EXPECT_TRUE(library.filteredRules(unscanned, "").isEmpty());
    EXPECT_EQ(library.ruleCount(SkillType::cursorRule, unscanned), 0);
}

// Six distinct keys come from nine files. style.mdc exists in a (enabled) and b (disabled), and
// pdf exists in the personal library and in a, yet each gets one row.
TEST_F(SkillLibraryQueryTest, LibraryListsEachKeyOnceFirstCopyWinning) {
    const QList<Rule> rules = library.libraryRules("");
    EXPECT_EQ(names(rules), (QStringList{"a.mdc.mdc", "api.instructions.md", "notes", "pdf",
                                         "style.md", "style.mdc"}));
    // The personal library comes first, then the projects in sidebar order:
    // the personal pdf, and project a's enabled style.mdc.
    const auto pdf = findRule(rules, "pdf", SkillType::claudeSkill);
    ASSERT_TRUE(pdf);
    // A personal skill's path is relative to the home folder and starts with "/.claude/skills",
    // which separates it from a project's relative ".claude/skills" paths.
    EXPECT_EQ(pdf->filePath, "/.claude/skills/pdf/SKILL.md");
    EXPECT_EQ(pdf->description, "from home");
    EXPECT_TRUE(findRule(rules, "style.mdc", SkillType::cursorRule, true));
    const auto notes = findRule(rules, "notes", SkillType::claudeSkill);
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->filePath, "/.claude/skills/notes/SKILL.md");
    EXPECT_EQ(notes->description, "Meeting notes");
    EXPECT_EQ(library.libraryRuleCount(), 6);

    // The library search also matches descriptions, so "meeting" reaches notes through "Meeting
    // notes".
    EXPECT_EQ(names(library.libraryRules("meeting")), QStringList{"notes"});
    EXPECT_EQ(names(library.libraryRules("from home")), QStringList{"pdf"});

    EXPECT_EQ(names(library.libraryRules("", {SkillType::cursorRule})),
              (QStringList{"a.mdc.mdc", "style.mdc"}));
    // The total stays 6 after a filtered query, so the count ignores search and kind filters.
    EXPECT_EQ(library.libraryRuleCount(), 6);
}

// The rows for adding to a project are never that project's own copies while
// another copy exists; its description and the search are that other copy's.
TEST_F(SkillLibraryQueryTest, RowsForATargetStandForCopiesOutsideIt) {
    // Without a target, the style.mdc row is a's copy, whose description matches "house".
    EXPECT_EQ(names(library.libraryRules("house")), QStringList{"style.mdc"});
    // With a as target, the same keys appear, but the style.mdc row is b's disabled copy, since
    // a's own copy is passed over while b holds another.
    const QList<Rule> forA = library.libraryRules("", SkillLibrary::allKinds(), a);
    EXPECT_EQ(names(forA), names(library.libraryRules("")));
    EXPECT_TRUE(findRule(forA, "style.mdc", SkillType::cursorRule, false)); // b's
    // b's style.mdc has no front matter, so once it stands for the row, "house" matches nothing.
    EXPECT_TRUE(library.libraryRules("house", SkillLibrary::allKinds(), a).isEmpty());
    EXPECT_EQ(names(library.libraryRules("house", SkillLibrary::allKinds(), b)),
              QStringList{"style.mdc"});

    // Each case names a row and the target it is added to. The expected source is a project's name
    // or "your personal library"; none means the target holds the only copy.
    struct Case {
        QString name;
        SkillType type;
        Project target;
        std::optional<QString> source; // the source's name; none without one
    };
    const Case cases[] = {
        {"style.mdc", SkillType::cursorRule, a, "b"},
        {"style.mdc", SkillType::cursorRule, b, "a"},
        {"pdf", SkillType::claudeSkill, a, "your personal library"},
        {"a.mdc.mdc", SkillType::cursorRule, a, std::nullopt}, // only the target holds it
        {"a.mdc.mdc", SkillType::cursorRule, b, "a"},
        {"api.instructions.md", SkillType::copilotInstruction, b, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.name + " into " + c.target.name).toStdString());
        // Rows are fetched per target because the copy a row shows depends on the target.
        const QList<Rule> rows = library.libraryRules("", SkillLibrary::allKinds(), c.target);
        const auto row = std::find_if(rows.cbegin(), rows.cend(), [&c](const Rule& rule) {
            return rule.name == c.name && rule.type == c.type;
        });
        ASSERT_NE(row, rows.cend());
        const auto source = library.librarySource(*row, c.target);
        // A missing source must come with a missing expectation and the reverse; the loop moves on
        // only after that check.
        ASSERT_EQ(source.has_value(), c.source.has_value());
        if (!source)
            continue;
        EXPECT_EQ(rulemessages::sourceName(*source), *c.source);
        // The source is the very copy the row shows.
        if (source->project) {
            EXPECT_EQ(source->rule, *row);
        } else {
            ASSERT_TRUE(source->skill);
            EXPECT_EQ(source->skill->folderPath + "/SKILL.md", row->filePath);
        }
    }
}

// Membership goes by kind and base name only. The disabled style.mdc still counts as present;
// "a.mdc" matches the file "a.mdc.mdc" because both reduce to base "a"; style.md under the
// workflow kind is absent because a holds it only as a Windsurf rule. The upper-case "PDF" skill
// is not found in a.
TEST_F(SkillLibraryQueryTest, ProjectHasRuleComparesKindAndBaseName) {
    struct Case {
        Rule rule;
        bool inA;
    };
    const Case cases[] = {
        {makeRule("style.mdc", SkillType::cursorRule, ".cursor/rules/style.mdc"), true},
        {makeRule("style.mdc", SkillType::cursorRule, ".cursor/rules/style.mdc", false), true},
        {makeRule("a.mdc", SkillType::cursorRule, ".cursor/rules/a.mdc"),
         true}, // "a.mdc.mdc" has base "a"
        {makeRule("style.md", SkillType::windsurfWorkflow, ".windsurf/workflows/style.md"), false},
        {makeRule("pdf", SkillType::claudeSkill, "/.claude/skills/pdf/SKILL.md"), true},
        {makeRule("PDF", SkillType::claudeSkill, ".claude/skills/PDF/SKILL.md"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule.name.toStdString());
        EXPECT_EQ(library.projectHasRule(c.rule, a), c.inA);
        // A new project id with no scan never holds anything, whatever the rule.
        EXPECT_FALSE(library.projectHasRule(c.rule, makeProject("unscanned")));
    }
    // The key is the kind's display name, a colon, then the base name: "style.mdc" as a Cursor
    // rule gives "Cursor Rule:style".
    EXPECT_EQ(SkillLibrary::libraryKey(cases[0].rule), "Cursor Rule:style");
}

// --- toggle and delete ---------------------------------------------------------

class SkillLibraryMutationTest : public SkillLibraryTest {
protected:
    // One registered project. Each test writes its files and then scans, so the records match what
    // is on disk.
    void SetUp() override {
        SkillLibraryTest::SetUp();
        project = makeProject("proj");
        library.setAllProjects({project});
    }
    // Both calls are needed: the rule scan fills projectRules, and the second call fills the
    // projectSkills records that toggle and delete update.
    void rescan() {
        library.scanProjectRules(project);
        library.loadProjectSkills(project);
    }
    QString at(const QString& relative) const { return project.path() + u'/' + relative; }
    Project project;
};

// A successful toggle returns an empty result and emits projectRulesChanged once. It renames the
// file by adding or removing ".disabled" and updates the records without a rescan. For a skill,
// the rename is of SKILL.md inside its folder, and the skill record's isEnabled is saved: a fresh
// library loading the persisted state sees the skill as disabled.
TEST_F(SkillLibraryMutationTest, ToggleRenamesAndFlipsTheRecords) {
    write(project, ".cursor/rules/testing.mdc");
    write(project, ".claude/skills/review/SKILL.md", skillText("review"));
    rescan();

    const Rule cursor = *findRule(project, "testing.mdc", SkillType::cursorRule);
    QSignalSpy spy(&library, &SkillLibrary::projectRulesChanged);
    ASSERT_FALSE(library.toggleRule(cursor, project));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(exists(at(".cursor/rules/testing.mdc")));
    EXPECT_TRUE(exists(at(".cursor/rules/testing.mdc.disabled")));
    // The record was flipped in place, so it is found with isEnabled false right away.
    const Rule disabled = *findRule(project, "testing.mdc", SkillType::cursorRule, false);
    ASSERT_FALSE(library.toggleRule(disabled, project));
    EXPECT_TRUE(exists(at(".cursor/rules/testing.mdc")));
    EXPECT_TRUE(findRule(project, "testing.mdc", SkillType::cursorRule, true));

    const Rule skill = *findRule(project, "review", SkillType::claudeSkill);
    ASSERT_FALSE(library.toggleRule(skill, project));
    EXPECT_TRUE(exists(at(".claude/skills/review/SKILL.md.disabled")));
    EXPECT_FALSE(exists(at(".claude/skills/review/SKILL.md")));
    EXPECT_FALSE(library.projectSkills().value(project.id).at(0).isEnabled);
    // A separate instance, so its value can only come from the settings store, which the fixture
    // clears only between tests.
    SkillLibrary reloaded;
    reloaded.loadPersistedState();
    EXPECT_FALSE(reloaded.projectSkills().value(project.id).at(0).isEnabled);
}

// Toggling a rule whose file was deleted after the scan still succeeds and flips the record.
// Toggling twin.md while twin.md.disabled already exists would rename onto an existing file, so it
// fails with a file-domain error and a message, and neither disk nor records change.
TEST_F(SkillLibraryMutationTest, ToggleOfAMissingFileStillFlipsAndABlockedRenameChangesNothing) {
    write(project, ".windsurf/rules/gone.md");
    write(project, ".windsurf/rules/twin.md");
    write(project, ".windsurf/rules/twin.md.disabled", "disabled twin");
    rescan();
    QFile::remove(at(".windsurf/rules/gone.md"));
    ASSERT_FALSE(
        library.toggleRule(*findRule(project, "gone.md", SkillType::windsurfRule), project));
    EXPECT_TRUE(findRule(project, "gone.md", SkillType::windsurfRule, false));

    const auto before = snapshotAll();
    const auto rulesBefore = library.projectRules();
    const auto error =
        library.toggleRule(*findRule(project, "twin.md", SkillType::windsurfRule, true), project);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, SkillLibraryError::fileDomain);
    EXPECT_FALSE(error->message.isEmpty());
    EXPECT_EQ(snapshotAll(), before);
    EXPECT_EQ(library.projectRules(), rulesBefore);
}

// Both states of x.mdc exist side by side. Deleting the disabled one removes only the ".disabled"
// file and its record, leaving the enabled file and its record. Deleting a skill removes its whole
// folder, scripts included, along with its project skill record.
TEST_F(SkillLibraryMutationTest, DeleteRemovesTheFileInItsCurrentStateOnly) {
    write(project, ".cursor/rules/x.mdc", "enabled");
    write(project, ".cursor/rules/x.mdc.disabled", "disabled");
    write(project, ".claude/skills/review/SKILL.md", skillText("review"));
    write(project, ".claude/skills/review/scripts/a.sh");
    rescan();

    ASSERT_FALSE(
        library.deleteRule(*findRule(project, "x.mdc", SkillType::cursorRule, false), project));
    EXPECT_FALSE(exists(at(".cursor/rules/x.mdc.disabled")));
    EXPECT_EQ(testsupport::readFile(at(".cursor/rules/x.mdc")), "enabled");
    EXPECT_FALSE(findRule(project, "x.mdc", SkillType::cursorRule, false));
    EXPECT_TRUE(findRule(project, "x.mdc", SkillType::cursorRule, true));

    ASSERT_FALSE(library.deleteRule(*findRule(project, "review", SkillType::claudeSkill), project));
    EXPECT_FALSE(exists(at(".claude/skills/review")));
    EXPECT_TRUE(library.projectSkills().value(project.id).isEmpty());

    // A rule whose file is already gone is still dropped.
    const Rule gone = *findRule(project, "x.mdc", SkillType::cursorRule, true);
    QFile::remove(at(".cursor/rules/x.mdc"));
    ASSERT_FALSE(library.deleteRule(gone, project));
    EXPECT_TRUE(library.projectRules().value(project.id).isEmpty());
}

// The project's linked skill is a link to shared/linked, and the personal via-link entry is a link
// to the shared folder itself. Deleting either removes only the link; the target SKILL.md under
// shared/linked must still be a regular file afterwards.
TEST_F(SkillLibraryMutationTest, DeletingALinkedSkillRemovesTheLinkNotItsTarget) {
    const QString target = write(workPath() + "/shared/linked/SKILL.md", skillText("linked"));
    ASSERT_TRUE(link(workPath() + "/shared/linked", at(".claude/skills/linked")));
    write(personalFolder() + "/mine/SKILL.md", skillText("mine"));
    ASSERT_TRUE(link(workPath() + "/shared", personalFolder() + "/via-link"));
    // Written through the shared folder that via-link points to, so the personal library sees a
    // skill at the link's root named "via-link".
    write(workPath() + "/shared/SKILL.md", skillText("via-link"));
    rescan();
    library.loadPersonalSkills();

    ASSERT_FALSE(library.deleteRule(*findRule(project, "linked", SkillType::claudeSkill), project));
    EXPECT_FALSE(exists(at(".claude/skills/linked")));
    EXPECT_TRUE(QFileInfo(target).isFile());

    const Skill viaLink =
        *std::find_if(library.personalSkills().cbegin(), library.personalSkills().cend(),
                      [](const Skill& s) { return s.name == "via-link"; });
    ASSERT_FALSE(library.deleteFromLibrary(viaLink));
    EXPECT_FALSE(exists(personalFolder() + "/via-link"));
    EXPECT_TRUE(QFileInfo(target).isFile());
    // The library held mine and via-link; only mine is left.
    EXPECT_EQ(library.personalSkills().size(), 1);
}

// Both projects and the personal library hold a pdf skill, and both projects hold keep.mdc.
TEST_F(SkillLibraryMutationTest, DeleteEverywhereAndFromLibrary) {
    const Project other = makeProject("other");
    library.setAllProjects({project, other});
    for (const Project& p : {project, other}) {
        write(p, ".claude/skills/pdf/SKILL.md", skillText("pdf"));
        write(p, ".cursor/rules/keep.mdc");
    }
    write(personalFolder() + "/pdf/SKILL.md", skillText("pdf"));
    library.loadPersonalSkills();
    library.scanProjectRules(project);
    library.scanProjectRules(other);

    // A Cursor rule is never in the personal library: nothing happens.
    const auto before = snapshotAll();
    // A successful result with nothing changed: a Cursor rule has no personal copy to remove.
    ASSERT_FALSE(
        library.deleteRuleFromLibrary(*findRule(project, "keep.mdc", SkillType::cursorRule)));
    EXPECT_EQ(snapshotAll(), before);

    const Rule pdf = *findRule(project, "pdf", SkillType::claudeSkill);
    // Removes pdf from every registered project and from the personal library, dropping the
    // personal record too, while the unrelated Cursor rule in other stays.
    ASSERT_FALSE(library.deleteRuleFromAllProjects(pdf));
    EXPECT_FALSE(exists(project.path() + "/.claude/skills/pdf"));
    EXPECT_FALSE(exists(other.path() + "/.claude/skills/pdf"));
    EXPECT_FALSE(exists(personalFolder() + "/pdf"));
    EXPECT_TRUE(library.personalSkills().isEmpty());
    EXPECT_TRUE(exists(other.path() + "/.cursor/rules/keep.mdc"));
}

// --- install and copy ----------------------------------------------------------

TEST_F(SkillLibraryMutationTest, InstallCopiesTheWholeFolderOverWhatIsThere) {
    // The source folder is "pdf", but the front matter names the skill "pdf-tools". The install
    // below lands under the name, not the source folder's name.
    write(personalFolder() + "/pdf/SKILL.md", skillText("pdf-tools"));
    write(personalFolder() + "/pdf/scripts/extract.py", "print()\n");
    write(project, ".claude/skills/pdf-tools/SKILL.md", "old copy");
    write(project, ".claude/skills/pdf-tools/stale.txt");
    library.loadPersonalSkills();
    const Skill skill = library.personalSkills().at(0);

    // Install replaces the target folder as a whole: the old SKILL.md is overwritten, stale.txt is
    // gone, and scripts/ arrives. The personal source is left in place.
    ASSERT_FALSE(library.installSkill(skill, project));
    EXPECT_EQ(testsupport::readFile(at(".claude/skills/pdf-tools/SKILL.md")),
              skillText("pdf-tools"));
    EXPECT_TRUE(exists(at(".claude/skills/pdf-tools/scripts/extract.py")));
    EXPECT_FALSE(exists(at(".claude/skills/pdf-tools/stale.txt")));
    EXPECT_TRUE(exists(personalFolder() + "/pdf/SKILL.md"));
    // Hidden entries are listed too, so a temporary folder left by the copy would make this list
    // longer than one.
    EXPECT_EQ(QDir(at(".claude/skills"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"pdf-tools"});

    // Install adds one record linking the project copy to the personal skill's id, with a
    // project-relative folder path and enabled state. The same records come back from a reloaded
    // library.
    const auto records = library.projectSkills().value(project.id);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].sourceSkillId, skill.id);
    EXPECT_EQ(records[0].folderPath, ".claude/skills/pdf-tools");
    EXPECT_TRUE(records[0].isEnabled);
    SkillLibrary reloaded;
    reloaded.loadPersistedState();
    EXPECT_EQ(reloaded.projectSkills().value(project.id), records);
}

// A home folder opened as a project holds the personal library as its own
// skills: installing a personal skill there finds it in place.
TEST_F(SkillLibraryMutationTest, InstallIntoThePersonalLibraryItselfChangesNothing) {
    write(personalFolder() + "/pdf/SKILL.md", skillText("pdf"));
    library.loadPersonalSkills();
    const Skill skill = library.personalSkills().at(0);
    // The home folder as a project, whose .claude/skills is the personal library itself.
    const Project home = projectAt(homePath());
    library.setAllProjects({home});
    // The library's entry for the personal skill; the home project then holds
    // that very folder as its own skill, which a replace would remove first.
    const Rule entry = library.libraryRules("").at(0);
    ASSERT_EQ(entry.filePath, "/.claude/skills/pdf/SKILL.md");
    library.scanProjectRules(home);
    ASSERT_TRUE(library.projectHasRule(entry, home));

    const auto before = snapshotAll();
    // Both calls succeed without writing, and no project skill record is added. A replace here
    // would otherwise remove the very folder it copies from.
    EXPECT_FALSE(library.installSkill(skill, home));
    EXPECT_FALSE(library.copyRuleToProject(entry, home, true));
    EXPECT_EQ(snapshotAll(), before);
    EXPECT_TRUE(library.projectSkills().isEmpty());
}

// ~/.claude opened as a project (it is the first project of a user who saved
// none) is no project to copy into: no assistant reads a project's rules
// there, a project skill would go into a nested .claude/skills, and a personal
// skill is there already. Every kind is refused, with the reason, and nothing
// is written.
TEST_F(SkillLibraryMutationTest, ThePersonalClaudeFolderTakesNoCopies) {
    const Project source = makeProject("source");
    write(source, ".cursor/rules/style.mdc", "style");
    write(source, ".windsurf/rules/deploy.md", "deploy");
    write(source, ".windsurf/workflows/release.md", "release");
    write(source, ".github/instructions/api.instructions.md", "api");
    write(source, ".claude/skills/review/SKILL.md", skillText("review"));
    write(personalFolder() + "/pdf/SKILL.md", skillText("pdf"));
    // Two targets, ~/.claude itself and a folder inside it. The second is not even registered, so
    // the refusal goes by path.
    const Project claudeFolder = projectAt(homePath() + "/.claude");
    const Project inside = projectAt(homePath() + "/.claude/agents");
    library.setAllProjects({claudeFolder, source});
    library.loadPersonalSkills();
    library.scanProjectRules(source);
    library.scanProjectRules(claudeFolder);
    // Rows for this target cover every kind once: four rule files and one skill from source, plus
    // the personal pdf.
    const QList<Rule> entries = library.libraryRules("", SkillLibrary::allKinds(), claudeFolder);
    ASSERT_EQ(names(entries), (QStringList{"api.instructions.md", "deploy.md", "pdf", "release.md",
                                           "review", "style.mdc"}));

    const auto before = snapshotAll();
    for (const Project& target : {claudeFolder, inside}) {
        for (const Rule& entry : entries) {
            SCOPED_TRACE(entry.name.toStdString() + " into " + target.path().toStdString());
            // Refused for every kind, target and replace flag with code notAProject. The message
            // carries the entry's base name, and the static copyTargetError returns the same error
            // without touching files.
            for (const bool replace : {false, true}) {
                const SkillLibraryResult error = library.copyRuleToProject(entry, target, replace);
                ASSERT_TRUE(error);
                EXPECT_EQ(error->code, SkillLibraryError::notAProject);
                EXPECT_EQ(error->message, "Your personal ~/.claude folder is not a project; add '" +
                                              SkillLibrary::baseName(entry) +
                                              "' to a project folder instead");
                EXPECT_EQ(SkillLibrary::copyTargetError(entry, target), error);
            }
            // The same entries aimed at an ordinary project raise no target error.
            EXPECT_FALSE(SkillLibrary::copyTargetError(entry, source));
        }
    }
    EXPECT_EQ(snapshotAll(), before);
    EXPECT_TRUE(library.projectSkills().value(claudeFolder.id).isEmpty());
}

// Source holds a disabled skill with an extra file, a disabled and an enabled Cursor rule, and a
// skill folder that is a link outside the project. The personal library holds notes. Each kind of
// copy keeps a different rule about records and state.
TEST_F(SkillLibraryMutationTest, CopyFromLibraryOrAnotherProject) {
    const Project source = makeProject("source");
    library.setAllProjects({source, project});
    write(personalFolder() + "/notes/SKILL.md", skillText("notes"));
    write(source, ".claude/skills/review/SKILL.md.disabled", skillText("review"));
    write(source, ".claude/skills/review/ref.md");
    write(source, ".cursor/rules/off.mdc.disabled", "disabled rule");
    write(source, ".cursor/rules/on.mdc", "enabled rule");
    write(workPath() + "/target-of-link/SKILL.md", skillText("linked"));
    link(workPath() + "/target-of-link", source.path() + "/.claude/skills/linked");
    library.loadPersonalSkills();
    library.scanProjectRules(source);
    library.scanProjectRules(project);
    // Rows are read once, before any copy, so each copy starts from the same library view.
    const QList<Rule> entries = library.libraryRules("");

    // A personal skill is installed, with a record.
    ASSERT_FALSE(library.copyRuleToProject(*findRule(entries, "notes", SkillType::claudeSkill),
                                           project, false));
    EXPECT_TRUE(exists(at(".claude/skills/notes/SKILL.md")));
    // Copying a personal skill goes through install, so the project gains one skill record.
    EXPECT_EQ(library.projectSkills().value(project.id).size(), 1);

    // A project's skill comes as its whole folder, disabled as it was, without a record.
    ASSERT_FALSE(library.copyRuleToProject(
        *findRule(entries, "review", SkillType::claudeSkill, false), project, false));
    EXPECT_TRUE(exists(at(".claude/skills/review/SKILL.md.disabled")));
    EXPECT_TRUE(exists(at(".claude/skills/review/ref.md")));
    // Still one record: a skill copied from another project brings its folder and its disabled
    // state but adds no record.
    EXPECT_EQ(library.projectSkills().value(project.id).size(), 1);

    // Rule files keep their state: a disabled one arrives disabled.
    ASSERT_FALSE(library.copyRuleToProject(
        *findRule(entries, "off.mdc", SkillType::cursorRule, false), project, false));
    EXPECT_EQ(testsupport::readFile(at(".cursor/rules/off.mdc.disabled")), "disabled rule");
    EXPECT_FALSE(exists(at(".cursor/rules/off.mdc")));
    ASSERT_FALSE(library.copyRuleToProject(*findRule(entries, "on.mdc", SkillType::cursorRule),
                                           project, false));
    EXPECT_EQ(testsupport::readFile(at(".cursor/rules/on.mdc")), "enabled rule");

    // A linked skill arrives as its content: a link would dangle or stay shared.
    ASSERT_FALSE(library.copyRuleToProject(*findRule(entries, "linked", SkillType::claudeSkill),
                                           project, false));
    // The copy is a real folder holding the linked skill's content, not another link.
    EXPECT_FALSE(QFileInfo(at(".claude/skills/linked")).isSymLink());
    EXPECT_EQ(testsupport::readFile(at(".claude/skills/linked/SKILL.md")), skillText("linked"));

    // The target was rescanned, and no temporary entry is left behind.
    EXPECT_EQ(names(library.projectRules().value(project.id)),
              (QStringList{"linked", "notes", "off.mdc", "on.mdc", "review"}));
    // Hidden entries are listed on purpose: a dot-prefixed leftover in either folder fails the
    // test.
    for (const QString& folder : {at(".claude/skills"), at(".cursor/rules")}) {
        for (const QString& name :
             QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
    }
}

TEST_F(SkillLibraryMutationTest, CopyRefusesAnExistingRuleUnlessReplacing) {
    const Project source = makeProject("source");
    library.setAllProjects({source, project});
    write(source, ".cursor/rules/testing.mdc", "new");
    // The project holds only a disabled file with the same base name, yet that still counts as the
    // rule existing.
    write(project, ".cursor/rules/testing.mdc.disabled", "old");
    library.scanProjectRules(source);
    library.scanProjectRules(project);
    const Rule rule = *findRule(source, "testing.mdc", SkillType::cursorRule);

    const auto before = snapshotAll();
    // Without replace, the result is code 1 in domain "SkillLibrary", with a message using the
    // base name "testing", and nothing on disk changes.
    const auto error = library.copyRuleToProject(rule, project, false);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, "SkillLibrary");
    EXPECT_EQ(error->code, 1);
    EXPECT_EQ(error->message, "Rule 'testing' already exists in this project");
    EXPECT_EQ(snapshotAll(), before);

    // With replace, the enabled "new" file arrives and the disabled old one is removed, leaving
    // one rule.
    ASSERT_FALSE(library.copyRuleToProject(rule, project, true));
    EXPECT_EQ(testsupport::readFile(at(".cursor/rules/testing.mdc")), "new");
    EXPECT_FALSE(exists(at(".cursor/rules/testing.mdc.disabled")));
    EXPECT_EQ(names(library.projectRules().value(project.id)), QStringList{"testing.mdc"});
}

// Each rule exists only in the project that is also the copy target. A replace has no other copy
// to take from, so it must fail rather than remove the only copy.
TEST_F(SkillLibraryMutationTest, ReplaceWithoutASourceKeepsTheOnlyCopy) {
    write(project, ".cursor/rules/only.mdc", "only copy");
    write(project, ".claude/skills/solo/SKILL.md", skillText("solo"));
    library.scanProjectRules(project);
    const auto before = snapshotAll();
    const auto rulesBefore = library.projectRules();

    struct Case {
        QString name;
        SkillType type;
        QString message;
    };
    const Case cases[] = {
        {"only.mdc", SkillType::cursorRule, "Could not find source for rule 'only'"},
        {"solo", SkillType::claudeSkill, "Could not find source for skill 'solo'"},
    };
    for (const Case& c : cases) {
        const auto error =
            library.copyRuleToProject(*findRule(project, c.name, c.type), project, true);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain, "SkillLibrary");
        // Code 2 for a missing source. The message says "rule" or "skill" depending on the kind,
        // with the base name.
        EXPECT_EQ(error->code, 2);
        EXPECT_EQ(error->message, c.message);
    }
    EXPECT_EQ(snapshotAll(), before);
    EXPECT_EQ(library.projectRules(), rulesBefore);
}

TEST_F(SkillLibraryMutationTest, AFailedCopyLeavesTheOldCopyInPlace) {
    const Project source = makeProject("source");
    library.setAllProjects({source, project});
    write(source, ".cursor/rules/testing.mdc", "new");
    write(source, ".claude/skills/review/SKILL.md", skillText("review"));
    write(project, ".cursor/rules/testing.mdc", "old");
    write(project, ".claude/skills/review/SKILL.md", "old skill");
    library.scanProjectRules(source);
    library.scanProjectRules(project);
    // The source vanishes after the scan, so the copy fails.
    QFile::remove(source.path() + "/.cursor/rules/testing.mdc");
    QDir(source.path() + "/.claude/skills/review").removeRecursively();

    const auto before = snapshotAll();
    const auto rulesBefore = library.projectRules();
    // With replace requested, the failed copies return a file-domain error, and the project's
    // "old" files and the records are unchanged.
    for (const auto& [name, type] : {std::pair{QString("testing.mdc"), SkillType::cursorRule},
                                     std::pair{QString("review"), SkillType::claudeSkill}}) {
        const auto error = library.copyRuleToProject(*findRule(source, name, type), project, true);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain, SkillLibraryError::fileDomain);
    }
    EXPECT_EQ(snapshotAll(), before);
    EXPECT_EQ(library.projectRules(), rulesBefore);
}

// A library row's copy, and only that copy, is what Add to Project puts in
// place of the project's own, and the question says whose copy it is.
TEST_F(SkillLibraryMutationTest, AddToProjectCopiesTheCopyItsRowShows) {
    const Project other = makeProject("other");
    const Project third = makeProject("third");
    // Sidebar order is other, project, third. The target sits between two holders, so the test
    // shows that order, not position next to the target, picks the copy.
    library.setAllProjects({other, project, third});
    // The target's own skill differs from every other copy, so the file read after a replace shows
    // which copy arrived.
    const QByteArray mine = skillText("release-notes", "25 lines") + "more\n";
    write(project, ".claude/skills/release-notes/SKILL.md", mine);
    write(other, ".claude/skills/release-notes/SKILL.md", skillText("release-notes", "other's"));
    write(third, ".claude/skills/release-notes/SKILL.md", skillText("release-notes", "third's"));
    write(project, ".cursor/rules/style.mdc", "mine");
    write(third, ".cursor/rules/style.mdc", "third's");
    for (const Project& p : {other, project, third})
        library.scanProjectRules(p);

    // Finds the row for the given key with project as target, builds the replace question from
    // that row's source, and copies with replace. It returns the row's description and the
    // question, so each call checks what the row showed, what was asked, and, through the file
    // read that follows, what was copied.
    const auto addReplacing = [&](const QString& name, SkillType type) {
        const QList<Rule> rows = library.libraryRules("", SkillLibrary::allKinds(), project);
        const auto row = std::find_if(rows.cbegin(), rows.cend(), [&](const Rule& rule) {
            return rule.name == name && rule.type == type;
        });
        const auto source =
            row != rows.cend() ? library.librarySource(*row, project) : std::nullopt;
        if (!source) {
            ADD_FAILURE() << "no row or no source for " << name.toStdString();
            // An empty pair can't equal any expectation, so the caller's EXPECT_EQ fails too after
            // the recorded failure.
            return std::pair{QString(), QString()};
        }
        const QString question = rulemessages::replaceExisting(*row, *source);
        EXPECT_FALSE(library.copyRuleToProject(*row, project, true));
        return std::pair{row->description.value_or(QString()), question};
    };

    // Sidebar order, the target left out: other's skill, third's rule.
    EXPECT_EQ(addReplacing("release-notes", SkillType::claudeSkill),
              (std::pair{QString("other's"),
                         QString("A rule named \"release-notes\" already exists in this project. "
                                 "Replace it with the copy from other?")}));
    EXPECT_EQ(testsupport::readFile(at(".claude/skills/release-notes/SKILL.md")),
              skillText("release-notes", "other's"));
    // other has no style.mdc, so third's copy is used. It has no front matter, so the description
    // comes back empty.
    EXPECT_EQ(
        addReplacing("style.mdc", SkillType::cursorRule),
        (std::pair{QString(), QString("A rule named \"style\" already exists in this project. "
                                      "Replace it with the copy from third?")}));
    EXPECT_EQ(testsupport::readFile(at(".cursor/rules/style.mdc")), "third's");

    // The personal library comes before every project.
    write(personalFolder() + "/release-notes/SKILL.md", skillText("release-notes", "home's"));
    library.loadPersonalSkills();
    EXPECT_EQ(addReplacing("release-notes", SkillType::claudeSkill),
              (std::pair{QString("home's"),
                         QString("A rule named \"release-notes\" already exists in this project. "
                                 "Replace it with the copy from your personal library?")}));
    EXPECT_EQ(testsupport::readFile(at(".claude/skills/release-notes/SKILL.md")),
              skillText("release-notes", "home's"));
    // Replacing the target's copy leaves other's copy untouched.
    EXPECT_EQ(testsupport::readFile(other.path() + "/.claude/skills/release-notes/SKILL.md"),
              skillText("release-notes", "other's"));
}

// Only a skill that the personal library holds can be deleted from it.
TEST_F(SkillLibraryMutationTest, PersonalCopyOnlyForSkillsThePersonalLibraryHolds) {
    // The personal folder is called pdf-folder but its skill is named pdf, so a match has to go by
    // skill name.
    write(project, ".claude/skills/csv-clean/SKILL.md", skillText("csv-clean"));
    write(project, ".claude/skills/pdf/SKILL.md", skillText("pdf"));
    write(project, ".cursor/rules/pdf.mdc");
    write(personalFolder() + "/pdf-folder/SKILL.md", skillText("pdf"));
    library.loadPersonalSkills();
    rescan();

    // No personal skill is named csv-clean, and a Cursor rule never has a personal copy, even when
    // its base name is pdf.
    EXPECT_FALSE(library.personalCopy(*findRule(project, "csv-clean", SkillType::claudeSkill)));
    EXPECT_FALSE(library.personalCopy(*findRule(project, "pdf.mdc", SkillType::cursorRule)));
    const auto pdf = library.personalCopy(*findRule(project, "pdf", SkillType::claudeSkill));
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->folderPath, "/.claude/skills/pdf-folder");
    const QList<Rule> rows = library.libraryRules("");
    // A library row for pdf, which is the personal copy itself, resolves to the same personal
    // skill as the project's rule.
    EXPECT_EQ(library.personalCopy(*findRule(rows, "pdf", SkillType::claudeSkill)), pdf);

    const auto before = snapshotAll();
    // Deleting from the library a skill it does not hold succeeds and writes nothing.
    ASSERT_FALSE(
        library.deleteRuleFromLibrary(*findRule(project, "csv-clean", SkillType::claudeSkill)));
    EXPECT_EQ(snapshotAll(), before);
}

// --- names that could leave their folder ---------------------------------------

TEST_F(SkillLibraryMutationTest, HostilePathsInRulesAreRefusedAndTouchNothing) {
    const Project source = makeProject("source");
    library.setAllProjects({source, project});
    write(project, ".cursor/rules/keep.mdc");
    write(project, ".claude/skills/keep/SKILL.md", skillText("keep"));
    // Files outside the project that the final snapshot covers, so any write or removal there
    // fails the comparison.
    write(workPath() + "/x", "outside");
    write(workPath() + "/abs");
    const auto before = snapshotAll();

    for (const QString& name : hostileNames) {
        SCOPED_TRACE(name.toStdString());
        // Each hostile name in three shapes: an enabled and a disabled Cursor rule and a Claude
        // skill, with paths built by plain concatenation.
        const QList<Rule> rules{
            makeRule(name, SkillType::cursorRule, ".cursor/rules/" + name),
            makeRule(name, SkillType::cursorRule, ".cursor/rules/" + name, false),
            makeRule(name, SkillType::claudeSkill, ".claude/skills/" + name + "/SKILL.md")};
        for (const Rule& rule : rules) {
            // Put the hostile rule where a source lookup finds it.
            library.setProjectRules({{source.id, {rule}}});
            // All three calls run when the list is built, so each operation's result is checked
            // even if an earlier one misbehaved.
            for (const auto& error :
                 {library.toggleRule(rule, project), library.deleteRule(rule, project),
                  library.copyRuleToProject(rule, project, true)}) {
                ASSERT_TRUE(error);
                EXPECT_EQ(error->domain, "SkillLibrary");
                EXPECT_EQ(error->code, SkillLibraryError::unsafeName);
            }
        }
        // The skill's name is harmless, but its folder path carries the hostile name, so the
        // refusal must come from the path.
        const Skill skill{QUuid::createUuid(), "fine", "/.claude/skills/" + name, "", QDateTime()};
        for (const auto& error :
             {library.installSkill(skill, project), library.deleteFromLibrary(skill)}) {
            ASSERT_TRUE(error);
            EXPECT_EQ(error->code, SkillLibraryError::unsafeName);
        }
    }
    // Paths that do not name an entry of the kind's folder at all.
    for (const Rule& rule :
         {makeRule("x", SkillType::cursorRule, "../../x"),
          makeRule("keep.mdc", SkillType::windsurfRule, ".cursor/rules/keep.mdc"),
          makeRule("keep", SkillType::claudeSkill, ".claude/skills/keep")}) {
        ASSERT_TRUE(library.deleteRule(rule, project));
        ASSERT_TRUE(library.toggleRule(rule, project));
    }
    EXPECT_EQ(snapshotAll(), before);
}

// A skill's name becomes its folder's name when it is installed or copied: a
// name the new-skill sheet would refuse is refused here too, with a message
// that names it, and nothing is written.
TEST_F(SkillLibraryMutationTest, SkillNamesThatCannotNameAFolderAreRefused) {
    const Project source = makeProject("source");
    const Project copies = makeProject("copies");
    library.setAllProjects({source, project, copies});
    struct Case {
        QByteArray frontmatterName; // as written in SKILL.md
        QString reason;
    };
    // Quoted front matter values use escapes to put control characters into the parsed name. The
    // other cases are empty, path-like or dot-prefixed names. Each case gives the reason its
    // message must contain.
    const QList<Case> cases{
        {R"("two\nlines")", "line break or a control character"},
        {R"("carriage\rreturn")", "line break or a control character"},
        {R"("esc\e[31mred")", "line break or a control character"},
        {R"("tab\there")", "line break or a control character"},
        {R"("next\Nline")", "line break or a control character"},
        {R"("")", "it is empty"},
        {".", "not a single folder name"},
        {"..", "not a single folder name"},
        {"../x", "not a single folder name"},
        {"/abs", "not a single folder name"},
        {"a/b", "not a single folder name"},
        {".hidden", "hidden folder"},
        {".quillmere-new-x", "hidden folder"},
    };
    // Folder names come from the index ("skill0", "pskill0", and so on), so only the front matter
    // name is unsafe, never the folder on disk.
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const QString folder = QStringLiteral("skill%1").arg(i);
        write(personalFolder() + u'/' + folder + "/SKILL.md", skillText(cases[i].frontmatterName));
        write(source, ".claude/skills/p" + folder + "/SKILL.md",
              skillText(cases[i].frontmatterName));
    }
    library.loadPersonalSkills();
    library.scanProjectRules(source);
    const auto before = snapshotAll();

    const auto expectRefused = [](const SkillLibraryResult& error, const QString& reason) {
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain, "SkillLibrary");
        EXPECT_EQ(error->code, SkillLibraryError::unsafeName);
        // The name gets into the message only in escaped form, so the message stays on one line.
        EXPECT_TRUE(error->message.contains("cannot be used as a folder name"))
            << error->message.toStdString();
        EXPECT_TRUE(error->message.contains(reason)) << error->message.toStdString();
        // Shown on one line.
        EXPECT_FALSE(textutil::hasLineBreakOrControl(error->message))
            << error->message.toStdString();
    };
    for (qsizetype i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].frontmatterName.toStdString());
        const QString folder = QStringLiteral("skill%1").arg(i);
        const QList<Skill>& skills = library.personalSkills();
        // Looked up by folder path, since the parsed name is the unsafe value under test.
        const auto skill = std::find_if(skills.begin(), skills.end(), [&](const Skill& candidate) {
            return candidate.folderPath == "/.claude/skills/" + folder;
        });
        ASSERT_NE(skill, skills.end());
        expectRefused(library.installSkill(*skill, project), cases[i].reason);

        const QList<Rule> rules = library.projectRules().value(source.id);
        const auto rule = std::find_if(rules.begin(), rules.end(), [&](const Rule& candidate) {
            return candidate.filePath == ".claude/skills/p" + folder + "/SKILL.md";
        });
        ASSERT_NE(rule, rules.end());
        // copies is a third, empty project, so the refusal can't come from an existing copy.
        expectRefused(library.copyRuleToProject(*rule, copies, false), cases[i].reason);
    }
    EXPECT_EQ(snapshotAll(), before);
}

// A name that reads as another (a direction override turns "invoice\u202Etxt.exe.mdc"
// into "invoicecdm.exe.txt"), or as nothing, is passed on by no copy of any
// kind, nor by switching a rule on or off: each is refused with the reason,
// the name spelt out, and nothing is written. Deleting the rule stays possible.
// A joiner (U+200D, U+200C) between two ASCII letters joins nothing and is
// refused too; a name whose joiners join is copied.
TEST_F(SkillLibraryMutationTest, NoCopyOrRenamePassesOnANameThatReadsAsAnother) {
    const Project source = makeProject("source");
    library.setAllProjects({source, project});
    struct Hostile {
        QString character;
        QString reason;
    };
    const QString invisible = "invisible character";
    const QString control = "line break or a control character";
    // Bidirectional controls, zero-width characters and the byte order mark are reported as
    // invisible; newline, tab and escape as control characters. The two joiners are listed here
    // because between ASCII letters they join nothing.
    const QList<Hostile> hostile{
        {QStringLiteral("\u202E"), invisible}, {QStringLiteral("\u2066"), invisible},
        {QStringLiteral("\u2067"), invisible}, {QStringLiteral("\u2068"), invisible},
        {QStringLiteral("\u2069"), invisible}, {QStringLiteral("\u200B"), invisible},
        {QStringLiteral("\u200E"), invisible}, {QStringLiteral("\u200F"), invisible},
        {QStringLiteral("\uFEFF"), invisible}, {QStringLiteral("\n"), control},
        {QStringLiteral("\t"), control},       {QStringLiteral("\x1B"), control},
        {QStringLiteral("\u200D"), invisible}, {QStringLiteral("\u200C"), invisible},
    };
    struct Kind {
        SkillType type;
        QString ending;
    };
    const QList<Kind> kinds{{SkillType::cursorRule, ".mdc"},
                            {SkillType::windsurfRule, ".md"},
                            {SkillType::windsurfWorkflow, ".md"},
                            {SkillType::copilotInstruction, ".instructions.md"},
                            {SkillType::claudeSkill, ""}};
    // The hostile character sits inside the name, for example "invoice" + U+202E + "txt.exe", so
    // it can't be mistaken for a trailing extension.
    const auto nameWith = [](const QString& character) {
        return "invoice" + character + "txt.exe";
    };
    for (qsizetype i = 0; i < hostile.size(); ++i) {
        const QString name = nameWith(hostile[i].character);
        for (const Kind& kind : kinds) {
            if (kind.type == SkillType::claudeSkill) {
                // Control characters need the quoted form's escapes.
                const QString written =
                    hostile[i].reason == control
                        ? QStringLiteral("\"invoice\\u%1txt.exe\"")
                              .arg(hostile[i].character.at(0).unicode(), 4, 16, QLatin1Char('0'))
                        : name;
                write(source, QStringLiteral(".claude/skills/s%1/SKILL.md").arg(i),
                      skillText(written.toUtf8()));
            } else {
                // A rule file is the name plus the kind's ending inside the kind's folder; the
                // Copilot kind's ".instructions.md" is appended after "txt.exe".
                write(source, skillTypeFolder(kind.type) + u'/' + name + kind.ending, "rule");
            }
        }
    }
    // Joiners that join (an emoji sequence, a Devanagari conjunct, a Persian
    // word) are part of how a name reads: such a name is copied as it is.
    const QStringList joined{
        QString::fromUtf16(u"\U0001F468\u200D\U0001F469\u200D\U0001F467"),
        QString::fromUtf16(u"\U0001F3F3\uFE0F\u200D\U0001F308"),
        QString::fromUtf16(u"\u0915\u094D\u200D\u0937"),
        QString::fromUtf16(u"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645"),
    };
    for (qsizetype i = 0; i < joined.size(); ++i) {
        for (const Kind& kind : kinds) {
            if (kind.type == SkillType::claudeSkill)
                write(source, QStringLiteral(".claude/skills/j%1/SKILL.md").arg(i),
                      skillText(joined[i].toUtf8()));
            else
                write(source, skillTypeFolder(kind.type) + u'/' + joined[i] + kind.ending, "rule");
        }
    }
    // One scan after all writes covers both the hostile and the joined names.
    library.scanProjectRules(source);
    const auto before = snapshotAll();

    for (const Hostile& h : hostile) {
        const QString name = nameWith(h.character);
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(testing::Message()
                         << skillTypeName(kind.type).toStdString() << " U+"
                         << QString::number(h.character.at(0).unicode(), 16).toStdString());
            const std::optional<Rule> rule = findRule(source, name + kind.ending, kind.type);
            ASSERT_TRUE(rule);
            // Adding and replacing are attempted for every kind. Toggle is added only for rule
            // files, since a skill's toggle renames SKILL.md and never the folder carrying the
            // name.
            QList<std::pair<const char*, SkillLibraryResult>> attempts{
                {"add to project", library.copyRuleToProject(*rule, project, false)},
                {"replace", library.copyRuleToProject(*rule, project, true)},
            };
            if (kind.type != SkillType::claudeSkill)
                attempts.append({"switch off", library.toggleRule(*rule, source)});
            for (const auto& [what, error] : attempts) {
                SCOPED_TRACE(what);
                ASSERT_TRUE(error);
                EXPECT_EQ(error->code, SkillLibraryError::unsafeName);
                EXPECT_TRUE(error->message.contains(h.reason)) << error->message.toStdString();
                // The name is in the message, spelt out on one line.
                EXPECT_TRUE(error->message.contains("invoice\\")) << error->message.toStdString();
                EXPECT_FALSE(textutil::hasInvisibleCharacter(error->message));
                EXPECT_FALSE(textutil::hasLineBreakOrControl(error->message));
            }
        }
    }
    EXPECT_EQ(snapshotAll(), before);
    // A refused copy doesn't even create the kind's folder in the target.
    EXPECT_FALSE(exists(project.path() + "/.cursor"));

    for (const QString& name : joined) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(testing::Message()
                         << skillTypeName(kind.type).toStdString() << " " << name.toStdString());
            const std::optional<Rule> rule = findRule(source, name + kind.ending, kind.type);
            ASSERT_TRUE(rule);
            // The same paths are rebuilt for the target: a skill lands as a folder named by its
            // front matter name holding SKILL.md, and a rule file keeps its name and ending.
            EXPECT_FALSE(library.copyRuleToProject(*rule, project, false));
            const QString entry =
                name +
                (kind.type == SkillType::claudeSkill ? QStringLiteral("/SKILL.md") : kind.ending);
            EXPECT_TRUE(exists(project.path() + u'/' + skillTypeFolder(kind.type) + u'/' + entry));
        }
    }

    // The way out stays open: the rule can be deleted.
    const QString name = nameWith("\n") + ".mdc";
    ASSERT_FALSE(library.deleteRule(*findRule(source, name, SkillType::cursorRule), source));
    EXPECT_FALSE(exists(source.path() + "/.cursor/rules/" + name));
}
