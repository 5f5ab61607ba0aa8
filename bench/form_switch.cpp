// Switches a 4 MB CLAUDE.md with 6000 headings from raw to form mode and
// times it until the event loop is idle. FORM_SWITCH_RUNS sets the number of
// runs (3). Prints one line per figure.

#include "editor/claude_form_editor.h"
#include "editor/editor_view.h"
#include "harness.h"
#include "model/file_item.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <QApplication>
#include <QElapsedTimer>

namespace {

QString bigMemoryFile() {
    QString text;
    const int headings = 6000;
    const qsizetype target = 4 * 1024 * 1024;
    const qsizetype perSection = target / headings;
    for (int s = 0; s < headings; ++s) {
        const qsizetype start = text.size();
        text += QStringLiteral("## Section %1\n\n").arg(s + 1);
        int l = 0;
        while (text.size() - start < perSection - 2)
            text += QStringLiteral("- Item %1.%2: keep builds green\n").arg(s + 1).arg(++l);
        text += u'\n';
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    harness::WidgetBench work(argc, argv);
    if (!work.isValid())
        return 1;

    const QString claude = bigMemoryFile();
    harness::figure(QStringLiteral("CLAUDE.md size"), claude.toUtf8().size() / 1024.0, "KiB", 1);

    const int runs = qEnvironmentVariableIntValue("FORM_SWITCH_RUNS") > 0
                         ? qEnvironmentVariableIntValue("FORM_SWITCH_RUNS")
                         : 3;
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        EditorState state;
        ViewFlags flags;
        EditorView view(&state, &flags);
        view.resize(900, 700);
        view.show();
        harness::settle();
        state.selectFile(FileItem::make(
            harness::writeFile(work.filePath(QStringLiteral("p/CLAUDE.md")), claude.toUtf8())));
        harness::settle();
        QElapsedTimer timer;
        timer.start();
        view.chooseMode(EditorMode::form);
        harness::settle();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (view.claudeFormEditor()->cards().size() != 6000)
            return 1;
    }
    harness::figure(QStringLiteral("CLAUDE.md switch to form"), harness::median(times), "ms", 0);

    return 0;
}
