// Types into the raw editor with the inspector pane beside it, one key event at
// a time, and times each keystroke until the event loop is idle: a 1 MB
// CLAUDE.md (400 sections, imports), a 200 KB .claude/settings.json, a 1 MB
// README.md and a 100 KB SKILL.md, each with the pane shown and hidden. Then
// times each analysis alone over the same texts. Prints one line per figure.

#include "editor/editor_view.h"
#include "editor/raw_text_editor.h"
#include "harness.h"
#include "inspector/json_analysis.h"
#include "inspector/markdown_analysis.h"
#include "inspector/memory_analysis.h"
#include "inspector/settings_summary.h"
#include "inspector/views/inspector_content.h"
#include "inspector/views/inspector_view.h"
#include "library/instruction_validation.h"
#include "library/skill_service.h"
#include "model/file_item.h"
#include "workspace/editor_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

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

Timing typeInto(QWidget* target) {
    return harness::typeInto(target, kKeystrokes);
}

void throughput(const QString& name, qsizetype bytes, const std::function<void()>& work) {
    const double ms = harness::medianMs(7, work);
    harness::figure(name, double(bytes) / (1024.0 * 1024.0) / (ms / 1000.0), "MB/s", 1);
}

} // namespace

int main(int argc, char** argv) {
    harness::WidgetBench work(argc, argv);
    if (!work.isValid())
        return 1;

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
