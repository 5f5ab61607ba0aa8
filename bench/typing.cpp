// Types 200 characters through the real editing widgets, one key event at a
// time, and times each keystroke until the event loop is idle: the raw editor
// (gutter shown) and the form editors, each beside a bare QPlainTextEdit that
// holds the same text. Prints one line per figure.

#include "editor/claude_form_editor.h"
#include "editor/editor_view.h"
#include "editor/form_text_editor.h"
#include "editor/growing_text_edit.h"
#include "editor/raw_text_editor.h"
#include "editor/section_card.h"
#include "editor/skill_form_editor.h"
#include "harness.h"
#include "model/file_item.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextBlock>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kKeystrokes = 200;

// About 1 MB: 400 sections of some 62 lines each (about 25,000 lines).
QString memoryFile() {
    return harness::sectionedMemoryFile(QStringLiteral("Project notes kept for the assistant.\n\n"),
                                        QStringLiteral("## Section %1\n\n"), 60);
}

using harness::Timing;

Timing typeInto(QWidget* target) {
    return harness::typeInto(target, kKeystrokes);
}

void report(const QString& name, const Timing& t, const Timing* bare) {
    harness::figure(name + QStringLiteral(" median"), t.median, "ms", 3);
    harness::figure(name + QStringLiteral(" p95"), t.p95, "ms", 3);
    if (bare) {
        harness::figure(name + QStringLiteral(" / bare median"), t.median / bare->median, "x", 3);
        harness::figure(name + QStringLiteral(" / bare p95"), t.p95 / bare->p95, "x", 3);
    }
}

Timing bare(const QString& text, const QFont& font) {
    QPlainTextEdit edit;
    edit.setFont(font);
    edit.resize(900, 700);
    edit.setPlainText(text);
    edit.show();
    harness::caretToMiddle(&edit);
    return typeInto(&edit);
}

} // namespace

int main(int argc, char** argv) {
    harness::WidgetBench work(argc, argv);
    if (!work.isValid())
        return 1;

    const QString claude = memoryFile();
    const QString skill = harness::skillFile();
    harness::figure(QStringLiteral("CLAUDE.md size"), claude.toUtf8().size() / 1024.0, "KiB", 3);
    harness::figure(QStringLiteral("SKILL.md size"), skill.toUtf8().size() / 1024.0, "KiB", 3);

    EditorState state;
    ViewFlags flags;
    EditorView view(&state, &flags);
    view.resize(900, 700);
    view.show();
    harness::settle();
    RawTextEditor* raw = view.rawEditor();

    // CLAUDE.md: bare widget, raw editor, then a section card of the form.
    const Timing claudeBare = bare(claude, raw->font());
    report(QStringLiteral("CLAUDE.md bare QPlainTextEdit"), claudeBare, nullptr);

    QElapsedTimer open;
    open.start();
    state.selectFile(
        FileItem::make(harness::writeFile(work.filePath("p/CLAUDE.md"), claude.toUtf8())));
    harness::settle();
    harness::figure(QStringLiteral("CLAUDE.md open raw"), double(open.nsecsElapsed()) / 1e6, "ms",
                    3);
    harness::caretToMiddle(raw);
    report(QStringLiteral("CLAUDE.md raw"), typeInto(raw), &claudeBare);

    open.restart();
    view.chooseMode(EditorMode::form);
    harness::settle();
    harness::figure(QStringLiteral("CLAUDE.md open form"), double(open.nsecsElapsed()) / 1e6, "ms",
                    3);
    ClaudeFormEditor* form = view.claudeFormEditor();
    SectionCard* card = form->cards().value(form->cards().size() / 2);
    if (!card)
        return 1;
    form->ensureWidgetVisible(card->contentEditor());
    card->contentEditor()->moveCursor(QTextCursor::End);
    report(QStringLiteral("CLAUDE.md form section card"), typeInto(card->contentEditor()),
           &claudeBare);

    // SKILL.md: bare widget, raw editor, then the form's instruction body.
    const Timing skillBare = bare(skill, raw->font());
    report(QStringLiteral("SKILL.md bare QPlainTextEdit"), skillBare, nullptr);
    state.selectFile(FileItem::make(
        harness::writeFile(work.filePath("p/.claude/skills/pdf/SKILL.md"), skill.toUtf8())));
    harness::settle();
    harness::caretToMiddle(raw);
    report(QStringLiteral("SKILL.md raw"), typeInto(raw), &skillBare);

    view.chooseMode(EditorMode::form);
    harness::settle();
    GrowingTextEdit* body = view.skillFormEditor()->bodyEditor()->editor();
    QTextCursor cursor(body->document()->findBlockByNumber(body->document()->blockCount() / 2));
    body->setTextCursor(cursor);
    view.skillFormEditor()->ensureWidgetVisible(body);
    report(QStringLiteral("SKILL.md form body"), typeInto(body), &skillBare);
    return 0;
}
