// Types characters through the real editing widgets, one key event at a time,
// and times each keystroke until the event loop is idle: the raw editor
// (gutter shown) and the form editors, each beside a bare QPlainTextEdit that
// holds the same text; a 200 KB line without spaces in the raw editor; and the
// section form of a 4 MB CLAUDE.md with 6,000 headings, with Ctrl+Z and
// Ctrl+Shift+Z of a keystroke there; last a CLAUDE.md of one 3 MB line of
// prose. FORM_KEYS sets the keystrokes typed into that form (100), UNDO_RUNS
// the number of undo and redo runs (5), LONG_LINE_KEYS the keystrokes typed
// into the 3 MB line (40), and TYPING_ONLY (4mb, raw, line, 3mb) runs one part
// alone. Prints one line per figure.

#include "editor/claude_form_editor.h"
#include "editor/editor_view.h"
#include "editor/form_text_editor.h"
#include "editor/growing_text_edit.h"
#include "editor/raw_text_editor.h"
#include "editor/section_card.h"
#include "editor/skill_form_editor.h"
#include "form_fixtures.h"
#include "harness.h"
#include "model/file_item.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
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

// The caret in the middle of the first line, scrolled into view.
void caretToMiddleOfLine(QPlainTextEdit* edit) {
    QTextCursor cursor(edit->document()->firstBlock());
    cursor.setPosition(edit->document()->firstBlock().length() / 2);
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
}

Timing bare(const QString& text, const QFont& font, int keystrokes = kKeystrokes,
            void (*placeCaret)(QPlainTextEdit*) = harness::caretToMiddle) {
    QPlainTextEdit edit;
    edit.setFont(font);
    edit.resize(900, 700);
    edit.setPlainText(text);
    edit.show();
    placeCaret(&edit);
    return harness::typeInto(&edit, keystrokes);
}

// The card of the middle section, its body scrolled into view.
SectionCard* middleCard(ClaudeFormEditor* form) {
    SectionCard* card = form->card(form->sectionCount() / 2);
    if (card)
        form->ensureWidgetVisible(card->contentEditor());
    return card;
}

// The card of the last section, scrolled into view.
SectionCard* lastCard(ClaudeFormEditor* form) {
    return form->card(form->sectionCount() - 1);
}

// The 4 MB form: keystrokes in the last section's title and body, then Ctrl+Z
// and Ctrl+Shift+Z of one keystroke there.
int bigForm(const harness::WidgetBench& work, EditorView& view, EditorState& state) {
    const QString big = formbench::bigMemoryFile();
    harness::figure(QStringLiteral("4 MB CLAUDE.md size"), big.toUtf8().size() / 1024.0, "KiB", 1);
    state.selectFile(
        FileItem::make(harness::writeFile(work.filePath("big/CLAUDE.md"), big.toUtf8())));
    harness::settle();
    view.chooseMode(EditorMode::form);
    harness::settle();
    ClaudeFormEditor* form = view.claudeFormEditor();
    SectionCard* card = lastCard(form);
    if (!card)
        return 1;
    const int keys = qEnvironmentVariableIntValue("FORM_KEYS") > 0
                         ? qEnvironmentVariableIntValue("FORM_KEYS")
                         : 100;
    card->titleField()->setFocus();
    card->titleField()->end(false);
    report(QStringLiteral("4 MB CLAUDE.md form, last section title"),
           harness::typeInto(card->titleField(), keys), nullptr);
    card = lastCard(form);
    card->contentEditor()->moveCursor(QTextCursor::End);
    report(QStringLiteral("4 MB CLAUDE.md form, last section body"),
           harness::typeInto(card->contentEditor(), keys), nullptr);

    const int runs = qEnvironmentVariableIntValue("UNDO_RUNS") > 0
                         ? qEnvironmentVariableIntValue("UNDO_RUNS")
                         : 5;
    std::vector<double> undos;
    std::vector<double> redos;
    for (int r = 0; r < runs; ++r) {
        card = lastCard(form);
        QLineEdit* title = card->titleField();
        title->setFocus();
        title->end(false);
        harness::typeInto(title, 1);
        const QString typed = state.editorContent();
        // The key goes where the focus is: the title field, before and after.
        QWidget* focus = view.window()->focusWidget();
        undos.push_back(formbench::timeKey(focus, Qt::Key_Z, Qt::ControlModifier));
        if (state.editorContent() == typed)
            return 1;
        focus = view.window()->focusWidget();
        redos.push_back(
            formbench::timeKey(focus, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier));
        if (state.editorContent() != typed)
            return 1;
    }
    harness::figure(QStringLiteral("4 MB CLAUDE.md form Ctrl+Z of a keystroke median"),
                    harness::median(undos), "ms", 1);
    harness::figure(QStringLiteral("4 MB CLAUDE.md form Ctrl+Shift+Z median"),
                    harness::median(redos), "ms", 1);
    return 0;
}

// A CLAUDE.md of one 3 MB line of prose (a file whose breaks were lost), typed
// into in the middle of the line, with the editor alone.
int hugeLine(const harness::WidgetBench& work, EditorView& view, EditorState& state) {
    view.chooseMode(EditorMode::raw);
    const QString line = harness::proseLine(3 * 1024 * 1024);
    harness::figure(QStringLiteral("3 MB one-line CLAUDE.md size"), line.toUtf8().size() / 1024.0,
                    "KiB", 1);
    QElapsedTimer open;
    open.start();
    state.selectFile(
        FileItem::make(harness::writeFile(work.filePath("huge/CLAUDE.md"), line.toUtf8())));
    harness::settle();
    harness::figure(QStringLiteral("3 MB one-line CLAUDE.md open raw"),
                    double(open.nsecsElapsed()) / 1e6, "ms", 1);
    const Timing typed = harness::typeAt(view.rawEditor(), line.size() / 2);
    report(QStringLiteral("3 MB one-line CLAUDE.md raw keystroke"), typed, nullptr);
    harness::figure(QStringLiteral("3 MB one-line CLAUDE.md raw keystroke slowest"), typed.slowest,
                    "ms", 3);
    return state.editorContent().size() == line.size() + harness::longLineKeys() ? 0 : 1;
}

// A 200 KB line without spaces (a minified file), in the middle of it.
int longLine(const harness::WidgetBench& work, EditorView& view, EditorState& state) {
    RawTextEditor* raw = view.rawEditor();
    view.chooseMode(EditorMode::raw);
    const QString line = QString(200 * 1024, u'x') + u'\n';
    const int lineKeys = 30;
    const Timing lineBare = bare(line, raw->font(), lineKeys, caretToMiddleOfLine);
    report(QStringLiteral("200 KB line bare QPlainTextEdit"), lineBare, nullptr);
    state.selectFile(FileItem::make(harness::writeFile(work.filePath("p/min.md"), line.toUtf8())));
    harness::settle();
    raw->setCaretGraphemeOffset(line.size() / 2);
    raw->ensureCursorVisible();
    report(QStringLiteral("200 KB line raw"), harness::typeInto(raw, lineKeys), &lineBare);
    if (qEnvironmentVariable("TYPING_ONLY") == u"line")
        return 0;
    if (bigForm(work, view, state) != 0)
        return 1;
    return hugeLine(work, view, state);
}

} // namespace

// What --help prints.
constexpr char usage[] =
    "Times each keystroke typed through the raw editor and the form editors,\n"
    "beside a bare QPlainTextEdit, into long texts and lines, with undo and redo.\n"
    "Prints one line per figure.\n"
    "\n"
    "Environment:\n"
    "  FORM_KEYS       the keystrokes typed into the 4 MB form (100)\n"
    "  UNDO_RUNS       the undo and redo runs (5)\n"
    "  LONG_LINE_KEYS  the keystrokes typed into the 3 MB line (40)\n"
    "  TYPING_ONLY     runs one part alone: 4mb, raw, line or 3mb\n";

int main(int argc, char** argv) {
    harness::WidgetBench work(argc, argv);
    if (const std::optional<int> code = harness::exitForArguments(argc, argv, usage))
        return *code;
    if (!work.isValid())
        return 1;

    EditorState state;
    ViewFlags flags;
    EditorView view(&state, &flags);
    view.resize(900, 700);
    view.show();
    harness::settle();
    // TYPING_ONLY=4mb runs the 4 MB form alone, TYPING_ONLY=raw the 1 MB
    // raw editor and its bare widget, TYPING_ONLY=line the 200 KB line and
    // TYPING_ONLY=3mb the 3 MB line (for a profiler).
    if (qEnvironmentVariable("TYPING_ONLY") == u"3mb")
        return hugeLine(work, view, state);
    if (qEnvironmentVariable("TYPING_ONLY") == u"4mb")
        return bigForm(work, view, state);
    if (qEnvironmentVariable("TYPING_ONLY") == u"line")
        return longLine(work, view, state);

    const QString claude = memoryFile();
    const QString skill = harness::skillFile();
    harness::figure(QStringLiteral("CLAUDE.md size"), claude.toUtf8().size() / 1024.0, "KiB", 3);
    harness::figure(QStringLiteral("SKILL.md size"), skill.toUtf8().size() / 1024.0, "KiB", 3);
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
    if (qEnvironmentVariable("TYPING_ONLY") == u"raw")
        return 0;

    open.restart();
    view.chooseMode(EditorMode::form);
    harness::settle();
    harness::figure(QStringLiteral("CLAUDE.md open form"), double(open.nsecsElapsed()) / 1e6, "ms",
                    3);
    ClaudeFormEditor* form = view.claudeFormEditor();
    SectionCard* card = middleCard(form);
    if (!card)
        return 1;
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

    return longLine(work, view, state);
}
