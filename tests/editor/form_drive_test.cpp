#include "editor/form_drivers.h"
#include "editor/skill_form_driver.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>

// The forms driven as a user drives them, by random actions from fixed seeds:
// after every action the text is what a simple model of the document says,
// the form holds what the text reads as, and undoing everything gives the
// file back byte for byte. A failure names the seed and the last actions.

namespace {

using namespace formdrive;

// `steps` random actions on the open file, then every step undone.
void drive(DriverBase& driver, unsigned seed, int steps,
           const std::function<void(Chooser&)>& openFile) {
    driver.view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(driver.view.get(), testsupport::waitLimitMs));
    SeededChooser chooser(seed);
    openFile(chooser);
    for (int i = 0; i < steps; ++i) {
        const Problem problem = driver.step(chooser);
        ASSERT_TRUE(problem.isEmpty()) << "seed " << seed << ", step " << i + 1 << ": "
                                       << problem.toStdString() << "\nafter:\n"
                                       << driver.trail().toStdString();
    }
    const Problem problem = driver.undoAll();
    ASSERT_TRUE(problem.isEmpty())
        << "seed " << seed << ": " << problem.toStdString() << "\nafter:\n"
        << driver.trail().toStdString();
}

struct ClaudeRun {
    int sections;
    unsigned seed;
    int steps;
};

void PrintTo(const ClaudeRun& run, std::ostream* out) {
    *out << run.sections << " sections, seed " << run.seed;
}

class ClaudeFormDrive : public ::testing::TestWithParam<ClaudeRun> {};

TEST_P(ClaudeFormDrive, RandomCardActionsKeepFormAndTextTogether) {
    const ClaudeRun run = GetParam();
    ClaudeDriver driver;
    drive(driver, run.seed, run.steps,
          [&](Chooser& chooser) { driver.openFile(chooser, run.sections); });
}

std::string claudeRunName(const ::testing::TestParamInfo<ClaudeRun>& info) {
    return "Sections" + std::to_string(info.param.sections) + "Seed" +
           std::to_string(info.param.seed);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ClaudeFormDrive,
                         ::testing::Values(ClaudeRun{5, 1, 80}, ClaudeRun{5, 2, 80},
                                           ClaudeRun{31, 3, 80}, ClaudeRun{31, 4, 80},
                                           ClaudeRun{400, 5, 60}, ClaudeRun{400, 6, 60}),
                         claudeRunName);

// A longer hunt over many seeds. Its cases exist only when asked for, so the
// suite's runs neither take them nor list them as disabled:
//   QUILLMERE_FORM_HUNT=1 tests_editor --gtest_filter='Hunt/*'
bool huntAskedFor() {
    return !qEnvironmentVariableIsEmpty("QUILLMERE_FORM_HUNT");
}

std::vector<ClaudeRun> claudeHunt() {
    std::vector<ClaudeRun> runs;
    if (!huntAskedFor())
        return runs;
    for (unsigned seed = 100; seed < 200; ++seed) {
        for (const int sections : {5, 31, 400})
            runs.push_back({sections, seed, 200});
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Hunt, ClaudeFormDrive, ::testing::ValuesIn(claudeHunt()), claudeRunName);

struct SkillRun {
    ToolsLayout layout;
    const char* name;
    unsigned seed;
    int steps = 80;
};

void PrintTo(const SkillRun& run, std::ostream* out) {
    *out << run.name << ", seed " << run.seed;
}

class SkillFormDrive : public ::testing::TestWithParam<SkillRun> {};

TEST_P(SkillFormDrive, RandomChipsAndTypingKeepFormAndTextTogether) {
    const SkillRun run = GetParam();
    SkillDriver driver;
    drive(driver, run.seed, run.steps, [&](Chooser&) { driver.openFile(run.layout); });
}

const std::vector<SkillRun> layouts{SkillRun{ToolsLayout::block, "BlockList", 11},
                                    SkillRun{ToolsLayout::flowLine, "FlowLine", 12},
                                    SkillRun{ToolsLayout::flowLines, "FlowLines", 13},
                                    SkillRun{ToolsLayout::commaText, "CommaText", 14}};

INSTANTIATE_TEST_SUITE_P(Layouts, SkillFormDrive, ::testing::ValuesIn(layouts),
                         [](const auto& run) { return std::string(run.param.name); });

std::vector<SkillRun> skillHunt() {
    std::vector<SkillRun> runs;
    if (!huntAskedFor())
        return runs;
    for (unsigned seed = 100; seed < 200; ++seed) {
        for (SkillRun run : layouts) {
            run.seed = seed;
            run.steps = 200;
            runs.push_back(run);
        }
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Hunt, SkillFormDrive, ::testing::ValuesIn(skillHunt()),
                         [](const auto& run) {
                             return run.param.name + std::string("Seed") +
                                    std::to_string(run.param.seed);
                         });

} // namespace
