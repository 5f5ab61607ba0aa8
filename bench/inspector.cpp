// First the pane alone on long outlines and long permission lists, each edit
// timed until the event loop is idle: a heading line inserted and removed at the
// top of 6,000 headings (CLAUDE.md and README.md), opening and typing into a
// CLAUDE.md of 100,000 headings, a settings.json of 50,000 "allow" rules made
// invalid and valid again (with the resident memory it takes), a SKILL.md
// whose description is one line of 20,000, 100,000 and 1,000,000 characters
// and a command, an agent and a Cursor rule with one of 1,000,000, in words,
// in one word and of combining marks (opened, the pane shown again, a
// keystroke in the description), and the analyses at 100,000 and 1,000,000 headings side by
// side.
//
// Then types into the raw editor with the inspector pane beside it, one key
// event at a time, and times each keystroke until the event loop is idle: a
// 1 MB CLAUDE.md (400 sections, imports), a 200 KB .claude/settings.json, a
// 1 MB README.md and a 100 KB SKILL.md, each with the pane shown and hidden.
// Then a CLAUDE.md of one 3 MB line, typed into in the middle with the pane
// hidden and shown, a settings.json of 50,000 rules and one of a single
// 12.7 MB line (minified) with the pane shown. Then times each analysis alone over the same texts.
// Prints one line per figure.
//
// INSPECTOR_BENCH_HUGE=1 adds a CLAUDE.md of 1,000,000 headings and a
// settings.json of 800,000 rules to the pane's figures; INSPECTOR_BENCH_SCALE_ONLY=1
// stops after the pane's figures; INSPECTOR_BENCH_QUICK=1 times at most 6 edits
// of each kind, for a build that takes seconds per edit; INSPECTOR_BENCH_LINE_ONLY=1
// runs those long texts alone, and LONG_LINE_KEYS sets their keystrokes (40);
// INSPECTOR_BENCH_DESCRIPTION_ONLY=1 runs the long descriptions alone, and
// INSPECTOR_BENCH_MARKS_ONLY=1 those of combining marks alone.

#include "editor/editor_view.h"
#include "editor/raw_text_editor.h"
#include "harness.h"
#include "inspector/json_analysis.h"
#include "inspector/markdown_analysis.h"
#include "inspector/memory_analysis.h"
#include "inspector/settings_summary.h"
#include "inspector_views/inspector_content.h"
#include "inspector_views/inspector_view.h"
#include "library/instruction_validation.h"
#include "library/skill_service.h"
#include "model/file_item.h"
#include "workspace/editor_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QThread>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int kKeystrokes = 120;

QString memoryFile() {
    return harness::sectionedMemoryFile(
        QStringLiteral("# Project notes\n\nSee @docs/overview.md and @README.md.\n\n"),
        QStringLiteral("## Section %1\n\nDetails in @docs/section-%1.md.\n\n"), 58);
}

QString settingsFile() {
    QString text = QStringLiteral("{\n  \"permissions\": {\n    \"allow\": [\n");
    int i = 0;
    while (text.size() < 190 * 1024)
        text +=
            QStringLiteral("      \"Bash(npm run task-%1 --workspace packages/p%1)\",\n").arg(i++);
    text +=
        QStringLiteral("      \"Read\"\n    ],\n    \"deny\": [\"Bash(rm -rf *)\"]\n  },\n"
                       "  \"hooks\": {\"PreToolUse\": [], \"PostToolUse\": []},\n"
                       "  \"env\": {\"NODE_ENV\": \"production\"},\n  \"model\": \"opus\"\n}\n");
    return text;
}

QString readmeFile() {
    QString text = QStringLiteral("---\ntitle: Handbook\n---\n\n# Handbook\n\n");
    int s = 0;
    while (text.size() < 1024 * 1024) {
        ++s;
        text +=
            QStringLiteral("## Chapter %1\n\nSee [the guide](docs/%1.md) and [the API](api/%1.md)."
                           " Mentions hooks and skills.\n\n")
                .arg(s);
        for (int l = 0; l < 20; ++l)
            text += QStringLiteral("- Point %1.%2 about the build\n").arg(s).arg(l);
        text += QStringLiteral("\n```sh\n# build it\nmake chapter-%1\n```\n\n").arg(s);
    }
    return text;
}

using harness::Timing;

// A CLAUDE.md or README.md of `headings` short headings at levels 1 to 3. With
// no `body`, a line of text under every eighth: about 11 bytes a heading, so
// 100,000 headings make about 1 MB. Otherwise `body` lines under each.
QString outlineFile(int headings, int body = 0) {
    QString text;
    text.reserve(qsizetype(headings) * (12 + body * 48));
    for (int h = 0; h < headings; ++h) {
        const int level = h == 0 ? 1 : 2 + h % 2;
        text += QString(level, u'#') + QStringLiteral(" H%1\n").arg(h + 1);
        if (body == 0 && h % 8 == 0)
            text += QStringLiteral("Notes.\n");
        for (int l = 0; l < body; ++l)
            text += QStringLiteral("- Keep the build green and the tests fast, item %1\n").arg(l);
    }
    return text;
}

// Fewer edits for a build that takes seconds per edit.
int rounds(int wanted) {
    return qEnvironmentVariableIntValue("INSPECTOR_BENCH_QUICK") == 1 ? std::min(wanted, 6)
                                                                      : wanted;
}

QString rulesFile(int rules) {
    QString text = QStringLiteral("{\n  \"permissions\": {\n    \"allow\": [\n");
    text.reserve(qsizetype(rules) * 48);
    for (int i = 0; i < rules; ++i)
        text += QStringLiteral("      \"Bash(docker compose run task-%1 --rm)\",\n").arg(i);
    text += QStringLiteral("      \"Read\"\n    ],\n    \"deny\": [\"Bash(rm -rf *)\"]\n  }\n}\n");
    return text;
}

// The resident memory of this process, in MiB, once the memory freed so far
// is handed back.
double residentMiB() {
    malloc_trim(0);
    return harness::residentMegabytes();
}

struct EditTimes {
    Timing busy;     // the UI thread's share of an edit
    Timing cpu;      // the same in the UI thread's processor time
    Timing caughtUp; // until the pane shows the edit
};

// The processor time this thread has used, in milliseconds: unlike the clock,
// it does not count the time other programs on a busy machine took.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Times `steps` edits, each handing the pane the next of `texts` in turn: the
// edit until the event loop is idle, plus the longest event of the catching up
// after it (a reading done on another thread is shown on the UI thread), and
// how long until the pane shows the edit.
EditTimes edits(EditorState& state, const InspectorView& pane, const QList<QString>& texts,
                int steps) {
    std::vector<double> busy;
    std::vector<double> cpu;
    std::vector<double> caughtUp;
    for (int i = 0; i < steps; ++i) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMs();
        state.updateContent(texts[(i + 1) % texts.size()]);
        harness::settle();
        const double edit = double(timer.nsecsElapsed()) / 1e6;
        const double editCpu = threadCpuMs() - cpuStart;
        double longest = 0;
        double longestCpu = 0;
        while (!pane.isUpToDate()) {
            QElapsedTimer event;
            event.start();
            const double eventCpu = threadCpuMs();
            QCoreApplication::processEvents();
            const double ms = double(event.nsecsElapsed()) / 1e6;
            longest = std::max(longest, ms);
            longestCpu = std::max(longestCpu, threadCpuMs() - eventCpu);
            if (ms < 0.1)
                QThread::usleep(100);
        }
        busy.push_back(edit + longest);
        cpu.push_back(editCpu + longestCpu);
        caughtUp.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return {harness::timingOf(busy), harness::timingOf(cpu), harness::timingOf(caughtUp)};
}

// Waits until the pane shows the current text; returns the longest the UI
// thread was busy meanwhile, in milliseconds.
double catchUp(const InspectorView& pane) {
    double longest = 0;
    while (!pane.isUpToDate()) {
        QElapsedTimer event;
        event.start();
        QCoreApplication::processEvents();
        longest = std::max(longest, double(event.nsecsElapsed()) / 1e6);
        QThread::usleep(100);
    }
    return longest;
}

// Opens `text` as `path` in the pane and returns how long until the pane shows
// it (while it is shown) and the event loop is idle.
double openIn(EditorState& state, const InspectorView& pane, const QString& path,
              const QString& text) {
    const FileItem item = FileItem::make(harness::writeFile(path, text.toUtf8()));
    state.setSelectedFile(std::nullopt);
    harness::settle();
    QElapsedTimer timer;
    timer.start();
    state.openFile(item);
    harness::settle();
    if (pane.isVisible())
        catchUp(pane);
    return double(timer.nsecsElapsed()) / 1e6;
}

void printTiming(const QString& name, const Timing& timing) {
    harness::figure(name + QStringLiteral(", median"), timing.median, "ms", 3);
    harness::figure(name + QStringLiteral(", p95"), timing.p95, "ms", 3);
}

void printEdits(const QString& name, const EditTimes& times) {
    printTiming(name, times.busy);
    printTiming(name + QStringLiteral(", UI thread processor time"), times.cpu);
    harness::figure(name + QStringLiteral(", caught up, median"), times.caughtUp.median, "ms", 3);
}

QString thousands(int n) {
    return QLocale(QLocale::English).toString(n);
}

// What a long description is made of.
enum class Filling {
    // Prose.
    words,
    // One word with no place to break a line (a key, a hash), which Qt lays
    // out at the widest cost.
    oneWord,
    // A letter and combining acute accents after it, one character as far as
    // a line is concerned: text shaping costs more the longer it is.
    marks,
};

QString fillingName(Filling filling) {
    switch (filling) {
    case Filling::words:
        return QStringLiteral(" in words");
    case Filling::oneWord:
        return QStringLiteral(" in one word");
    case Filling::marks:
        return QStringLiteral(" of combining marks");
    }
    return {};
}

// A description of about `size` characters on one line, taken by a YAML
// plain scalar as written (no ": ", no " #").
QString longDescription(qsizetype size, Filling filling) {
    if (filling == Filling::marks)
        return u'a' + QString(size - 1, QChar(0x0301));
    QString text;
    text.reserve(size + 128);
    for (int i = 0; text.size() < size; ++i)
        text += filling == Filling::words
                    ? QStringLiteral("Extracts the text and tables of page %1 from PDF files, "
                                     "checks the layout and writes the text out. ")
                          .arg(i)
                    : QStringLiteral("ExtractsTheTextOfPage%1FromPDFFiles").arg(i);
    text.truncate(size);
    return text.trimmed();
}

// The files whose frontmatter description the pane shows as wrapped text:
// where each goes and its text around a description.
struct DescribedFile {
    QString name;
    QString path;
    QString before;
    QString after;
};

const QList<DescribedFile>& describedFiles() {
    static const QList<DescribedFile> files{
        {QStringLiteral("SKILL.md"), QStringLiteral(".claude/skills/pdf/SKILL.md"),
         QStringLiteral("---\nname: processing-pdfs\ndescription: "),
         QStringLiteral("\nallowed-tools: Bash, Read\n---\n\n# Processing PDFs\n\nRead it.\n")},
        {QStringLiteral("command"), QStringLiteral(".claude/commands/review.md"),
         QStringLiteral("---\ndescription: "),
         QStringLiteral("\nallowed-tools: Bash(git diff:*)\n---\nReview $ARGUMENTS\n")},
        {QStringLiteral("agent"), QStringLiteral(".claude/agents/reviewer.md"),
         QStringLiteral("---\nname: reviewer\ndescription: "),
         QStringLiteral("\nmodel: opus\n---\nYou review.\n")},
        {QStringLiteral("Cursor rule"), QStringLiteral(".cursor/rules/pdf.mdc"),
         QStringLiteral("---\ndescription: "),
         QStringLiteral("\nalwaysApply: false\n---\nUse tabs.\n")},
    };
    return files;
}

// Opening a file whose description is long, with the pane shown (the median
// of `runs`): until the pane shows it laid out, and the longest the UI thread
// was busy at once meanwhile, which is how long the window does not answer.
std::pair<double, double> openTimes(EditorState& state, const InspectorView& pane,
                                    const QString& path, const QString& text, int runs) {
    const FileItem item = FileItem::make(harness::writeFile(path, text.toUtf8()));
    std::vector<double> shown;
    std::vector<double> busy;
    for (int i = 0; i < runs; ++i) {
        state.setSelectedFile(std::nullopt);
        harness::settle();
        QElapsedTimer timer;
        timer.start();
        state.openFile(item);
        harness::settle();
        const double opening = double(timer.nsecsElapsed()) / 1e6;
        const double longest = catchUp(pane);
        // The layout the reading's show asked for.
        QElapsedTimer layout;
        layout.start();
        harness::settle();
        const double laidOut = double(layout.nsecsElapsed()) / 1e6;
        shown.push_back(double(timer.nsecsElapsed()) / 1e6);
        busy.push_back(std::max({opening, longest, laidOut}));
    }
    return {harness::median(shown), harness::median(busy)};
}

// A SKILL.md whose description is one line of 20,000, 100,000 and 1,000,000
// characters, the smaller side by side with the larger, and each file of
// describedFiles() at 1,000,000; each in words, in one word and of combining
// marks (`marksOnly`: those alone): opening it, showing the pane again while
// it is open, and a keystroke in the middle of the description (the text
// edited, read again and shown).
void descriptionFigures(harness::WidgetBench& work, EditorState& state, InspectorView& inspector,
                        bool marksOnly) {
    for (const qsizetype size : {20000, 100000, 1000000}) {
        for (const Filling filling : {Filling::words, Filling::oneWord, Filling::marks}) {
            if (marksOnly && filling != Filling::marks)
                continue;
            const QString description = longDescription(size, filling);
            const int runs = size > 100000 ? 3 : 5;
            for (const DescribedFile& file : describedFiles()) {
                if (size < 1000000 && file.name != u"SKILL.md")
                    continue;
                const QString text = file.before + description + file.after;
                const QString label =
                    file.name + QStringLiteral(", description of %1 characters%2")
                                    .arg(thousands(int(description.size())), fillingName(filling));
                const auto [shown, busy] =
                    openTimes(state, inspector, work.filePath("d/" + file.path), text, runs);
                harness::figure(label + QStringLiteral(" open, until shown"), shown, "ms", 1);
                harness::figure(label + QStringLiteral(" open, longest UI thread event"), busy,
                                "ms", 1);
                harness::figure(label + QStringLiteral(" pane shown again, until shown"),
                                harness::medianMs(runs,
                                                  [&] {
                                                      inspector.hide();
                                                      harness::settle();
                                                      inspector.show();
                                                      harness::settle();
                                                      catchUp(inspector);
                                                  }),
                                "ms", 1);
                const qsizetype middle = file.before.size() + description.size() / 2;
                QList<QString> typed{text};
                for (int i = 0; i < 10; ++i)
                    typed.append(
                        QString(typed.last()).insert(middle, QLatin1Char("abcde fghi"[i])));
                printEdits(label + QStringLiteral(" keystroke in the description"),
                           edits(state, inspector, typed, rounds(size > 100000 ? 10 : 20)));
                state.setSelectedFile(std::nullopt);
                harness::settle();
            }
        }
    }
}

// The pane alone in a window, with the figures the long outlines and lists ask
// for.
void paneFigures(harness::WidgetBench& work, bool huge, bool descriptionsOnly, bool marksOnly) {
    EditorState state;
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* inspector = new InspectorView(&state, &window);
    row->addWidget(inspector);
    window.resize(300, 800);
    window.show();
    harness::settle();
    if (descriptionsOnly || marksOnly) {
        descriptionFigures(work, state, *inspector, marksOnly);
        return;
    }

    // A heading line inserted above 6,000 headings and removed again, in a
    // file of headings alone and in one of 1 MB.
    const QList<std::pair<QString, int>> outlines{{QStringLiteral("CLAUDE.md"), 0},
                                                  {QStringLiteral("README.md"), 0},
                                                  {QStringLiteral("CLAUDE.md"), 3},
                                                  {QStringLiteral("README.md"), 3}};
    for (const auto& [name, body] : outlines) {
        const QString text = outlineFile(6000, body);
        const QString label =
            name + QStringLiteral(" 6,000 headings (%1 KiB)").arg(text.toUtf8().size() / 1024);
        const double open = openIn(state, *inspector, work.filePath("o/" + name), text);
        harness::figure(label + QStringLiteral(" open"), open, "ms", 1);
        const QList<QString> texts{text, QStringLiteral("## Inserted heading\n") + text};
        printEdits(label + QStringLiteral(" insert or remove a heading line at the top"),
                   edits(state, *inspector, texts, rounds(60)));
    }

    // Opening a long outline, then typing into one of its headings halfway down.
    QList<int> sizes{100000};
    if (huge)
        sizes.append(1000000);
    for (int headings : sizes) {
        const QString text = outlineFile(headings);
        const QString label = QStringLiteral("CLAUDE.md %1 headings (%2 KiB)")
                                  .arg(thousands(headings))
                                  .arg(text.toUtf8().size() / 1024);
        const double open =
            openIn(state, *inspector, work.filePath(QStringLiteral("o/CLAUDE.md")), text);
        harness::figure(label + QStringLiteral(" open"), open, "ms", 1);
        const qsizetype middle = text.indexOf(u'\n', text.size() / 2);
        QList<QString> typed{text};
        for (int i = 0; i < 10; ++i)
            typed.append(typed.last().insert(middle, QLatin1Char("abcde fghi"[i])));
        printEdits(label + QStringLiteral(" keystroke in a heading"),
                   edits(state, *inspector, typed, rounds(headings > 100000 ? 10 : 40)));
        state.setSelectedFile(std::nullopt);
        harness::settle();
    }

    // A settings.json made invalid and valid again.
    QList<int> rules{50000};
    if (huge)
        rules.append(800000);
    for (int count : rules) {
        const QString text = rulesFile(count);
        const QString label = QStringLiteral("settings.json %1 rules (%2 KiB)")
                                  .arg(thousands(count))
                                  .arg(text.toUtf8().size() / 1024);
        const double before = residentMiB();
        const double open = openIn(state, *inspector,
                                   work.filePath(QStringLiteral("o/.claude/settings.json")), text);
        harness::figure(label + QStringLiteral(" open"), open, "ms", 1);
        QString broken = text;
        broken.chop(2); // the closing brace
        printEdits(label + QStringLiteral(" invalid and back"),
                   edits(state, *inspector, {text, broken}, rounds(count > 100000 ? 6 : 40)));
        harness::figure(label + QStringLiteral(" resident memory added"), residentMiB() - before,
                        "MiB", 1);
        state.setSelectedFile(std::nullopt);
        harness::settle();
    }

    descriptionFigures(work, state, *inspector, false);

    // The analyses grow with the text, not faster.
    for (int headings : {100000, 1000000}) {
        const QString text = outlineFile(headings);
        const QString label = QStringLiteral("%1 headings").arg(thousands(headings));
        const int runs = headings > 100000 ? 3 : 7;
        harness::figure(QStringLiteral("memorySections ") + label,
                        harness::medianMs(runs, [&] { (void)memorySections(text); }), "ms", 1);
        harness::figure(QStringLiteral("analyzeMarkdown ") + label,
                        harness::medianMs(runs, [&] { (void)analyzeMarkdown(text); }), "ms", 1);
        harness::figure(QStringLiteral("memoryImports ") + label,
                        harness::medianMs(runs, [&] { (void)memoryImports(text); }), "ms", 1);
        harness::figure(QStringLiteral("memoryStats ") + label,
                        harness::medianMs(runs, [&] { (void)memoryStats(text); }), "ms", 1);
        harness::figure(QStringLiteral("validateInstructionFile ") + label,
                        harness::medianMs(runs, [&] { (void)validateInstructionFile(text); }), "ms",
                        1);
    }
    for (int count : {50000, 800000}) {
        const QString text = rulesFile(count);
        harness::figure(
            QStringLiteral("parseSettings %1 rules").arg(thousands(count)),
            harness::medianMs(count > 100000 ? 3 : 7, [&] { (void)parseSettings(text); }), "ms", 1);
    }
}

Timing typeInto(QWidget* target) {
    return harness::typeInto(target, kKeystrokes);
}

// A minified settings.json: one line of 12.7 MB, some 330,000 "allow" rules.
QString minifiedSettingsFile() {
    const qsizetype size = qsizetype(12.7 * 1024 * 1024);
    QString text = QStringLiteral("{\"permissions\":{\"allow\":[");
    text.reserve(size + 256);
    for (int i = 0; text.size() < size - 100; ++i)
        text += QStringLiteral("\"Bash(docker compose run task-%1 --rm)\",").arg(i);
    text += QStringLiteral("\"Read\"],\"deny\":[\"Bash(rm -rf *)\"]},\"model\":\"opus\"}");
    return text;
}

// A long one-line file opened beside the pane (`shown` or not) and typed into
// at `caret` (the text is ASCII: a character is a UTF-16 unit); returns 1 when
// a keystroke went missing.
int longLine(harness::WidgetBench& work, EditorState& state,
             const harness::EditorWithInspector& pane, const QString& name, const QString& path,
             const QString& text, qsizetype caret, bool shown) {
    const QString label = name + (shown ? QStringLiteral(" keystroke, pane shown")
                                        : QStringLiteral(" keystroke, pane hidden"));
    harness::figure(name + QStringLiteral(" size"), text.toUtf8().size() / 1024.0, "KiB", 1);
    pane.inspector->setVisible(shown);
    const double open = openIn(state, *pane.inspector, work.filePath(path), text);
    harness::figure(name + QStringLiteral(" open"), open, "ms", 1);
    const Timing typed = harness::typeAt(pane.editorView->rawEditor(), caret);
    printTiming(label, typed);
    harness::figure(label + QStringLiteral(", slowest"), typed.slowest, "ms", 3);
    if (shown) {
        QElapsedTimer caught;
        caught.start();
        const double longest = catchUp(*pane.inspector);
        harness::figure(name + QStringLiteral(" pane caught up after the keys"),
                        double(caught.nsecsElapsed()) / 1e6, "ms", 1);
        harness::figure(name + QStringLiteral(" longest UI thread event while catching up"),
                        longest, "ms", 3);
        harness::figure(name + QStringLiteral(" pane refresh alone, median"),
                        harness::medianMs(3, [&] { pane.inspector->refreshNow(); }), "ms", 1);
    }
    const bool complete = state.editorContent().size() == text.size() + harness::longLineKeys();
    state.setSelectedFile(std::nullopt);
    pane.inspector->show();
    harness::settle();
    return complete ? 0 : 1;
}

// A CLAUDE.md of one 3 MB line of prose, typed into in the middle with the
// pane hidden and shown; a settings.json of 50,000 rules and a minified one
// of one 12.7 MB line, typed into with the pane shown.
int longLines(harness::WidgetBench& work, EditorState& state,
              const harness::EditorWithInspector& pane) {
    const QString prose = harness::proseLine(3 * 1024 * 1024);
    for (const bool shown : {false, true}) {
        if (longLine(work, state, pane, QStringLiteral("3 MB one-line CLAUDE.md"),
                     QStringLiteral("l/CLAUDE.md"), prose, prose.size() / 2, shown) != 0)
            return 1;
    }
    // Inside a rule's text, so that the file stays valid.
    const auto inRule = [](const QString& text) {
        return text.indexOf(QStringLiteral("task-"), text.size() / 2) + 5;
    };
    const QString rules = rulesFile(50000);
    if (longLine(work, state, pane, QStringLiteral("settings.json 50,000 rules"),
                 QStringLiteral("r/.claude/settings.json"), rules, inRule(rules), true) != 0)
        return 1;
    const QString settings = minifiedSettingsFile();
    return longLine(work, state, pane, QStringLiteral("12.7 MB one-line settings.json"),
                    QStringLiteral("m/.claude/settings.json"), settings, inRule(settings), true);
}

void throughput(const QString& name, qsizetype bytes, const std::function<void()>& work) {
    const double ms = harness::medianMs(7, work);
    harness::figure(name, double(bytes) / (1024.0 * 1024.0) / (ms / 1000.0), "MB/s", 1);
}

} // namespace

// What --help prints.
constexpr char usage[] =
    "Times the inspector pane on long outlines and permission lists, keystrokes\n"
    "typed into the raw editor with the pane shown and hidden, texts of one long\n"
    "line, and each analysis alone. Prints one line per figure.\n"
    "\n"
    "Environment:\n"
    "  INSPECTOR_BENCH_HUGE=1        adds 1,000,000 headings and 800,000 rules\n"
    "  INSPECTOR_BENCH_SCALE_ONLY=1  stops after the pane's own figures\n"
    "  INSPECTOR_BENCH_QUICK=1       times at most 6 edits of each kind\n"
    "  INSPECTOR_BENCH_LINE_ONLY=1   times the long lines alone\n"
    "  INSPECTOR_BENCH_DESCRIPTION_ONLY=1  times the long descriptions alone\n"
    "  INSPECTOR_BENCH_MARKS_ONLY=1  times the descriptions of combining marks alone\n"
    "  LONG_LINE_KEYS                the keystrokes typed into a long line (40)\n";

int main(int argc, char** argv) {
    harness::WidgetBench work(argc, argv);
    if (const std::optional<int> code = harness::exitForArguments(argc, argv, usage))
        return *code;
    if (!work.isValid())
        return 1;

    if (qEnvironmentVariableIntValue("INSPECTOR_BENCH_LINE_ONLY") == 1) {
        EditorState state;
        const harness::EditorWithInspector pane(&state, 1200, 800);
        return longLines(work, state, pane);
    }
    const bool descriptionsOnly =
        qEnvironmentVariableIntValue("INSPECTOR_BENCH_DESCRIPTION_ONLY") == 1;
    const bool marksOnly = qEnvironmentVariableIntValue("INSPECTOR_BENCH_MARKS_ONLY") == 1;
    paneFigures(work, qEnvironmentVariableIntValue("INSPECTOR_BENCH_HUGE") == 1, descriptionsOnly,
                marksOnly);
    if (descriptionsOnly || marksOnly ||
        qEnvironmentVariableIntValue("INSPECTOR_BENCH_SCALE_ONLY") == 1)
        return 0;

    const QList<std::pair<QString, QString>> files{
        {QStringLiteral("CLAUDE.md"), memoryFile()},
        {QStringLiteral(".claude/settings.json"), settingsFile()},
        {QStringLiteral("README.md"), readmeFile()},
        {QStringLiteral(".claude/skills/pdf/SKILL.md"), harness::skillFile()},
    };

    EditorState state;
    harness::EditorWithInspector pane(&state, 1200, 800);
    InspectorView* inspector = pane.inspector;
    RawTextEditor* raw = pane.editorView->rawEditor();

    for (const auto& [path, text] : files) {
        const QString name = path.section(u'/', -1);
        harness::figure(name + QStringLiteral(" size"), text.toUtf8().size() / 1024.0, "KiB", 1);
        inspector->show();
        state.openFile(
            FileItem::make(harness::writeFile(work.filePath("p/" + path), text.toUtf8())));
        harness::settle();
        harness::caretToMiddle(raw);
        harness::figure(name + QStringLiteral(" pane refresh alone, median"),
                        harness::medianMs(9, [&] { inspector->refreshNow(); }), "ms", 3);
        for (InspectorContent* block : inspector->contents()) {
            harness::figure(
                name + QStringLiteral(" refresh of ") + block->metaObject()->className(),
                harness::medianMs(
                    9, [&] { block->refresh(*state.selectedFile(), state.editorContent()); }),
                "ms", 3);
        }
        const int before = inspector->refreshCount();
        const Timing shown = typeInto(raw);
        harness::figure(name + QStringLiteral(" keystroke, pane shown, median"), shown.median, "ms",
                        3);
        harness::figure(name + QStringLiteral(" keystroke, pane shown, p95"), shown.p95, "ms", 3);
        harness::figure(name + QStringLiteral(" pane refreshes per keystroke"),
                        double(inspector->refreshCount() - before) / kKeystrokes, "", 2);
        inspector->hide();
        harness::settle();
        const Timing hidden = typeInto(raw);
        harness::figure(name + QStringLiteral(" keystroke, pane hidden, median"), hidden.median,
                        "ms", 3);
        harness::figure(name + QStringLiteral(" keystroke, pane hidden, p95"), hidden.p95, "ms", 3);
    }

    if (longLines(work, state, pane) != 0)
        return 1;

    const QString& claude = files[0].second;
    const QString& settings = files[1].second;
    const QString& readme = files[2].second;
    const QString& skill = files[3].second;
    const auto bytes = [](const QString& text) { return text.toUtf8().size(); };
    throughput(QStringLiteral("analyzeMarkdown README.md"), bytes(readme),
               [&] { (void)analyzeMarkdown(readme); });
    throughput(QStringLiteral("analyzeJSON settings.json"), bytes(settings),
               [&] { (void)analyzeJSON(settings); });
    throughput(QStringLiteral("parseSettings settings.json"), bytes(settings),
               [&] { (void)parseSettings(settings); });
    throughput(QStringLiteral("memoryImports CLAUDE.md"), bytes(claude),
               [&] { (void)memoryImports(claude); });
    throughput(QStringLiteral("memorySections CLAUDE.md"), bytes(claude),
               [&] { (void)memorySections(claude); });
    throughput(QStringLiteral("memoryStats CLAUDE.md"), bytes(claude),
               [&] { (void)memoryStats(claude); });
    throughput(QStringLiteral("validateInstructionFile CLAUDE.md"), bytes(claude),
               [&] { (void)validateInstructionFile(claude); });
    throughput(QStringLiteral("validateSkill SKILL.md"), bytes(skill),
               [&] { (void)validateSkill(skill); });
    return 0;
}
