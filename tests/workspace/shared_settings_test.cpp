// Two windows, or two running copies of the app (a second start that ran
// without its guard), store the project list and the library's state over
// each other. Each store applies only its own change to what the file holds
// then: nothing one of them stored since the other read the file is lost.
#include "workspace/editor_state.h"

#include "library/skill_library.h"
#include "platform/file_tree.h"
#include "platform/settings_store.h"
#include "support/file_steps.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Another copy of the app taking its steps in turn with this one: another
// window of this process, or another process, forked when this is made, that
// reads the settings file as a copy started at the same moment would.
// other(i) runs `steps[i]` there and returns once it is done.
class OtherCopy {
public:
    OtherCopy(std::vector<std::function<void()>> steps, bool inAnotherProcess)
        : m_steps(std::move(steps)) {
        if (!inAnotherProcess)
            return;
        int toChild[2];
        int toParent[2];
        if (::pipe(toChild) != 0 || ::pipe(toParent) != 0)
            return;
        std::fflush(stdout);
        m_child = ::fork();
        if (m_child == 0) {
            ::close(toChild[1]);
            ::close(toParent[0]);
            unsigned char step = 0;
            while (::read(toChild[0], &step, 1) == 1) {
                const int failuresBefore = testsupport::failureCount();
                m_steps.at(step)();
                std::fflush(stdout);
                const char failed = testsupport::failureCount() > failuresBefore ? 1 : 0;
                (void)!::write(toParent[1], &failed, 1);
            }
            ::_exit(0);
        }
        ::close(toChild[0]);
        ::close(toParent[1]);
        m_toChild = toChild[1];
        m_fromChild = toParent[0];
    }
    ~OtherCopy() {
        if (m_child <= 0)
            return;
        ::close(m_toChild);
        int status = 0;
        ::waitpid(m_child, &status, 0);
        ::close(m_fromChild);
    }
    bool isValid(bool inAnotherProcess) const { return !inAnotherProcess || m_child > 0; }
    void other(int step) {
        if (m_child < 0) {
            m_steps.at(size_t(step))();
            return;
        }
        const unsigned char byte = static_cast<unsigned char>(step);
        ASSERT_EQ(::write(m_toChild, &byte, 1), 1);
        char failed = 1;
        ASSERT_EQ(::read(m_fromChild, &failed, 1), 1) << "the other copy ended";
        EXPECT_EQ(failed, 0) << "the other copy's step " << step << " failed (see above)";
    }

private:
    std::vector<std::function<void()>> m_steps;
    pid_t m_child = -1;
    int m_toChild = -1;
    int m_fromChild = -1;
};

// Runs `body(copy)` in `copies` processes that start it at the same instant,
// as copies of the app started together would; true when every one of them
// ended without a failure.
bool atOnce(int copies, const std::function<void(int copy)>& body) {
    int go[2];
    if (::pipe(go) != 0)
        return false;
    std::fflush(stdout);
    std::vector<pid_t> children;
    for (int copy = 0; copy < copies; ++copy) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(go[1]);
            char byte = 0;
            // Every copy waits here until the last one is made.
            (void)!::read(go[0], &byte, 1);
            const int failuresBefore = testsupport::failureCount();
            body(copy);
            std::fflush(stdout);
            ::_exit(testsupport::failureCount() > failuresBefore ? 1 : 0);
        }
        if (child > 0)
            children.push_back(child);
    }
    ::close(go[0]);
    ::close(go[1]); // the end of the pipe starts them all
    bool allEnded = int(children.size()) == copies;
    for (const pid_t child : children) {
        int status = 0;
        allEnded = ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                   WEXITSTATUS(status) == 0 && allEnded;
    }
    return allEnded;
}

// A lock file as the app's earlier lock wrote it: a process id, the
// program, the host, the machine and the boot.
// A lock on this machine names the program that runs as `pid`, here the
// test's own; one of another machine names another machine and boot.
QByteArray lockNaming(qint64 pid, bool elsewhere) {
    const QByteArray program =
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    if (elsewhere)
        return QByteArray::number(pid) + '\n' + program +
               "\nelsewhere.example\n0123456789abcdef0123456789abcdef\n"
               "01234567-89ab-cdef-0123-456789abcdef\n";
    return QByteArray::number(pid) + '\n' + program + '\n' + QSysInfo::machineHostName().toUtf8() +
           '\n' + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
}

// A child process that, however the case ends, does not stay behind it.
struct Reaped {
    pid_t child;
    ~Reaped() {
        if (child > 0 && ::kill(child, SIGKILL) == 0)
            ::waitpid(child, nullptr, 0);
    }
};

// Another copy stopped (kill -STOP) inside its store of `key`, so holding the
// settings lock, until it goes on; `change` is what it stores then.
class StoppedHolder {
public:
    StoppedHolder(const QString& key,
                  std::function<QByteArray(const std::optional<QByteArray>&)> change) {
        std::fflush(stdout);
        m_child.child = ::fork();
        if (m_child.child == 0) {
            const std::optional<QString> error = SettingsStore::instance().update(
                key, [&change](const std::optional<QByteArray>& now) {
                    ::raise(SIGSTOP);
                    return std::optional(change(now));
                });
            ::_exit(error ? 1 : 0);
        }
        int status = 0;
        m_stopped = m_child.child > 0 &&
                    ::waitpid(m_child.child, &status, WUNTRACED) == m_child.child &&
                    WIFSTOPPED(status);
    }
    bool isStopped() const { return m_stopped; }
    // Lets it go on, and tells whether its store then succeeded.
    bool goOn() {
        ::kill(m_child.child, SIGCONT);
        int status = 0;
        const bool ended = ::waitpid(m_child.child, &status, 0) == m_child.child;
        m_child.child = -1;
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    Reaped m_child{-1};
    bool m_stopped = false;
};

class SharedSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::clearSettings();
        for (const char* name : {"a", "b", "c", "d"})
            QDir().mkpath(dir(name));
    }
    void TearDown() override { testsupport::clearSettings(); }

    QString dir(const QString& name) const { return m_dir.filePath(name); }
    QUrl url(const QString& name) const { return QUrl::fromLocalFile(dir(name)); }
    static QStringList names(const QList<Project>& projects) {
        QStringList found;
        for (const Project& project : projects)
            found.append(QFileInfo(project.path()).fileName());
        return found;
    }
    static QStringList sorted(QStringList list) {
        list.sort();
        return list;
    }
    // What the settings folder holds, and the folder of the file a link in
    // its place leads to, but for the locks, which stay once made.
    static QStringList settingsEntries(const QString& folder) {
        QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot);
        entries.removeIf([](const QString& entry) {
            return entry.endsWith(".store-lock") || entry.endsWith(".work-lock");
        });
        return sorted(entries);
    }
    static QString settingsFolder() {
        return QFileInfo(SettingsStore::instance().fileName()).path();
    }
    static void remove(EditorState& state, const QString& name) {
        for (const Project& project : state.projects()) {
            if (QFileInfo(project.path()).fileName() == name) {
                state.removeProject(project);
                return;
            }
        }
        ADD_FAILURE() << "no project " << name.toStdString();
    }

    testsupport::TempHome m_home;
    QTemporaryDir m_dir;
    testsupport::OutputCapture m_output;
};

} // namespace

TEST_F(SharedSettingsTest, TwoCopiesAddingAndRemovingProjectsInTurnKeepEachOthers) {
    for (const bool inAnotherProcess : {false, true}) {
        SCOPED_TRACE(inAnotherProcess ? "another process" : "another window");
        testsupport::clearSettings();
        EditorState first;
        // Both copies read the list before either stores it.
        std::unique_ptr<EditorState> second;
        const std::vector<std::function<void()>> steps = {
            [&] { second = std::make_unique<EditorState>(); },
            [&] { second->addProject(url("b")); },
            [&] { second->addProject(url("d")); },
            [&] { remove(*second, "b"); },
            [&] { EXPECT_EQ(names(second->projects()), QStringList{"d"}); },
        };
        std::optional<OtherCopy> other(std::in_place, steps, inAnotherProcess);
        ASSERT_TRUE(other->isValid(inAnotherProcess));
        const auto otherStep = [&other](int step) { other->other(step); };

        otherStep(0);
        first.addProject(url("a"));
        otherStep(1);
        first.addProject(url("c"));
        otherStep(2);
        otherStep(3);
        first.removeProject(first.projects().first()); // a
        otherStep(4);
        EXPECT_EQ(names(first.projects()), QStringList{"c"});
        other.reset();
        second.reset();

        EditorState restarted;
        EXPECT_EQ(names(restarted.projects()), (QStringList{"c", "d"}));
    }
}

TEST_F(SharedSettingsTest, TwoLibrariesInstallingInTurnKeepEachOthersSkills) {
    const auto skill = [](const QString& name) {
        return SkillLibrary::InstalledSkill{QUuid::createUuid(),
                                            QUuid::createUuid(),
                                            name,
                                            ".claude/skills/" + name,
                                            true,
                                            QDateTime::fromSecsSinceEpoch(1700000000)};
    };
    const QUuid app = QUuid::createUuid();
    const QUuid web = QUuid::createUuid();
    const QUuid old = QUuid::createUuid();
    for (const bool inAnotherProcess : {false, true}) {
        SCOPED_TRACE(inAnotherProcess ? "another process" : "another window");
        testsupport::clearSettings();
        {
            SkillLibrary earlier;
            earlier.setProjectSkills({{old, {skill("kept")}}, {web, {skill("lint")}}});
            earlier.savePersistedState();
        }
        SkillLibrary first;
        first.loadPersistedState();
        std::unique_ptr<SkillLibrary> second;
        const std::vector<std::function<void()>> steps = {
            [&] {
                second = std::make_unique<SkillLibrary>();
                second->loadPersistedState();
            },
            [&] {
                auto skills = second->projectSkills();
                skills[web].append(skill("review"));
                skills.remove(old);
                second->setProjectSkills(skills);
                second->savePersistedState();
            },
        };
        std::optional<OtherCopy> other(std::in_place, steps, inAnotherProcess);
        ASSERT_TRUE(other->isValid(inAnotherProcess));
        const auto otherStep = [&other](int step) { other->other(step); };

        otherStep(0);
        auto skills = first.projectSkills();
        skills[app] = {skill("pdf")};
        first.setProjectSkills(skills);
        first.savePersistedState();
        otherStep(1);
        skills[app].append(skill("docs"));
        first.setProjectSkills(skills);
        first.savePersistedState();
        // A save that nobody else wrote before still keeps what they did.
        first.savePersistedState();
        other.reset();
        second.reset();

        SkillLibrary restarted;
        restarted.loadPersistedState();
        const auto restored = restarted.projectSkills();
        EXPECT_EQ(restored.value(app).size(), 2);
        ASSERT_EQ(restored.value(web).size(), 2);
        EXPECT_EQ(restored.value(web).last().name, "review");
        EXPECT_FALSE(restored.contains(old));
    }
}

// Copies started together each add projects and remove others at once: a
// store waits its turn for the settings lock, however often the others hand
// it between them, and applies its own change to what they stored. On a busy
// machine a turn can come later than a store waits; the change is kept and
// stored with a later store, and at the latest as the copy closes (the user
// tries again until it is). No change of any copy is lost.
TEST_F(SharedSettingsTest, CopiesAddingAndRemovingProjectsAtOnceLoseNoChange) {
    constexpr int copies = 8;
    constexpr int each = 15;
    const auto name = [](const char* kind, int copy, int n) {
        return QStringLiteral("%1%2-%3").arg(QLatin1String(kind)).arg(copy).arg(n);
    };
    QStringList expected;
    {
        EditorState earlier;
        for (int copy = 0; copy < copies; ++copy) {
            for (int n = 0; n < each; ++n) {
                QDir().mkpath(dir(name("old", copy, n)));
                earlier.addProject(url(name("old", copy, n)));
                QDir().mkpath(dir(name("new", copy, n)));
                expected << name("new", copy, n);
            }
        }
    }
    int refusals[2];
    ASSERT_EQ(::pipe(refusals), 0);
    ASSERT_TRUE(atOnce(copies, [&](int copy) {
        EditorState state;
        QSignalSpy failures(&state, &EditorState::operationFailed);
        for (int n = 0; n < each; ++n) {
            state.addProject(url(name("new", copy, n)));
            remove(state, name("old", copy, n));
        }
        // As the window closes.
        EXPECT_TRUE(testsupport::waitUntil([&state] {
            return state.whatWaits().isEmpty() || !state.storeWhatWaits();
        })) << state.whatWaits().join(", ").toStdString();
        const int refused = int(failures.count());
        (void)!::write(refusals[1], &refused, sizeof refused);
    }));
    ::close(refusals[1]);
    int total = 0;
    for (int refused = 0; ::read(refusals[0], &refused, sizeof refused) == sizeof refused;)
        total += refused;
    ::close(refusals[0]);
    RecordProperty("refusals", total);
    EditorState restarted;
    EXPECT_EQ(sorted(names(restarted.projects())), sorted(expected));
}

// A copy killed inside its store, with its new file made and not yet renamed
// into place, while another copy's wait for the lock goes on out of sight:
// that copy has the lock next, and clears away what the killed one noted
// before it stores what waited, in the same hold of the lock.
TEST_F(SharedSettingsTest, AStoreKilledWhileAnotherCopyWaitsOutOfSightLeavesNothing) {
    const QString settings = SettingsStore::instance().fileName();
    SettingsStore::instance().setValue(settingskeys::editorFontSize, 14.0);
    const QStringList before = settingsEntries(settingsFolder());
    int held[2];
    int go[2];
    int stored[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(stored), 0);
    std::fflush(stdout);
    // The copy that waits: its store gives up on the killed one's, and the
    // wait goes on.
    const Reaped waiting{::fork()};
    ASSERT_GE(waiting.child, 0);
    if (waiting.child == 0) {
        EditorState state;
        char byte = 0;
        if (::read(held[0], &byte, 1) != 1)
            ::_exit(2);
        QSignalSpy failures(&state, &EditorState::operationFailed);
        state.addProject(url("a"));
        const bool refused = failures.count() == 1;
        (void)!::write(go[1], "g", 1);
        const bool storedLater =
            testsupport::waitUntil([&state] { return state.whatWaits().isEmpty(); });
        (void)!::write(stored[1], refused && storedLater ? "y" : "n", 1);
        ::_exit(0);
    }
    const testsupport::TracedRun killed = testsupport::killedBeforeFileStep(
        {settingsFolder()},
        [&settings](const testsupport::FileStep& step) {
            return step.call.startsWith("rename") && step.to == settings;
        },
        [&] {
            SettingsStore::instance().update(settingskeys::showLineNumbers,
                                             [&](const std::optional<QByteArray>&) {
                                                 (void)!::write(held[1], "h", 1);
                                                 char byte = 0;
                                                 (void)!::read(go[0], &byte, 1);
                                                 return std::optional<QByteArray>("false");
                                             });
        });
    ASSERT_TRUE(killed.killedBefore.has_value()) << "the store was not cut short";
    char result = 0;
    ASSERT_EQ(::read(stored[0], &result, 1), 1);
    EXPECT_EQ(result, 'y') << "refused once, then stored once the lock was free";
    EXPECT_EQ(settingsEntries(settingsFolder()), before);
    EditorState restarted;
    EXPECT_EQ(names(restarted.projects()), QStringList{"a"});
    EXPECT_FALSE(testsupport::readFile(settings).contains("showLineNumbers"));
}

// A copy stopped while it holds the lock (between its read of the file and
// its write) is waited for only so long: a store of another copy fails and
// says why, keeps its change, and stores it with the next store or at quit;
// the stopped copy's change stays too once it goes on.
TEST_F(SharedSettingsTest, AHolderStoppedBetweenItsReadAndItsWriteLosesNothing) {
    EditorState state;
    state.addProject(url("a"));
    std::fflush(stdout);
    StoppedHolder holder(settingskeys::savedProjects, [this](const std::optional<QByteArray>& now) {
        QList<Project> projects =
            Project::decodeList(now.value_or("[]")).value_or(QList<Project>());
        Project added;
        added.id = QUuid::createUuid();
        added.url = url("b");
        added.dateAdded = QDateTime::currentDateTimeUtc();
        projects.append(added);
        return Project::encodeList(projects);
    });
    ASSERT_TRUE(holder.isStopped());

    QSignalSpy failures(&state, &EditorState::operationFailed);
    QElapsedTimer waited;
    waited.start();
    state.addProject(url("c"));
    EXPECT_GE(waited.elapsed(), SettingsStore::lockWaitMs);
    ASSERT_EQ(failures.count(), 1);
    EXPECT_TRUE(failures.first().at(1).toString().startsWith(
        "Another running copy of Quillmere holds the settings file “Quillmere.conf”."))
        << failures.first().at(1).toString().toStdString();
    EXPECT_EQ(names(state.projects()), (QStringList{"a", "c"}));
    // A setting waits likewise, and reads as set meanwhile; while the first
    // store's wait goes on, the window waits for it a moment, not the whole
    // wait again (each step of a slider would).
    waited.start();
    EXPECT_TRUE(SettingsStore::instance().setValue(settingskeys::editorFontSize, 20.0).has_value());
    EXPECT_GE(waited.elapsed(), SettingsStore::laterLockWaitMs);
    EXPECT_LT(waited.elapsed(), 1000);
    EXPECT_EQ(SettingsStore::instance().editorFontSize(), 20.0);
    // As the window closes, nothing else waits for the store: it waits the
    // whole bound again.
    waited.start();
    EXPECT_TRUE(state.storeWhatWaits().has_value());
    EXPECT_GE(waited.elapsed(), SettingsStore::lockWaitMs);
    EXPECT_EQ(state.whatWaits(), (QStringList{"the project list", "the settings"}));

    ASSERT_TRUE(holder.goOn());
    // What waited is stored as soon as the holder lets go, with no change more.
    const QString file = SettingsStore::instance().fileName();
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return testsupport::readFile(file).count("editorFontSize=20") == 1; }));
    EXPECT_TRUE(state.whatWaits().isEmpty()) << state.whatWaits().join(", ").toStdString();
    state.addProject(url("d"));
    EXPECT_EQ(failures.count(), 1);
    EditorState restarted;
    EXPECT_EQ(names(restarted.projects()), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(
        testsupport::readFile(SettingsStore::instance().fileName()).count("editorFontSize=20"), 1);
}

// A store killed at any of its steps on the disk leaves files of its own
// beside the settings file, and beside the file a link in its place leads
// to (a dotfiles folder): the next store removes them, and nothing else,
// also of what was made after the crash under names like its own (a backup,
// a file for another host, another copy's file being written, a copy of the
// settings file as the crash left it).
TEST_F(SharedSettingsTest, AStoreKilledAtAnyFileStepLeavesNothingAfterTheNextStore) {
    const QString settings = SettingsStore::instance().fileName();
    const QString dotfiles = dir("dotfiles");
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "a link to a dotfiles folder" : "a file");
        testsupport::clearSettings();
        fileops::removePath(settings, nullptr);
        fileops::removePath(dotfiles, nullptr);
        // Files of the user that look like the app's own, made before.
        QDir().mkpath(dotfiles);
        const QString real = linked ? dotfiles : settingsFolder();
        const QString usersOwn[] = {real + "/Quillmere.conf.backup",
                                    real + "/.quillmere-new-notes"};
        const QString madeAfter[] = {real + "/Quillmere.conf.laptop",
                                     real + "/.quillmere-new-0123456789abcdef0123456789abcdef"};
        for (const QString& file : usersOwn)
            testsupport::writeFile(file, "mine");
        for (const QString& file : madeAfter)
            testsupport::writeFile(file, "mine");
        if (linked) {
            testsupport::writeFile(dotfiles + "/Quillmere.conf", {});
            ASSERT_TRUE(testsupport::makeLink(dotfiles + "/Quillmere.conf", settings));
        }
        const QStringList folders{settingsFolder(), dotfiles};
        const QStringList expected[] = {settingsEntries(settingsFolder())
                                            << (linked ? QString() : "Quillmere.conf"),
                                        settingsEntries(dotfiles)};
        int added = 0;
        for (int step = 0;; ++step) {
            SCOPED_TRACE(testing::Message() << "killed before step " << step);
            const QString name = QStringLiteral("k%1-%2").arg(linked).arg(step);
            QDir().mkpath(dir(name));
            auto state = std::make_unique<EditorState>();
            const testsupport::TracedRun run = testsupport::killedBeforeFileStep(
                folders, step, [&] { state->addProject(url(name)); });
            state.reset();
            for (const QString& file : madeAfter) {
                fileops::removePath(file, nullptr);
                testsupport::writeFile(file, "mine");
            }
            // The first thing to do after a crash.
            const QString copied = real + "/Quillmere.conf.copied";
            fileops::removePath(copied, nullptr);
            const QByteArray copy = testsupport::readFile(real + "/Quillmere.conf");
            testsupport::writeFile(copied, copy);
            // One more Add, by a copy that starts now.
            const QString next = name + "-next";
            QDir().mkpath(dir(next));
            EditorState restarted;
            QSignalSpy failures(&restarted, &EditorState::operationFailed);
            restarted.addProject(url(next));
            EXPECT_EQ(failures.count(), 0);
            ++added;
            EXPECT_TRUE(QFileInfo::exists(copied));
            EXPECT_TRUE(testsupport::readFile(copied) == copy) << "the copy changed";
            fileops::removePath(copied, nullptr);
            for (int i = 0; i < 2; ++i) {
                QStringList want = expected[i];
                want.removeAll(QString());
                EXPECT_EQ(settingsEntries(folders[i]), sorted(want))
                    << (run.killedBefore ? run.killedBefore->shown() : QString()).toStdString();
            }
            for (const QString& file : usersOwn)
                EXPECT_EQ(testsupport::readFile(file), "mine");
            for (const QString& file : madeAfter)
                EXPECT_EQ(testsupport::readFile(file), "mine");
            EXPECT_TRUE(names(restarted.projects()).contains(next));
            if (!run.killedBefore) {
                EXPECT_EQ(run.exitCode, 0);
                EXPECT_TRUE(names(restarted.projects()).contains(name));
                break;
            }
        }
        EXPECT_GT(added, 5);
        if (linked) {
            EXPECT_TRUE(QFileInfo(settings).isSymLink());
        }
    }
    // The link would lead the next case's stores into a folder gone with this one.
    fileops::removePath(settings, nullptr);
}

// Two copies installing skills into one project at once: each record is
// its own entry, and each copy's are kept.
TEST_F(SharedSettingsTest, TwoCopiesInstallingIntoOneProjectAtOnceKeepEverySkill) {
    constexpr int each = 12;
    const QString personal = m_home.path() + "/.claude/skills";
    for (int n = 0; n < 2 * each; ++n) {
        const QString name = QStringLiteral("s%1").arg(n);
        testsupport::writeFile(personal + u'/' + name + "/SKILL.md",
                               "---\nname: " + name.toUtf8() + "\n---\n");
    }
    EditorState state;
    state.addProject(url("a"));
    const Project project = state.projects().last();
    ASSERT_EQ(project.path(), dir("a"));
    ASSERT_TRUE(atOnce(2, [&](int copy) {
        SkillLibrary library;
        library.loadPersistedState();
        library.loadPersonalSkills();
        for (const SkillLibrary::LibrarySkill& skill : library.personalSkills()) {
            if (skill.name.mid(1).toInt() % 2 == copy) {
                EXPECT_FALSE(library.installSkill(skill, project).has_value());
            }
        }
    }));
    SkillLibrary restarted;
    restarted.loadPersistedState();
    QStringList installed;
    for (const SkillLibrary::InstalledSkill& skill : restarted.projectSkills().value(project.id))
        installed << skill.name;
    EXPECT_EQ(installed.size(), 2 * each);
    EXPECT_EQ(QSet<QString>(installed.begin(), installed.end()).size(), 2 * each);
}

// Whatever a crashed copy or an earlier version left in the lock's place (a
// process id that a sandbox gives the next start too, another host's name)
// never delays the next store: the lock is the kernel's, and went with the
// process that held it.
TEST_F(SharedSettingsTest, WhatAnotherCopyLeftNeverDelaysTheNextStore) {
    const QString lock = SettingsStore::instance().fileName() + ".store-lock";
    const auto killedInsideItsStore = [](bool inSandbox) {
        return [inSandbox] {
            const testsupport::ChildRun crashed = testsupport::runInChild(
                [] {
                    SettingsStore::instance().update(
                        settingskeys::savedProjects,
                        [](const std::optional<QByteArray>&) -> std::optional<QByteArray> {
                            ::raise(SIGKILL);
                            return std::nullopt;
                        });
                },
                inSandbox);
            EXPECT_EQ(crashed.status, -SIGKILL);
        };
    };
    struct Case {
        const char* name;
        bool inSandbox; // the next store runs in a PID namespace of its own
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"a copy killed inside its store", false, killedInsideItsStore(false)},
        {"a copy killed inside its store in a sandbox, the next started in another", true,
         killedInsideItsStore(true)},
        {"a lock file that names the storing process", true,
         [&] { testsupport::writeFile(lock, lockNaming(testsupport::namespacedPid, false)); }},
        {"a lock file that names another host", false,
         [&] { testsupport::writeFile(lock, lockNaming(4242, true)); }},
        {"an empty lock file, as a power cut leaves one", false,
         [&] { testsupport::writeFile(lock, {}); }},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("left%1").arg(row++);
        QDir().mkpath(dir(name));
        c.leave();
        const testsupport::ChildRun next = testsupport::runInChild(
            [&] {
                EditorState state;
                QSignalSpy failures(&state, &EditorState::operationFailed);
                state.addProject(url(name));
                EXPECT_EQ(failures.count(), 0)
                    << (failures.isEmpty() ? QString() : failures.first().at(1).toString())
                           .toStdString();
            },
            c.inSandbox, 30);
        EXPECT_TRUE(next.ended) << "the next store had not ended after " << next.elapsedMs << " ms";
        EXPECT_EQ(next.status, 0);
        EditorState restarted;
        EXPECT_TRUE(names(restarted.projects()).contains(name));
    }
}

// A copy that holds the lock and keeps working (a store that hangs while it
// spins, or a huge one on a busy machine) delays another copy's store only
// so long: the store is refused with the reason, its change kept (reads give
// it), and stored once the lock is free.
TEST_F(SharedSettingsTest, AHolderThatKeepsTheLockDelaysAStoreAtMostTheBound) {
    int held[2];
    int go[2];
    int done[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(done), 0);
    std::fflush(stdout);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const std::optional<QString> error = SettingsStore::instance().update(
            settingskeys::showLineNumbers, [&](const std::optional<QByteArray>&) {
                (void)!::write(held[1], "h", 1);
                // Uses the processor until told to finish.
                pollfd told{go[0], POLLIN, 0};
                while (::poll(&told, 1, 0) == 0) {
                }
                return std::optional<QByteArray>("false");
            });
        const char stored = error ? 0 : 1;
        (void)!::write(done[1], &stored, 1);
        ::_exit(0);
    }
    const Reaped reaped{holder};
    char byte = 0;
    ASSERT_EQ(::read(held[0], &byte, 1), 1);

    const testsupport::ChildRun copy = testsupport::runInChild([&] {
        SettingsStore& store = SettingsStore::instance();
        QElapsedTimer waited;
        waited.start();
        const std::optional<QString> refused = store.setValue(settingskeys::editorFontSize, 20.0);
        const qint64 elapsed = waited.elapsed();
        ASSERT_TRUE(refused.has_value());
        EXPECT_TRUE(refused->startsWith(
            "Another running copy of Quillmere holds the settings file “Quillmere.conf”."))
            << refused->toStdString();
        EXPECT_GE(elapsed, 1900);
        EXPECT_LT(elapsed, 10000);
        EXPECT_EQ(store.editorFontSize(), 20.0);
        // The holder finishes; what waited is stored.
        (void)!::write(go[1], "g", 1);
        char holderStored = 0;
        ASSERT_EQ(::read(done[0], &holderStored, 1), 1);
        EXPECT_EQ(holderStored, 1);
        EXPECT_TRUE(testsupport::waitUntil([&store] { return !store.hasPending(); }));
    });
    EXPECT_TRUE(copy.ended) << "the store had not returned after " << copy.elapsedMs << " ms";
    EXPECT_EQ(copy.status, 0);
    const QByteArray stored = testsupport::readFile(SettingsStore::instance().fileName());
    EXPECT_TRUE(stored.contains("editorFontSize=20")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("showLineNumbers=")) << stored.toStdString();
}

// A start that changed nothing has nothing to store: another copy's store
// does not hold it up, and nothing is said.
TEST_F(SharedSettingsTest, AStartThatChangedNothingWaitsForNoStoreAndSaysNothing) {
    testsupport::writeFile(m_home.path() + "/.claude/skills/lint/SKILL.md",
                           "---\nname: lint\n---\n");
    {
        EditorState first;
        first.addProject(url("a"));
        first.skillLibrary()->loadPersonalSkills();
        ASSERT_EQ(first.skillLibrary()->personalSkills().size(), 1);
        ASSERT_FALSE(first.skillLibrary()
                         ->installSkill(first.skillLibrary()->personalSkills().first(),
                                        first.projects().last())
                         .has_value());
    }
    StoppedHolder holder(settingskeys::showLineNumbers,
                         [](const std::optional<QByteArray>&) { return QByteArray("false"); });
    ASSERT_TRUE(holder.isStopped());

    QElapsedTimer started;
    started.start();
    EditorState restarted;
    QSignalSpy failures(&restarted, &EditorState::operationFailed);
    QCoreApplication::processEvents();
    EXPECT_LT(started.elapsed(), 1900);
    EXPECT_EQ(failures.count(), 0)
        << (failures.isEmpty()
                ? QString()
                : failures.first().at(0).toString() + ": " + failures.first().at(1).toString())
               .toStdString();
    EXPECT_EQ(names(restarted.projects()), (QStringList{".claude", "a"}));
}
