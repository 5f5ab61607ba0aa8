// Switches a CLAUDE.md from raw to form mode and times it until the event loop
// is idle: 4 MB with 6,000 headings, and 1 MB with 400 sections. Prints the
// resident memory with the 4 MB form shown. FORM_SWITCH_RUNS sets the number
// of runs (3). Prints one line per figure.

#include "editor/claude_form_editor.h"
#include "editor/editor_view.h"
#include "form_fixtures.h"
#include "harness.h"
#include "model/file_item.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <QApplication>
#include <QElapsedTimer>

namespace {

// The median time of switching `text` to the form, over `runs` fresh windows;
// `shown` sees the last window with its form shown.
double switchToForm(const harness::WidgetBench& work, const QString& text, int runs,
                    qsizetype sections, const std::function<void()>& shown = {}) {
    std::vector<double> times;
    const QString path =
        harness::writeFile(work.filePath(QStringLiteral("p/CLAUDE.md")), text.toUtf8());
    for (int r = 0; r < runs; ++r) {
        EditorState state;
        ViewFlags flags;
        EditorView view(&state, &flags);
        view.resize(900, 700);
        view.show();
        harness::settle();
        state.selectFile(FileItem::make(path));
        harness::settle();
        QElapsedTimer timer;
        timer.start();
        view.chooseMode(EditorMode::form);
        harness::settle();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (state.claudeFormModel()->sections().size() != sections)
            std::exit(1);
        if (r == runs - 1 && shown)
            shown();
    }
    return harness::median(times);
}

} // namespace

// What --help prints.
constexpr char usage[] =
    "Times the switch of a CLAUDE.md from raw to form mode (4 MB with 6,000\n"
    "headings, 1 MB with 400 sections) and the resident memory with the 4 MB form\n"
    "shown. Prints one line per figure.\n"
    "\n"
    "Environment:\n"
    "  FORM_SWITCH_RUNS  the number of runs (3)\n";

int main(int argc, char** argv) {
    harness::WidgetBench work(argc, argv);
    if (const std::optional<int> code = harness::exitForArguments(argc, argv, usage))
        return *code;
    if (!work.isValid())
        return 1;

    const int runs = qEnvironmentVariableIntValue("FORM_SWITCH_RUNS") > 0
                         ? qEnvironmentVariableIntValue("FORM_SWITCH_RUNS")
                         : 3;

    const QString big = formbench::bigMemoryFile();
    harness::figure(QStringLiteral("CLAUDE.md size"), big.toUtf8().size() / 1024.0, "KiB", 1);
    double resident = 0;
    const double bigSwitch =
        switchToForm(work, big, runs, 6000, [&] { resident = harness::residentMegabytes(); });
    harness::figure(QStringLiteral("CLAUDE.md switch to form"), bigSwitch, "ms", 0);
    harness::figure(QStringLiteral("resident memory, 4 MB form shown"), resident, "MiB", 0);

    const QString medium =
        harness::sectionedMemoryFile(QStringLiteral("Project notes kept for the assistant.\n\n"),
                                     QStringLiteral("## Section %1\n\n"), 60);
    harness::figure(QStringLiteral("1 MB CLAUDE.md size"), medium.toUtf8().size() / 1024.0, "KiB",
                    1);
    harness::figure(QStringLiteral("1 MB CLAUDE.md (400 sections) switch to form"),
                    switchToForm(work, medium, runs, 401), "ms", 0);
    return 0;
}
