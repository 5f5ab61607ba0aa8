// The inspectors of the other assistants: each analysis alone on about 1 MB of
// its own kind of text, in MB/s (median of several runs); then typing into the
// raw editor with the inspector pane shown beside it, into a 1 MB GEMINI.md
// (2,000 sections and imports), a 1 MB Cursor rule (5,000 references) and a
// 200 KB .aider.conf.yml, timing each keystroke until the event loop is idle.
// Prints one line per figure.

#include "editor/editor_view.h"
#include "editor/raw_text_editor.h"
#include "harness.h"
#include "inspector/aider_analysis.h"
#include "inspector/codex_analysis.h"
#include "inspector/copilot_analysis.h"
#include "inspector/cursor_analysis.h"
#include "inspector/gemini_analysis.h"
#include "inspector/windsurf_analysis.h"
#include "inspector_views/inspector_view.h"
#include "model/file_item.h"
#include "workspace/editor_state.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QTextBlock>

#include <functional>

namespace {

// Decimal, not 1,048,576, so it matches the division by 1e6 that turns bytes into MB at the
// throughput figure.
constexpr qsizetype kMegabyte = 1'000'000;
// With 200 samples, timingOf takes the median at index 100 and p95 at index min(199, 190) = 190 of
// the sorted times.
constexpr int kKeystrokes = 200;

// Repeats `piece(i)` until the text holds `bytes` bytes of UTF-8.
QString grow(const QString& header, qsizetype bytes, const std::function<QString(int)>& piece) {
    QString text = header;
    // Counts UTF-8 bytes, not QChars: the "é" in memoryText's bullets is two bytes but one QChar.
    // Whole pieces are appended while the count is below `bytes`, so the result overshoots by less
    // than one piece, and is just `header` when that already reaches the target.
    qsizetype size = text.toUtf8().size();
    for (int i = 0; size < bytes; ++i) {
        const QString next = piece(i);
        text += next;
        size += next.toUtf8().size();
    }
    return text;
}

// A GEMINI.md or AGENTS.md: `sections` sections with imports, bullets and a code block now and
// then.
QString memoryText(qsizetype bytes, int sections) {
    // With 1,000,000 bytes and 2,000 sections this is 500, which the loop below compares with the
    // section's length in QChars.
    const qsizetype perSection = bytes / sections;
    return grow(QStringLiteral("# Project memory\n\nRead @./docs/overview.md first.\n\n"), bytes,
                [perSection](int i) {
                    QString s = QStringLiteral("## Section %1\n\nSee @./docs/part-%1.md and "
                                               "@../shared/rules.md for the details.\n")
                                    .arg(i + 1);
                    // Sections 1, 11, 21… (i = 0, 10, 20…) get a fenced code block, so one in ten
                    // carries one.
                    if (i % 10 == 0)
                        s += QStringLiteral("```bash\n# install\nnpm ci\n```\n");
                    // Pads with bullet lines until the section holds at least perSection
                    // characters, then the blank line ends it.
                    while (s.size() < perSection)
                        s += QStringLiteral("- Keep the résumé builds green and the tests fast\n");
                    return s + u'\n';
                });
}

QString copilotText(qsizetype bytes) {
    return grow(
        QStringLiteral("---\napplyTo: \"**/*.ts\"\n---\n\n# TypeScript\n\n"), bytes, [](int i) {
            // Each group is one heading, twelve "-" bullets holding a tab, and one "*" bullet,
            // then a blank line.
            QString s = QStringLiteral("## Rule group %1\n\n").arg(i + 1);
            for (int l = 0; l < 12; ++l)
                s += QStringLiteral("- Prefer\tnamed exports, keep modules small %1\n").arg(l);
            s += QStringLiteral("* Use strict mode everywhere\n\n");
            return s;
        });
}

QString windsurfText(qsizetype bytes) {
    return grow(QStringLiteral("# Deploy\n\n"), bytes, [](int i) {
        QString s = QStringLiteral("## Step %1: build and check\n\n").arg(i + 1);
        for (int l = 0; l < 10; ++l)
            s += QStringLiteral("%1. Run the check and read its output carefully\n").arg(l + 1);
        return s + u'\n';
    });
}

// A Cursor rule of `bytes` bytes holding `references` @file references.
QString cursorText(qsizetype bytes, int references) {
    // 1,000,000 / 5,000 = 200 characters per line, one reference each.
    const qsizetype perLine = bytes / references;
    return grow(QStringLiteral("---\ndescription: Storefront conventions\nglobs:\n"
                               "  - \"app/**/*.ts\"\n  - \"app/**/*.tsx\"\nalwaysApply: false\n"
                               "---\n\n# Conventions\n\n"),
                bytes, [perLine](int i) {
                    QString line = QStringLiteral("- Follow @docs/rules/part-%1.md").arg(i);
                    // Stops once the line plus its newline reaches 199 or more characters; the
                    // text is ASCII, so characters equal bytes and roughly 5,000 lines fill the
                    // target after the header.
                    while (line.size() + 1 < perLine)
                        line += QStringLiteral(" and keep it short");
                    return line + u'\n';
                });
}

QString aiderConfigText(qsizetype bytes) {
    return grow(QStringLiteral("model: \"gpt-4o\"  # default\nauto-commits: false\n"
                               "lint-cmd: \"ruff check\"\ntest-cmd: pytest -q\nread:\n"),
                bytes, [](int i) {
                    // Each piece adds one item under the top-level "read:" list and one more
                    // top-level option, both with trailing comments, numbered by i.
                    return QStringLiteral("  - docs/part-%1.md  # context\n"
                                          "option-%1: 'value %1' # comment\n")
                        .arg(i);
                });
}

void typing(const QString& name, EditorState& state, RawTextEditor* editor,
            InspectorView* inspector, const QString& path, const QString& text) {
    // The file is written to disk before selection; settle lets the load and the pane's first
    // refresh finish so they are not timed with the first key.
    state.selectFile(FileItem::make(harness::writeFile(path, text.toUtf8())));
    harness::settle();
    // Typing lands at the end of a line halfway through the document, not at its start or end.
    harness::caretToMiddle(editor);
    // Taken after the load, so the figure below counts only the refreshes the 200 keystrokes
    // caused.
    const int before = inspector->refreshCount();
    const harness::Timing timing = harness::typeInto(editor, kKeystrokes);
    harness::figure(name + QStringLiteral(" typing median"), timing.median, "ms", 3);
    harness::figure(name + QStringLiteral(" typing p95"), timing.p95, "ms", 3);
    harness::figure(name + QStringLiteral(" pane refreshes"), inspector->refreshCount() - before,
                    "refreshes", 0);
}

void throughput(const QString& name, const QString& text, int runs,
                const std::function<qsizetype(const QString&)>& analyze) {
    qsizetype sink = analyze(text); // warm-up: compiles the expressions
    // The warm-up result seeds `sink`, and each timed run adds its result, so every analysis's
    // output stays in use until the check at the end.
    const double ms = harness::medianMs(runs, [&] { sink += analyze(text); });
    // Throughput is megabytes over seconds: 1.0 MB analysed in a 20 ms median gives 1.0 / 0.02 =
    // 50 MB/s.
    const double megabytes = double(text.toUtf8().size()) / 1e6;
    harness::figure(name + QStringLiteral(" 1MB median"), ms, "ms");
    harness::figure(name + QStringLiteral(" throughput"), megabytes / (ms / 1e3), "MB/s");
    // All the summed sizes and counts are non-negative, so this never prints; it only reads
    // `sink`.
    if (sink < 0)
        std::printf("unreachable\n");
}

} // namespace

// What --help prints.
constexpr char usage[] =
    "Times the analyses of the other assistants alone on about 1 MB of their own\n"
    "text, then each keystroke typed into the raw editor with the inspector pane\n"
    "beside it (GEMINI.md, a Cursor rule, .aider.conf.yml). Prints one line per\n"
    "figure.\n";

int main(int argc, char** argv) {
    // Made first: its sandbox points HOME and the settings store into a temporary folder before
    // the QApplication exists, and the arguments are checked only after Qt has taken its own.
    harness::WidgetBench work(argc, argv);
    if (const std::optional<int> code = harness::exitForArguments(argc, argv, usage))
        return *code;
    if (!work.isValid())
        return 1;
    // HOME now points into the sandbox, so the analyses resolve home-relative imports there.
    const QString home = QDir::homePath();
    constexpr int runs = 15;

    const QString gemini = memoryText(kMegabyte, 2000);
    // Written to disk because the Gemini and Codex analyses take the file item and home; the later
    // items are only paths, their text handed over directly.
    const FileItem geminiFile =
        FileItem::make(harness::writeFile(work.filePath("p/GEMINI.md"), gemini.toUtf8()));
    throughput(QStringLiteral("analyzeGemini"), gemini, runs, [&](const QString& text) {
        const GeminiAnalysis a = analyzeGemini(geminiFile, text, home);
        return a.imports.size() + a.sections.size();
    });

    QDir().mkpath(work.filePath("p/.git"));
    const FileItem agentsFile =
        FileItem::make(harness::writeFile(work.filePath("p/AGENTS.md"), gemini.toUtf8()));
    // Reuses the Gemini text under the AGENTS.md name, with a .git folder now made beside it.
    throughput(QStringLiteral("analyzeCodex"), gemini, runs, [&](const QString& text) {
        const CodexAnalysis a = analyzeCodex(agentsFile, text, home);
        return a.sections.size() + a.tokenEstimate;
    });

    const QString cursor = cursorText(kMegabyte, 5000);
    const FileItem cursorFile = FileItem::make(work.filePath("p/.cursor/rules/x.mdc"));
    throughput(QStringLiteral("analyzeCursorRule"), cursor, runs, [&](const QString& text) {
        const CursorAnalysis a = analyzeCursorRule(cursorFile, text);
        return a.fileReferences.size() + a.globs.size();
    });

    const QString copilot = copilotText(kMegabyte);
    const FileItem copilotFile = FileItem::make(work.filePath("p/.github/copilot-instructions.md"));
    throughput(QStringLiteral("analyzeCopilotInstructions"), copilot, runs,
               [&](const QString& text) {
                   const CopilotAnalysis a = analyzeCopilotInstructions(copilotFile, text);
                   return a.sections.size() + a.instructionCount + a.wordCount;
               });

    const QString windsurf = windsurfText(kMegabyte);
    const FileItem workflowFile = FileItem::make(work.filePath("p/.windsurf/workflows/deploy.md"));
    throughput(QStringLiteral("analyzeWindsurf"), windsurf, runs, [&](const QString& text) {
        const WindsurfAnalysis a = analyzeWindsurf(workflowFile, text, 6000, 12000);
        return a.workflowStepCount + a.numberedRuleCount + a.characterCount;
    });

    const QString aider = aiderConfigText(kMegabyte);
    const FileItem aiderFile = FileItem::make(work.filePath("p/.aider.conf.yml"));
    throughput(QStringLiteral("analyzeAider configuration"), aider, runs, [&](const QString& text) {
        const AiderAnalysis a = analyzeAider(aiderFile, text);
        return a.settingKeys.size() + a.readFiles.size();
    });
    const FileItem conventionsFile = FileItem::make(work.filePath("p/CONVENTIONS.md"));
    // The same Markdown text through the Aider analysis, this time under a CONVENTIONS.md path
    // rather than the YAML config.
    throughput(QStringLiteral("analyzeAider conventions"), gemini, runs, [&](const QString& text) {
        return analyzeAider(conventionsFile, text).sections.size();
    });

    // Typing with the pane shown beside the editor.
    EditorState state;
    // One shown window of 1100 × 760 serves all three typing runs; each run selects its own file
    // into the same state.
    harness::EditorWithInspector pane(&state, 1100, 760);
    InspectorView* inspector = pane.inspector;
    RawTextEditor* editor = pane.editorView->rawEditor();
    typing(QStringLiteral("GEMINI.md 1MB"), state, editor, inspector, work.filePath("t/GEMINI.md"),
           gemini);
    typing(QStringLiteral(".cursor/rules/x.mdc 1MB"), state, editor, inspector,
           work.filePath("t/.cursor/rules/x.mdc"), cursor);
    // Only 200,000 bytes for this file, against 1 MB for the other two typed files.
    typing(QStringLiteral(".aider.conf.yml 200KB"), state, editor, inspector,
           work.filePath("t/.aider.conf.yml"), aiderConfigText(200'000));
    return 0;
}
