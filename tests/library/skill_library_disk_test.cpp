// The library against a disk that does not play along: entries that are not
// files, links that lead elsewhere, replaces that fail half-way and names
// that are not text.
#include "skill_library_fixture.h"

#include "model/file_tree_scanner.h"
#include "platform/file_names.h"
#include "platform/file_replace.h"
#include "platform/file_tree.h"
#include "platform/settings_paths.h"
#include "support/file_steps.h"

#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <cstdio>
#include <cstring>

#include <functional>
#include <utility>

using Rule = SkillLibrary::ProjectRule;
using Skill = SkillLibrary::LibrarySkill;

namespace {

class SkillLibraryDiskTest : public SkillLibraryTest {
protected:
    void SetUp() override {
        SkillLibraryTest::SetUp();
        project = makeProject("proj");
        source = makeProject("source");
        library.setAllProjects({source, project});
    }
    QString at(const QString& relative) const { return project.path() + u'/' + relative; }
    static QStringList ruleNames(const QList<Rule>& rules) {
        QStringList out;
        for (const Rule& rule : rules)
            out.append(rule.name);
        return out;
    }
    Project project;
    Project source;

    // A skill "review" in a skills folder: its SKILL.md and two folders of files.
    static void writeSkill(const QString& skillsFolder) {
        write(skillsFolder + "/review/SKILL.md", skillText("review"));
        write(skillsFolder + "/review/ref/guide.md", "guide");
        write(skillsFolder + "/review/locked/note.md", "note");
    }
    // The actions that remove a copy of "review" whole, each with the copy
    // (as skillPlaces orders them) that holds what keeps it from going: the
    // copy it removes, and for a delete everywhere the personal one, which it
    // removes last, so nothing may go before it refuses.
    struct WholeAction {
        const char* name;
        size_t place;
        QString refusal; // %1: the folder that stays, from the skill's own name; %2: why
        bool replaces;
        std::function<SkillLibraryResult(const Rule&)> run;
    };
    std::vector<WholeAction> wholeActions() {
        const QString removeRefusal = "Could not remove “%1”: %2";
        return {
            {"Delete from Library", 0, removeRefusal, false,
             [this](const Rule& rule) { return library.deleteRuleFromLibrary(rule); }},
            {"Remove from Project", 1, removeRefusal, false,
             [this](const Rule& rule) { return library.deleteRule(rule, project); }},
            {"Delete from All", 0, removeRefusal, false,
             [this](const Rule& rule) { return library.deleteRuleFromAllProjects(rule); }},
            {"Replace the project's copy", 1,
             "Could not replace “review”: the old “%1” cannot be removed: %2", true,
             [this](const Rule&) {
                 return library.copyRuleToProject(
                     *findRule(library.libraryRules(""), "review", SkillType::claudeSkill), project,
                     true);
             }},
        };
    }
    // What a folder holds under names no scan shows.
    static QStringList hiddenEntries(const QString& folder) {
        return QDir(folder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            .filter(QRegularExpression("^\\."));
    }
    // The two skills folders a skill is deleted from, each with the scan that
    // lists it and whether that list holds "review".
    struct SkillPlace {
        const char* name;
        QString folder;
        std::function<void()> scan;
        std::function<bool()> listed;
    };
    std::vector<SkillPlace> skillPlaces() {
        return {
            {"personal library", personalFolder(), [this] { library.loadPersonalSkills(); },
             [this] { return personalReview().has_value(); }},
            {"project", at(".claude/skills"), [this] { library.scanProjectRules(project); },
             [this] { return findRule(project, "review", SkillType::claudeSkill).has_value(); }},
        };
    }
    std::optional<Skill> personalReview() const {
        for (const Skill& skill : library.personalSkills()) {
            if (skill.name == "review")
                return skill;
        }
        return std::nullopt;
    }
    // Every way a skill's folder is deleted, with the places (as skillPlaces
    // orders them) it deletes from. It is given the personal skill and the
    // project's row, found before it runs.
    struct SkillDelete {
        const char* name;
        bool deletes[2];
        std::function<SkillLibraryResult(const Skill&, const Rule&)> run;
    };
    std::vector<SkillDelete> skillDeletes() {
        return {
            {"delete from the library",
             {true, false},
             [this](const Skill& skill, const Rule&) { return library.deleteFromLibrary(skill); }},
            {"delete a row's personal copy",
             {true, false},
             [this](const Skill&, const Rule& rule) {
                 return library.deleteRuleFromLibrary(rule);
             }},
            {"delete from the project",
             {false, true},
             [this](const Skill&, const Rule& rule) { return library.deleteRule(rule, project); }},
            {"delete everywhere",
             {true, true},
             [this](const Skill&, const Rule& rule) {
                 return library.deleteRuleFromAllProjects(rule);
             }},
        };
    }
    // Both places hold "review" afresh, scanned.
    void resetSkills() {
        for (const SkillPlace& place : skillPlaces()) {
            fileops::removePath(place.folder, nullptr);
            writeSkill(place.folder);
            place.scan();
        }
    }
};

} // namespace

TEST_F(SkillLibraryDiskTest, ScansSkipEntriesThatAreNotFiles) {
    // A cloned repository can hold any of these; every start scans them.
    ASSERT_TRUE(link("/dev/zero", at(".cursor/rules/zero.mdc")));
    ASSERT_TRUE(testsupport::makeFifo(at(".cursor/rules/pipe.mdc")));
    ASSERT_TRUE(link("/dev/zero", at(".claude/skills/zero/SKILL.md")));
    ASSERT_TRUE(testsupport::makeFifo(at(".claude/skills/pipe/SKILL.md.disabled")));
    ASSERT_TRUE(link("/dev/zero", personalFolder() + "/zero/SKILL.md"));
    ASSERT_TRUE(testsupport::makeFifo(personalFolder() + "/pipe/SKILL.md"));
    write(at(".cursor/rules/ok.mdc"));
    write(at(".claude/skills/ok/SKILL.md"), skillText("ok"));
    write(personalFolder() + "/ok/SKILL.md", skillText("ok"));

    // A scan that opened a pipe would wait for a writer forever: the case's
    // time limit would stop it and name it.
    library.scanProjectRules(project);
    library.loadPersonalSkills();
    library.loadProjectSkills(project);
    EXPECT_EQ(ruleNames(library.projectRules().value(project.id)), (QStringList{"ok", "ok.mdc"}));
    ASSERT_EQ(library.personalSkills().size(), 1);
    EXPECT_EQ(library.personalSkills().first().name, "ok");
    ASSERT_EQ(library.projectSkills().value(project.id).size(), 1);
}

// Opening a device can have effects of its own (a tape rewinds, a line hangs
// up): the scans learn what an entry is before they open it, and open only
// regular files. A FIFO stands in for the device: opening it is seen.
TEST_F(SkillLibraryDiskTest, ScansOpenNothingButRegularFiles) {
    const QString pipe = workPath() + "/pipe";
    ASSERT_TRUE(testsupport::makeFifo(pipe));
    ASSERT_TRUE(link(pipe, at(".claude/skills/linked/SKILL.md")));
    ASSERT_TRUE(link(pipe, at(".cursor/rules/linked.mdc")));
    ASSERT_TRUE(link(pipe, at(".windsurf/rules/linked.md.disabled")));
    ASSERT_TRUE(link(pipe, personalFolder() + "/linked/SKILL.md"));
    ASSERT_TRUE(link("/dev/null", at(".github/instructions/null.instructions.md")));
    write(at(".cursor/rules/ok.mdc"));

    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(pipe).constData(), IN_OPEN), 0);
    library.scanProjectRules(project);
    library.loadProjectSkills(project);
    library.loadPersonalSkills();
    char events[4096];
    const ssize_t got = ::read(watch, events, sizeof events);
    ::close(watch);
    EXPECT_EQ(got, -1) << "the scans opened the pipe";

    EXPECT_EQ(ruleNames(library.projectRules().value(project.id)), QStringList{"ok.mdc"});
    EXPECT_TRUE(library.projectSkills().value(project.id).isEmpty());
    EXPECT_TRUE(library.personalSkills().isEmpty());
}

// A replace killed at any of its steps, on a file system that swaps entries
// in one step and on one that cannot: after the next scan of the folder the
// skill is there, as the old copy or the new one, and no hidden entry is left.
// Also for names as long as a folder allows (255 bytes, in ASCII and in
// three-byte characters), too long to be set aside under a name with an id.
TEST_F(SkillLibraryDiskTest, AReplaceKilledAtAnyStepLeavesTheSkillAfterTheNextScan) {
    // Each killed replace is copied to a second project as it was left, so
    // one kill serves both scans: through the library and through the
    // sidebar's tree. (A kill is a process of its own, the costly part.)
    const Project twin = makeProject("twin");
    const std::function<void(const Project&)> scans[] = {
        [this](const Project& p) { library.scanProjectRules(p); },
        [](const Project& p) { FileTreeScanner::scanProjectRoot(p.path()); },
    };
    const Project* scanned[] = {&project, &twin};
    // The skill's name, and the folder of a second old copy of it that the
    // replace retires (listed first, so it is the copy the replace stands for).
    const struct {
        QString name;
        QString retired;
    } skills[] = {
        {"review", "rev"},
        {QString(255, u'r'), QString(254, u'r') + u'q'},
        {QString(85, QChar(0x20AC)), QString(84, QChar(0x20AC)) + QChar(0x20A4)},
    };
    for (const auto& skill : skills) {
        const QByteArray oldText = skillText(skill.name.toUtf8(), "old");
        const QByteArray newText = skillText(skill.name.toUtf8(), "new");
        const QString folder = ".claude/skills/" + skill.name;
        const QString retired = ".claude/skills/" + skill.retired;
        for (const bool canExchange : {true, false}) {
            for (int step = 0;; ++step) {
                SCOPED_TRACE(testing::Message()
                             << QFile::encodeName(skill.name).size() << "-byte name, exchange "
                             << canExchange << ", killed before step " << step);
                fileops::removePath(source.path() + "/.claude", nullptr);
                fileops::removePath(at(".claude"), nullptr);
                fileops::removePath(twin.path() + "/.claude", nullptr);
                write(source, ".claude/skills/review/SKILL.md", newText);
                write(source, ".claude/skills/review/ref/guide.md", "new guide");
                // Two old copies: one in the new copy's place, one under
                // another folder name that the replace retires.
                write(at(folder + "/SKILL.md"), oldText);
                write(at(folder + "/ref/guide.md"), "old guide");
                write(at(retired + "/SKILL.md"), oldText);
                write(at(retired + "/ref/guide.md"), "old guide");
                library.scanProjectRules(source);
                library.scanProjectRules(project);
                const Rule rule = *findRule(source, skill.name, SkillType::claudeSkill);

                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    int taken = 0;
                    fileops::setReplaceSeam({[&taken, step](QStringView) {
                                                 if (taken++ == step)
                                                     ::raise(SIGKILL);
                                             },
                                             canExchange});
                    const bool failed = library.copyRuleToProject(rule, project, true).has_value();
                    ::_exit(failed ? 2 : 0);
                }
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
                ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
                QString error;
                ASSERT_TRUE(fileops::copyPath(at(".claude"), twin.path() + "/.claude", &error))
                    << error.toStdString();

                for (int scan = 0; scan < 2; ++scan) {
                    SCOPED_TRACE(scan == 0 ? "library scan" : "tree scan");
                    const Project& p = *scanned[scan];
                    scans[scan](p);
                    library.scanProjectRules(p);
                    EXPECT_EQ(QDir(p.path() + "/.claude/skills")
                                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                             QDir::NoDotAndDotDot)
                                  .filter(QRegularExpression("^\\.")),
                              QStringList());
                    const std::optional<Rule> found =
                        findRule(p, skill.name, SkillType::claudeSkill);
                    ASSERT_TRUE(found);
                    const QString file = p.path() + u'/' + found->filePath;
                    const QByteArray text = testsupport::readFile(file);
                    EXPECT_TRUE(text == oldText || text == newText) << text.toStdString();
                    // A folder comes back whole: its files belong to one copy.
                    EXPECT_EQ(testsupport::readFile(QFileInfo(file).path() + "/ref/guide.md"),
                              text == newText ? "new guide" : "old guide");
                    if (!killed) {
                        EXPECT_EQ(text, newText);
                        EXPECT_EQ(found->filePath, folder + "/SKILL.md");
                        EXPECT_FALSE(exists(p.path() + u'/' + retired));
                        EXPECT_GT(step, 3);
                    }
                }
                if (!killed)
                    break;
            }
        }
    }
}

// Files of the user's whose names begin like a replace's leftovers, in the
// project folder and in the assistant folders, beside their namesakes or not:
// no scan deletes, renames or rewrites them. A leftover that carries the
// replace's id is still finished, and only that one is logged.
// Another running copy scans the project while this one copies a skill into
// it: what the copy builds under a hidden name is work under way, not what a
// crash left, and stays; the copy goes in whole. The scan tells the two apart
// only while it holds the work lock alone: a lock it cannot have at all (a
// folder in its place, a lock file or a settings folder this user may not
// use) tells it nothing, and it clears nothing away.
TEST_F(SkillLibraryDiskTest, AnotherCopysScanLeavesACopyThatIsUnderWayAlone) {
    write(source, ".claude/skills/review/SKILL.md", skillText("review", "new"));
    write(source, ".claude/skills/review/ref/guide.md", "guide");
    library.scanProjectRules(source);
    const Rule rule = *findRule(source, "review", SkillType::claudeSkill);
    const QString skills = at(".claude/skills");
    const QByteArray workLock = QFile::encodeName(settingspaths::workLock());
    const QByteArray settingsFolder = QFile::encodeName(QFileInfo(workLock).path());
    const auto copyWhileAnotherCopyScans = [&] {
        int paused[2];
        int go[2];
        ASSERT_EQ(::pipe(paused), 0);
        ASSERT_EQ(::pipe(go), 0);
        std::fflush(stdout);
        const pid_t copying = ::fork();
        ASSERT_GE(copying, 0);
        if (copying == 0) {
            // Held up once the copy is built, before it goes into its place.
            bool once = false;
            fileops::setReplaceSeam({[&](QStringView) {
                if (std::exchange(once, true))
                    return;
                (void)!::write(paused[1], "p", 1);
                char byte = 0;
                (void)!::read(go[0], &byte, 1);
            }});
            const SkillLibraryResult result = library.copyRuleToProject(rule, project, false);
            if (result)
                std::printf("%s\n", qPrintable(result->message));
            std::fflush(stdout);
            ::_exit(result ? 1 : 0);
        }
        char byte = 0;
        ASSERT_EQ(::read(paused[0], &byte, 1), 1);
        const QStringList building = hiddenEntries(skills);
        ASSERT_EQ(building.size(), 1);

        library.scanProjectRules(project);
        FileTreeScanner::scanProjectRoot(project.path());
        EXPECT_EQ(hiddenEntries(skills), building);

        (void)!::write(go[1], "g", 1);
        int status = 0;
        ASSERT_EQ(::waitpid(copying, &status, 0), copying);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(testsupport::readFile(skills + "/review/ref/guide.md"), "guide");
        EXPECT_EQ(hiddenEntries(skills), QStringList());
        for (int fd : {paused[0], paused[1], go[0], go[1]})
            ::close(fd);
    };
    const struct {
        const char* name;
        bool unprivileged;
        std::function<void()> spoil;
        std::function<void()> mend;
    } locks[] = {
        {"the work lock as it is", false, [] {}, [] {}},
        {"a folder in the work lock's place", false,
         [&] {
             ::unlink(workLock.constData());
             ASSERT_EQ(::mkdir(workLock.constData(), 0700), 0);
         },
         [&] { ::rmdir(workLock.constData()); }},
        {"a work lock this user may not open", true,
         [&] {
             testsupport::writeFile(QFile::decodeName(workLock), {});
             ASSERT_EQ(::chmod(workLock.constData(), 0), 0);
         },
         [&] { ::unlink(workLock.constData()); }},
        {"a settings folder this user may not write", true,
         [&] {
             ::unlink(workLock.constData());
             ASSERT_EQ(::chmod(settingsFolder.constData(), 0555), 0);
         },
         [&] { ::chmod(settingsFolder.constData(), 0755); }},
    };
    for (const auto& lock : locks) {
        SCOPED_TRACE(lock.name);
        fileops::removePath(at(".claude/skills/review"), nullptr);
        const auto run = [&] {
            lock.spoil();
            copyWhileAnotherCopyScans();
            lock.mend();
        };
        if (lock.unprivileged)
            testsupport::asUnprivilegedUser({homePath(), workPath()}, run);
        else
            run();
    }
}

TEST_F(SkillLibraryDiskTest, ScansLeaveTheUsersFilesNamedLikeLeftoversAlone) {
    const QString id = "0123456789abcdef0123456789abcdef";
    const QStringList users{
        ".quillmere-old-CLAUDE.md",
        "CLAUDE.md",
        ".claude/agents/.quillmere-new-reviewer.md",
        ".claude/agents/reviewer.md",
        ".claude/commands/.quillmere-old-deploy.md",
        ".claude/skills/.quillmere-old-review/SKILL.md",
        ".claude/skills/review/SKILL.md",
        ".cursor/rules/.quillmere-old-testing.mdc",
        ".github/instructions/.quillmere-new-api.instructions.md",
        ".windsurf/rules/.quillmere-new-" + id.toUpper(),
    };
    for (const QString& file : users)
        write(at(file), file.toUtf8());
    // Two leftovers of an interrupted replace: an old skill set aside with its
    // place empty, and a rule copy half written.
    write(at(".claude/skills/.quillmere-old-" + id + "-pdf/SKILL.md"), skillText("pdf"));
    write(at(".cursor/rules/.quillmere-new-" + id), "half");

    const std::function<void()> scans[] = {
        [this] { FileTreeScanner::scanProjectRoot(project.path()); },
        [this] { library.scanProjectRules(project); },
        [this] { library.loadProjectSkills(project); },
    };
    for (const auto& scan : scans) {
        testsupport::OutputCapture output;
        scan();
        for (const QString& line : output.lines()) {
            EXPECT_TRUE(line.contains("“pdf”") || line.contains("“.quillmere-new-" + id + "”"))
                << line.toStdString();
        }
    }
    for (const QString& file : users) {
        EXPECT_EQ(testsupport::readFile(at(file)), file.toUtf8()) << file.toStdString();
    }
    EXPECT_EQ(testsupport::readFile(at(".claude/skills/pdf/SKILL.md")), skillText("pdf"));
    EXPECT_FALSE(exists(at(".claude/skills/.quillmere-old-" + id + "-pdf")));
    EXPECT_FALSE(exists(at(".cursor/rules/.quillmere-new-" + id)));
    EXPECT_TRUE(findRule(project, "pdf", SkillType::claudeSkill));
}

// The new copy cannot be made: nothing of the old one goes. (An old copy
// that cannot be removed whole refuses the replace too: see
// AReadOnlyFolderOfASkillRefusesEveryDeleteAndReplaceWhole.)
TEST_F(SkillLibraryDiskTest, AFailedReplaceKeepsTheOldCopyWhole) {
    write(source, ".claude/skills/review/SKILL.md", skillText("review", "new"));
    ASSERT_TRUE(testsupport::makeFifo(source.path() + "/.claude/skills/review/pipe"));
    write(at(".claude/skills/review/SKILL.md"), skillText("review", "old"));
    write(at(".claude/skills/review/locked/ref.md"), "old ref");
    library.scanProjectRules(source);
    library.scanProjectRules(project);
    const auto before = snapshot(at(".claude"));

    EXPECT_TRUE(library.copyRuleToProject(*findRule(source, "review", SkillType::claudeSkill),
                                          project, true));
    EXPECT_EQ(snapshot(at(".claude")), before);
}

// A delete the disk refuses never takes part of a skill: with its skills
// folder read-only nothing of the skill goes and the refusal says why.
TEST_F(SkillLibraryDiskTest, ASkillDeleteTheDiskRefusesTakesAllOfTheSkillOrNothing) {
    const auto setWritable = [](const QString& folder, bool writable) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner |
                                          (writable ? QFile::WriteOwner : QFile::Permissions()));
    };
    // A read-only folder binds only a user whom permissions bind.
    testsupport::asUnprivilegedUser({homePath(), workPath()}, [&] {
        for (const SkillDelete& remove : skillDeletes()) {
            SCOPED_TRACE(remove.name);
            resetSkills();
            const std::optional<Skill> skill = personalReview();
            const std::optional<Rule> rule = findRule(project, "review", SkillType::claudeSkill);
            ASSERT_TRUE(skill && rule);
            const std::vector<SkillPlace> places = skillPlaces();
            for (size_t i = 0; i < places.size(); ++i) {
                if (remove.deletes[i])
                    setWritable(places[i].folder, false);
            }
            const auto before = snapshotAll();
            testsupport::OutputCapture output;

            const SkillLibraryResult error = remove.run(*skill, *rule);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->domain, SkillLibraryError::fileDomain);
            EXPECT_EQ(error->message, "Could not remove “review”: Permission denied");
            EXPECT_EQ(snapshotAll(), before)
                << "left: " << QStringList(snapshotAll().keys()).join(", ").toStdString();
            EXPECT_EQ(output.lines().join('\n').toStdString(), "");
            for (const SkillPlace& place : places) {
                SCOPED_TRACE(place.name);
                EXPECT_TRUE(place.listed());
                setWritable(place.folder, true);
            }
        }
    });
}

// A skill's delete killed at any of its steps: after the next scan of each
// skills folder the skill there is whole (every file with its content) and
// listed, or gone and not listed, and no hidden entry is left.
TEST_F(SkillLibraryDiskTest, ASkillDeleteKilledAtAnyStepLeavesItWholeOrGoneAfterTheNextScan) {
    for (const SkillDelete& remove : skillDeletes()) {
        const std::vector<SkillPlace> places = skillPlaces();
        QStringList folders;
        for (size_t i = 0; i < places.size(); ++i) {
            if (remove.deletes[i])
                folders.append(places[i].folder);
        }
        for (int step = 0;; ++step) {
            SCOPED_TRACE(testing::Message() << remove.name << ", killed before step " << step);
            resetSkills();
            std::vector<QMap<QString, QByteArray>> whole;
            for (const SkillPlace& place : places)
                whole.push_back(snapshot(place.folder));
            const std::optional<Skill> skill = personalReview();
            const std::optional<Rule> rule = findRule(project, "review", SkillType::claudeSkill);
            ASSERT_TRUE(skill && rule);

            const testsupport::TracedRun run = testsupport::killedBeforeFileStep(
                folders, step, [&] { EXPECT_FALSE(remove.run(*skill, *rule)); });
            const std::string killedAt =
                run.killedBefore ? run.killedBefore->shown().toStdString() : "its end";
            testsupport::OutputCapture recoveryLog;
            for (size_t i = 0; i < places.size(); ++i) {
                SCOPED_TRACE(places[i].name);
                places[i].scan();
                EXPECT_EQ(hiddenEntries(places[i].folder).join(", ").toStdString(), "") << killedAt;
                const QMap<QString, QByteArray> left = snapshot(places[i].folder);
                const bool isWhole = left == whole[i];
                EXPECT_TRUE(isWhole || left.isEmpty())
                    << "killed before " << killedAt << ", left "
                    << QStringList(left.keys()).join(", ").toStdString();
                EXPECT_EQ(places[i].listed(), isWhole) << killedAt;
                if (!run.killedBefore) {
                    EXPECT_EQ(isWhole, !remove.deletes[i]);
                }
            }
            if (!run.killedBefore) {
                EXPECT_EQ(run.exitCode, 0);
                break;
            }
        }
    }
}

// A folder of a skill that this user may not change (the skill's own folder,
// or one two levels inside it) keeps the skill from being removed whole:
// every delete and the replace over it refuse before anything moves, name the
// folder, and leave the skill listed and whole, with nothing hidden for a
// later scan to report. A read-only file in a folder the user may change
// stops none of them (a folder goes by its own permissions), nor does a link
// to a read-only folder elsewhere, which goes as a link.
TEST_F(SkillLibraryDiskTest, AReadOnlyFolderOfASkillRefusesEveryDeleteAndReplaceWhole) {
    const std::vector<WholeAction> actions = wholeActions();
    const struct {
        const char* name;
        QString path; // in the skill's copy
        bool isFolder;
    } readOnly[] = {
        {"the skill's folder", "review", true},
        {"a folder two levels inside it", "review/ref/deep", true},
        {"a file in a folder the user may change", "review/ref/deep/tip.md", false},
        {"the folder a link in it leads to", "review/ref/deep/outside", false},
    };
    const QString outside = workPath() + "/outside";
    const auto makeWritable = [&] {
        QFile::setPermissions(outside, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const SkillPlace& place : skillPlaces()) {
            QDirIterator it(place.folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                QFile::setPermissions(it.next(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    };
    // A read-only folder binds only a user whom permissions bind.
    testsupport::asUnprivilegedUser({homePath(), workPath()}, [&] {
        for (const auto& action : actions) {
            for (const auto& entry : readOnly) {
                SCOPED_TRACE(testing::Message() << action.name << ", read-only: " << entry.name);
                resetSkills();
                const std::vector<SkillPlace> places = skillPlaces();
                const QString copy = places[action.place].folder;
                write(copy + "/review/ref/deep/tip.md", "tip");
                write(outside + "/kept.md", "kept");
                ASSERT_TRUE(link(outside, copy + "/review/ref/deep/outside"));
                const std::optional<Rule> rule =
                    findRule(project, "review", SkillType::claudeSkill);
                ASSERT_TRUE(rule);
                ASSERT_TRUE(QFile::setPermissions(copy + u'/' + entry.path,
                                                  QFile::ReadOwner | QFile::ExeOwner));
                const auto before = snapshotAll();
                testsupport::OutputCapture output;

                const SkillLibraryResult error = action.run(*rule);
                if (entry.isFolder) {
                    EXPECT_EQ(error.value_or(SkillLibraryError{}).message.toStdString(),
                              action.refusal.arg(entry.path, "Permission denied").toStdString());
                    EXPECT_EQ(snapshotAll(), before)
                        << "left: " << QStringList(snapshotAll().keys()).join(", ").toStdString();
                } else {
                    EXPECT_FALSE(error) << error->message.toStdString();
                    EXPECT_FALSE(exists(copy + u'/' + entry.path));
                    EXPECT_EQ(testsupport::readFile(outside + "/kept.md"), "kept");
                }
                for (const SkillPlace& place : places) {
                    SCOPED_TRACE(place.name);
                    EXPECT_EQ(hiddenEntries(place.folder).join(", ").toStdString(), "");
                    place.scan();
                    if (entry.isFolder) {
                        EXPECT_TRUE(place.listed());
                    }
                }
                EXPECT_EQ(places[action.place].listed(), entry.isFolder || action.replaces);
                // Neither the action nor the scan after it had anything to report.
                EXPECT_EQ(output.lines().join('\n').toStdString(), "");
                makeWritable();
            }
        }
    });
}

// A folder of a skill that another file system is mounted on (a folder the
// user keeps elsewhere bound there, a tmpfs, a network share) holds what is
// not the skill's: every delete and the replace over it refuse before
// anything moves, name the folder, and what is mounted keeps every file.
// Each case mounts in a mount namespace of a child of its own.
TEST_F(SkillLibraryDiskTest, AFolderMountedInsideASkillRefusesEveryDeleteAndReplaceWhole) {
    const QString elsewhere = workPath() + "/elsewhere";
    const struct {
        const char* name;
        QString path; // in the skill's copy
        bool bind;    // else a tmpfs
    } mounts[] = {
        {"a folder bound inside the skill", "review/ref/data", true},
        {"a tmpfs inside the skill", "review/ref/data", false},
        {"the skill's own folder bound", "review", true},
    };
    for (const WholeAction& action : wholeActions()) {
        for (const auto& mount : mounts) {
            SCOPED_TRACE(testing::Message() << action.name << ", " << mount.name);
            const testsupport::ChildRun run = testsupport::runInChild([&] {
                if (!testsupport::ownMountNamespace()) {
                    std::printf("Mounting is refused here: %s\n", std::strerror(errno));
                    std::fflush(stdout);
                    ::_exit(77);
                }
                resetSkills();
                const std::vector<SkillPlace> places = skillPlaces();
                const QString at = places[action.place].folder + u'/' + mount.path;
                // Bound over the skill's own folder, it is a skill too.
                write(elsewhere + "/SKILL.md", skillText("review"));
                write(elsewhere + "/kept.md", "kept");
                QDir().mkpath(at);
                if (mount.bind) {
                    ASSERT_EQ(::mount(QFile::encodeName(elsewhere).constData(),
                                      QFile::encodeName(at).constData(), nullptr, MS_BIND, nullptr),
                              0)
                        << std::strerror(errno);
                } else {
                    ASSERT_EQ(::mount("quillmere-test", QFile::encodeName(at).constData(), "tmpfs",
                                      0, "size=1m"),
                              0)
                        << std::strerror(errno);
                    write(at + "/kept.md", "kept");
                }
                const std::optional<Rule> rule =
                    findRule(project, "review", SkillType::claudeSkill);
                ASSERT_TRUE(rule);
                const auto before = snapshotAll();
                testsupport::OutputCapture output;

                const SkillLibraryResult error = action.run(*rule);
                EXPECT_EQ(error.value_or(SkillLibraryError{}).message.toStdString(),
                          action.refusal.arg(mount.path, "another file system is mounted there")
                              .toStdString());
                EXPECT_EQ(snapshotAll(), before)
                    << "left: " << QStringList(snapshotAll().keys()).join(", ").toStdString();
                EXPECT_EQ(testsupport::readFile(at + "/kept.md"), "kept");
                for (const SkillPlace& place : places) {
                    SCOPED_TRACE(place.name);
                    EXPECT_EQ(hiddenEntries(place.folder).join(", ").toStdString(), "");
                    place.scan();
                    EXPECT_TRUE(place.listed());
                }
                EXPECT_EQ(output.lines().join('\n').toStdString(), "");
            });
            if (run.status == 77)
                GTEST_SKIP() << "mounting is refused here";
            EXPECT_TRUE(run.ended);
            EXPECT_EQ(run.status, 0);
            fileops::removePath(elsewhere, nullptr);
        }
    }
}

// What a delete or a replace cannot remove once the skill is out of its name
// (here a removal that fails for any user, as an immutable file's does) is in
// the action's result, for the pane to show, and not only in the log. The
// skill has left its name: the list no longer shows a deleted copy and shows
// a replaced one's new copy; the rest waits under the hidden name the result
// gives, for the next scan, which removes it.
TEST_F(SkillLibraryDiskTest, WhatARemovalLeavesAfterTheMoveIsInItsResult) {
    // %1: the skills folder it was in, %2: the hidden name.
    const QString deleted = "Could not remove all of the deleted “review”: what is left is in "
                            "%1, hidden as “%2” (Operation not permitted).";
    const QString replaced = "Could not remove the old copy of “review”: what is left is in %1, "
                             "hidden as “%2” (Operation not permitted).";
    const struct {
        const char* name;
        QString left;               // what it says is left, a line per copy
        std::vector<size_t> leftIn; // the places (as skillPlaces orders them) each line names
        bool listed[2];             // whether each place lists it after
        std::function<SkillLibraryResult(const Rule&)> run;
    } actions[] = {
        {"Delete from Library",
         deleted,
         {0},
         {false, true},
         [this](const Rule& rule) { return library.deleteRuleFromLibrary(rule); }},
        {"Remove from Project",
         deleted,
         {1},
         {true, false},
         [this](const Rule& rule) { return library.deleteRule(rule, project); }},
        {"Delete from All",
         deleted,
         {1, 0},
         {false, false},
         [this](const Rule& rule) { return library.deleteRuleFromAllProjects(rule); }},
        {"Replace the project's copy",
         replaced,
         {1},
         {true, true},
         [this](const Rule&) {
             return library.copyRuleToProject(
                 *findRule(library.libraryRules(""), "review", SkillType::claudeSkill), project,
                 true);
         }},
    };
    const QRegularExpression hiddenName("\\.quillmere-new-[0-9a-f]{32}");
    for (const auto& action : actions) {
        SCOPED_TRACE(action.name);
        resetSkills();
        const std::vector<SkillPlace> places = skillPlaces();
        const std::optional<Rule> rule = findRule(project, "review", SkillType::claudeSkill);
        ASSERT_TRUE(rule);
        testsupport::OutputCapture output;

        fileops::setReplaceSeam({{}, true, EPERM});
        const SkillLibraryResult error = action.run(*rule);
        fileops::setReplaceSeam({});
        const SkillLibraryError said = error.value_or(SkillLibraryError{});
        EXPECT_EQ(said.domain, SkillLibraryError::fileDomain);
        QStringList lines = said.message.split(u'\n');
        for (const QString& line : lines)
            EXPECT_FALSE(output.lines().contains(line)) << "also logged: " << line.toStdString();
        QStringList expected;
        for (const size_t place : action.leftIn)
            expected.append(action.left.arg(places[place].folder, "<hidden>"));
        EXPECT_EQ(lines.replaceInStrings(hiddenName, "<hidden>"), expected);
        for (size_t i = 0; i < places.size(); ++i) {
            SCOPED_TRACE(places[i].name);
            for (const QString& hidden : hiddenEntries(places[i].folder))
                EXPECT_TRUE(said.message.contains(hidden)) << hidden.toStdString();
            EXPECT_EQ(places[i].listed(), action.listed[i]);
            places[i].scan();
            EXPECT_EQ(hiddenEntries(places[i].folder).join(", ").toStdString(), "");
            EXPECT_EQ(places[i].listed(), action.listed[i]);
        }
    }
}

TEST_F(SkillLibraryDiskTest, ReplacingARuleRetiresItsCopyUnderTheOtherName) {
    write(source, ".cursor/rules/testing.mdc", "new");
    write(at(".cursor/rules/testing.mdc.disabled"), "old");
    library.scanProjectRules(source);
    library.scanProjectRules(project);
    ASSERT_FALSE(library.copyRuleToProject(*findRule(source, "testing.mdc", SkillType::cursorRule),
                                           project, true));
    EXPECT_EQ(
        QDir(at(".cursor/rules")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"testing.mdc"});
    EXPECT_EQ(testsupport::readFile(at(".cursor/rules/testing.mdc")), "new");
}

TEST_F(SkillLibraryDiskTest, ALinkedSkillIsNeverSwitchedThroughItsLink) {
    const QString elsewhere = workPath() + "/elsewhere/shared";
    write(elsewhere + "/SKILL.md", skillText("shared"));
    ASSERT_TRUE(link(elsewhere, at(".claude/skills/shared")));
    library.scanProjectRules(project);
    library.loadProjectSkills(project);
    const auto rulesBefore = library.projectRules();
    const auto skillsBefore = library.projectSkills();
    const auto before = snapshotAll();

    const auto error =
        library.toggleRule(*findRule(project, "shared", SkillType::claudeSkill), project);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, SkillLibraryError::linkedSkill);
    EXPECT_TRUE(error->message.contains("'shared'")) << error->message.toStdString();
    EXPECT_EQ(snapshotAll(), before);
    EXPECT_EQ(library.projectRules(), rulesBefore);
    EXPECT_EQ(library.projectSkills(), skillsBefore);

    // Deleting it removes the link only.
    ASSERT_FALSE(library.deleteRule(*findRule(project, "shared", SkillType::claudeSkill), project));
    EXPECT_FALSE(exists(at(".claude/skills/shared")));
    EXPECT_EQ(testsupport::readFile(elsewhere + "/SKILL.md"), skillText("shared"));
}

TEST_F(SkillLibraryDiskTest, CopiesOfALinkedSkillHoldItsContent) {
    // A personal skill kept in a dotfiles folder, and a project skill linked
    // relatively, each with a link inside that leaves the skill.
    write(workPath() + "/dotfiles/notes/SKILL.md", skillText("notes"));
    write(workPath() + "/shared.md", "shared text");
    ASSERT_TRUE(link(workPath() + "/shared.md", workPath() + "/dotfiles/notes/shared.md"));
    ASSERT_TRUE(link("SKILL.md", workPath() + "/dotfiles/notes/same.md"));
    ASSERT_TRUE(link(workPath() + "/dotfiles/notes", personalFolder() + "/notes"));
    write(source, "skills-src/review/SKILL.md", skillText("review"));
    ASSERT_TRUE(link("../../skills-src/review", source.path() + "/.claude/skills/review"));
    library.loadPersonalSkills();
    library.scanProjectRules(source);
    const QList<Rule> entries = library.libraryRules("");

    for (const char* name : {"notes", "review"}) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(library.copyRuleToProject(*findRule(entries, name, SkillType::claudeSkill),
                                               project, false));
        const QString copy = at(QString(".claude/skills/") + name);
        EXPECT_FALSE(QFileInfo(copy).isSymLink());
        EXPECT_EQ(testsupport::readFile(copy + "/SKILL.md"), skillText(name));
    }
    EXPECT_FALSE(QFileInfo(at(".claude/skills/notes/shared.md")).isSymLink());
    EXPECT_EQ(testsupport::readFile(at(".claude/skills/notes/shared.md")), "shared text");
    EXPECT_TRUE(QFileInfo(at(".claude/skills/notes/same.md")).isSymLink());
    // The copy is the project's own: changing it leaves the source alone.
    write(at(".claude/skills/notes/SKILL.md"), "changed");
    EXPECT_EQ(testsupport::readFile(workPath() + "/dotfiles/notes/SKILL.md"), skillText("notes"));
}

TEST_F(SkillLibraryDiskTest, ANameThatIsNotTextNeverActsOnItsSibling) {
    // "\xff" would read as U+FFFD, the real name of its sibling.
    const QByteArray bad = QFile::encodeName(at(".cursor/rules/")) + "\xff.mdc";
    QDir().mkpath(at(".cursor/rules"));
    FILE* raw = std::fopen(bad.constData(), "w");
    ASSERT_NE(raw, nullptr);
    std::fputs("bad", raw);
    std::fclose(raw);
    write(at(".cursor/rules/") + QChar(0xFFFD) + ".mdc", "sibling");
    testsupport::OutputCapture output;

    library.scanProjectRules(project);
    const QList<Rule> rules = library.projectRules().value(project.id);
    ASSERT_EQ(rules.size(), 1);
    EXPECT_EQ(output.lines().size(), 1);
    ASSERT_FALSE(library.deleteRule(rules.first(), project));
    EXPECT_FALSE(exists(at(".cursor/rules/") + QChar(0xFFFD) + ".mdc"));
    EXPECT_EQ(::access(bad.constData(), F_OK), 0);
    ::unlink(bad.constData()); // the temporary folder's own clean-up cannot name it
}

TEST_F(SkillLibraryDiskTest, ANameTooLongIsQuotedAsTheUserWroteIt) {
    const QByteArray longName(300, 'n');
    write(personalFolder() + "/long/SKILL.md", skillText(longName));
    write(at(".claude/skills/keep/SKILL.md"), skillText("keep"));
    library.loadPersonalSkills();
    const auto before = snapshot(at(".claude"));
    const auto error = library.installSkill(library.personalSkills().first(), project);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->message.contains(QString::fromLatin1(longName)))
        << error->message.toStdString();
    EXPECT_FALSE(error->message.contains(".quillmere")) << error->message.toStdString();
    EXPECT_EQ(snapshot(at(".claude")), before);
}
