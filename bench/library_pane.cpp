// Times the skill library pane in the main window, offscreen: 50 projects of
// 40 skills and rules each (all five kinds, every fifth disabled, a quarter of
// the names shared by every project) and 100 personal skills. Figures: from
// showing the pane to its first paint; one keystroke in the search field until
// idle (median and 95th percentile); one filter pill press until idle; and the
// rescan of the current project's rules with the refresh that follows.

#include "app/content_view.h"
#include "app/panel_hooks.h"
#include "harness.h"
#include "library/skill_library.h"
#include "library_browser/filter_pill.h"
#include "library_browser/rule_filter_section.h"
#include "library_browser/skill_library_view.h"
#include "model/project.h"
#include "platform/folder_access.h"
#include "platform/settings_store.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <vector>

namespace {

// Front matter with the name and description, then a heading that repeats the name, since %1
// appears twice; the text is returned as UTF-8.
QByteArray ruleText(const QString& name, const QString& description) {
    return QStringLiteral(
               "---\nname: %1\ndescription: %2\n---\n\n# %1\n\nFollow the house rules.\n")
        .arg(name, description)
        .toUtf8();
}

// Eight of each kind; names 0-1 are shared by every project, the rest its own.
void makeProject(const QString& root, int index) {
    // Eight names in five kinds make the 40 files per project; each shared name is written 250
    // times, five kinds in each of 50 projects.
    for (int i = 0; i < 8; ++i) {
        const QString name = i < 2 ? QStringLiteral("shared-%1").arg(i)
                                   : QStringLiteral("p%1-item-%2").arg(index).arg(i);
        // Of 0 to 7 only i = 4 leaves remainder 4, so one name in eight, in all five kinds, gets
        // .disabled after its usual extension.
        const QString off = (i % 5 == 4) ? QStringLiteral(".disabled") : QString();
        const QByteArray text =
            ruleText(name, QStringLiteral("Rule %1 of project %2").arg(i).arg(index));
        // Claude skills are a folder holding SKILL.md; the other four kinds are single files with
        // their own folders and extensions.
        harness::writeFile(root + "/.claude/skills/" + name + "/SKILL.md" + off, text);
        harness::writeFile(root + "/.cursor/rules/" + name + ".mdc" + off, text);
        harness::writeFile(root + "/.windsurf/rules/" + name + ".md" + off, text);
        harness::writeFile(root + "/.windsurf/workflows/" + name + ".md" + off, text);
        harness::writeFile(root + "/.github/instructions/" + name + ".instructions.md" + off, text);
    }
}

// Notes the first paint of target: paintedAt keeps the first time read from clock until the caller
// sets it back to -1 and restarts clock.
class PaintWatch : public QObject {
public:
    QWidget* target = nullptr;
    qint64 paintedAt = -1;
    QElapsedTimer clock;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == target && event->type() == QEvent::Paint && paintedAt < 0)
            paintedAt = clock.nsecsElapsed();
        return false;
    }
};

// Runs `step`, then the event loop until nothing is left to do; milliseconds.
double untilIdle(const std::function<void()>& step) {
    // The time covers the step and the settling after it, so work the step only queues is counted
    // too.
    QElapsedTimer timer;
    timer.start();
    step();
    harness::settle();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Sorts a copy; the index is 95% of the count rounded down, capped at the last: 60 keystrokes give
// index 57, the 58th smallest.
double percentile95(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(double(values.size()) * 0.95))];
}

} // namespace

// What --help prints.
constexpr char usage[] =
    "Times the skill library pane of the main window over 50 projects of 40\n"
    "skills and rules and 100 personal skills: its first paint, a keystroke in\n"
    "its search field, a filter pill and a rescan. Prints one line per figure.\n";

int main(int argc, char** argv) {
    harness::WidgetBench work(argc, argv);
    if (const std::optional<int> code = harness::exitForArguments(argc, argv, usage))
        return *code;
    if (!work.isValid())
        return 1;

    const QString home = qEnvironmentVariable("HOME");
    for (int i = 0; i < 100; ++i) {
        const QString name = QStringLiteral("personal-%1").arg(i);
        harness::writeFile(home + "/.claude/skills/" + name + "/SKILL.md",
                           ruleText(name, QStringLiteral("Personal skill %1").arg(i)));
    }
    QList<Project> saved;
    for (int p = 0; p < 50; ++p) {
        const QString folder = work.filePath(QStringLiteral("projects/project-%1").arg(p));
        makeProject(folder, p);
        saved.append(harness::savedProject(folder));
    }
    // Both settings go in before ContentView is built; the check below expects all 50 saved
    // projects to have been restored.
    SettingsStore::instance().setData(settingskeys::savedProjects, Project::encodeList(saved));
    SettingsStore::instance().setValue(settingskeys::hasCompletedOnboarding, true);

    ContentView window(appPanelFactories());
    EditorState* state = window.state();
    auto* pane = qobject_cast<SkillLibraryView*>(window.skillLibraryView());
    if (!pane || state->projects().size() != 50) {
        std::fprintf(stderr, "no pane or %d projects\n", int(state->projects().size()));
        return 1;
    }
    window.resize(1400, 900);
    window.show();
    harness::settle();

    PaintWatch watch;
    watch.target = pane;
    // The filter sits on the pane alone, so paints of its child widgets never set paintedAt.
    pane->installEventFilter(&watch);
    std::vector<double> firstPaint;
    // Eleven runs with the first dropped: each hides the pane, settles, then times from showing it
    // to its first paint, waiting at most 10 seconds.
    for (int run = 0; run < 11; ++run) {
        window.viewFlags()->setShowSkillLibrary(false);
        harness::settle();
        watch.paintedAt = -1;
        watch.clock.start();
        window.viewFlags()->setShowSkillLibrary(true);
        // Polling instead of settle, so timing ends at the first paint, not when the event loop
        // goes idle.
        while (watch.paintedAt < 0 && watch.clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (run > 0)
            firstPaint.push_back(double(watch.paintedAt) / 1e6);
        harness::settle();
    }

    std::vector<double> keystrokes;
    // Each run clears the field and types shared one letter at a time, 60 samples in all; the word
    // matches the names every project shares.
    for (int run = 0; run < 10; ++run) {
        pane->searchField()->clear();
        harness::settle();
        for (QChar c : QStringLiteral("shared")) {
            keystrokes.push_back(untilIdle([pane, c] { pane->searchField()->insert(QString(c)); }));
        }
    }
    // Cleared so the pill presses act on the unfiltered list.
    pane->searchField()->clear();
    harness::settle();

    std::vector<double> pills;
    // Twenty presses of the same pill, each timed until idle.
    FilterPill* pill = pane->filterSection()->pill(SkillType::cursorRule);
    for (int run = 0; run < 20; ++run)
        pills.push_back(untilIdle([pill] { pill->click(); }));

    std::vector<double> rescans;
    // Copied once and captured by reference; all 11 rescans are kept, none dropped as warm-up.
    const Project current = *state->currentProject();
    for (int run = 0; run < 11; ++run)
        rescans.push_back(
            untilIdle([state, &current] { state->skillLibrary()->scanProjectRules(current); }));

    // Printing waits until every measurement is done, so it never falls inside a timed step.
    harness::figure("library pane first paint median", harness::median(firstPaint), "ms");
    harness::figure("library filter keystroke median", harness::median(keystrokes), "ms");
    harness::figure("library filter keystroke p95", percentile95(keystrokes), "ms");
    harness::figure("library filter pill median", harness::median(pills), "ms");
    harness::figure("current project rescan median", harness::median(rescans), "ms");
    return 0;
}
