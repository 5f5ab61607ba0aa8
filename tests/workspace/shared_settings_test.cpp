// Two windows, or two running copies of the app (a second start that ran
// without its guard), store the project list and the library's state over
// each other. Each store applies only its own change to what the file holds
// then: nothing one of them stored since the other read the file is lost.
#include "workspace/editor_state.h"

#include "library/skill_library.h"
#include "platform/settings_store.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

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
