/*
 * Drives the skill editor's form mode through Google Test and Qt Test, checking that what a user
 * does in the form lands in the editor buffer as YAML front matter and a body, and that the
 * buffer's text shows back in the form. Each fixture test opens a SKILL.md path through
 * EditorFixture, switches the view to form mode, calls settle, and only then fetches the
 * SkillFormEditor. It then drives the editor's fields, chips, hook rows and badges with synthetic
 * key and mouse events. Results are read from the shared editor state: its content, its unsaved
 * flag and what saving writes to disk. The undo fixture also activates the window, because its key
 * sequences go to whatever widget holds the focus.
 */
#include "editor/editor_fixture.h"
#include "editor/form_section.h"
#include "editor/form_text_editor.h"
#include "editor/form_text_field.h"
#include "editor/form_tools_picker.h"
#include "editor/growing_text_edit.h"
#include "editor/hook_row.h"
#include "editor/line_input.h"
#include "editor/raw_text_editor.h"
#include "editor/skill_form_editor.h"
#include "editor/tool_chip.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

namespace {

using HookList = SkillFormEditor::HookList;

const QString kCombined = QStringLiteral("e\u0301"); // one character, two code points

// Types text as one key event, the way an input method commits it (keyClicks takes ASCII only).
void typeText(QWidget* widget, const QString& text) {
    // Callers select all first when the text should replace the field, so the single event
    // overwrites the whole text instead of adding to it.
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text, Qt::NoModifier);
}

// Concatenates piece the given number of times; a count of zero or less gives an empty string.
QString repeated(const QString& piece, int times) {
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Table test for the static bodyStats. The expected token strings equal the character count
// divided by four, rounded down: 7 characters give ~1, 999 give ~249 and 1001 give ~250.
TEST(SkillFormRulesTest, BodyStatistics) {
    struct Case {
        QString body;
        QString lines;
        StatBadge::Status status;
        QString tokens;
    };
    // An empty body still counts as one line, and a trailing line break opens a second one ('a\n'
    // is two lines). The warning starts past 500: 499 'x\n' pieces plus 'x' make 500 lines and
    // stay ok, while one more piece makes 501 and warns.
    const QList<Case> cases{
        {QString(), "1", StatBadge::Status::ok, "~0"},
        {"abcdefg", "1", StatBadge::Status::ok, "~1"},
        {"a\n", "2", StatBadge::Status::ok, "~0"},
        {repeated("x\n", 499) + "x", "500", StatBadge::Status::ok, "~249"},
        {repeated("x\n", 500) + "x", "501", StatBadge::Status::warning, "~250"},
    };
    for (const Case& c : cases) {
        const auto stats = SkillFormEditor::bodyStats(c.body);
        EXPECT_EQ(stats.lines, c.lines);
        EXPECT_EQ(stats.linesStatus, c.status);
        EXPECT_EQ(stats.tokens, c.tokens);
    }
    // Only the warning and error colours are pinned here; the ok colour is not checked.
    EXPECT_EQ(StatBadge::valueColor(StatBadge::Status::warning), NamedColor::orange);
    EXPECT_EQ(StatBadge::valueColor(StatBadge::Status::error), NamedColor::red);
}

// An empty name or description is invalid, and its one error is the required message, with the
// third member empty; a plain hyphenated name passes.
TEST(SkillFormRulesTest, EmptyValuesAreRequired) {
    EXPECT_EQ(SkillFormEditor::nameValidation(QString()),
              (ValidationState{false, {QStringLiteral("Name is required")}, {}}));
    EXPECT_EQ(SkillFormEditor::descriptionValidation(QString()),
              (ValidationState{false, {QStringLiteral("Description is required")}, {}}));
    EXPECT_TRUE(SkillFormEditor::nameValidation(QStringLiteral("processing-pdfs")).isValid);
}

// Mixes gtest's Test with EditorFixture, which supplies view, state, open and settle. form stays
// null until openForm or openFormAndReturn runs, or until a test fetches it from the view itself.
class SkillFormTest : public ::testing::Test, public EditorFixture {
protected:
    // The form is read from the view only after the mode switch and settle, so it belongs to the
    // file just opened. Tests that open several files pass a distinct path for each.
    void openForm(const QByteArray& content,
                  const QString& path = QStringLiteral("proj/.claude/skills/demo/SKILL.md")) {
        open(path, content);
        view->chooseMode(EditorMode::form);
        settle();
        form = view->skillFormEditor();
    }

    // Same steps as openForm with a fixed minimal file, but it hands back the FileItem so a test
    // can read the saved file from its path.
    FileItem openFormAndReturn() {
        const FileItem item =
            open(QStringLiteral("proj/.claude/skills/demo/SKILL.md"), "---\nname: demo\n---\n");
        view->chooseMode(EditorMode::form);
        settle();
        form = view->skillFormEditor();
        return item;
    }

    SkillFormEditor* form = nullptr;
};

// Each field gets one case at its limit and one just past it, typed as a single commit so the
// combined characters arrive whole.
TEST_F(SkillFormTest, CountersAndIndicatorsAtTheLimits) {
    openForm("---\nname: x\ndescription: y\n---\n");
    FormTextField* name = form->nameField();
    struct Case {
        QString text;
        QString counter;
        bool over;
    };
    // The counter counts characters, not code points: 64 copies of kCombined are 128 code points
    // yet show 64/64, and 65 copies show 65/64 and flag the counter.
    const QList<Case> names{
        {repeated(kCombined, 64), "64/64", false},
        {repeated(kCombined, 65), "65/64", true},
    };
    for (const Case& c : names) {
        // Selecting all before typing makes each case replace the previous text rather than append
        // to it.
        name->lineEdit()->selectAll();
        typeText(name->lineEdit(), c.text);
        EXPECT_EQ(name->display().counterText, c.counter);
        EXPECT_EQ(name->display().counterOverLimit, c.over);
        // The text is never cut at the limit.
        EXPECT_EQ(state->skillFormModel()->name(), c.text);
    }
    // Past the limit the name is invalid: red indicator and the service's errors.
    EXPECT_EQ(name->display().indicator->color, NamedColor::red);
    EXPECT_FALSE(name->display().errorLines.isEmpty());

    FormTextEditor* description = form->descriptionEditor();
    // The description limit is 1024: 1023 ASCII letters plus one combined character count as 1024,
    // and one more letter tips the count to 1025, over the limit.
    const QList<Case> descriptions{
        {repeated("a", 1023) + kCombined, "1024/1024", false},
        {repeated("a", 1024) + kCombined, "1025/1024", true},
    };
    for (const Case& c : descriptions) {
        description->editor()->selectAll();
        typeText(description->editor(), c.text);
        EXPECT_EQ(description->display().counterText, c.counter);
        EXPECT_EQ(description->display().counterOverLimit, c.over);
        EXPECT_EQ(state->skillFormModel()->description(), c.text);
    }
    // The last case is again over the limit, so the indicator is left red.
    EXPECT_EQ(description->display().indicator->color, NamedColor::red);

    // Emptied fields show only the "required" error.
    name->lineEdit()->selectAll();
    QTest::keyClick(name->lineEdit(), Qt::Key_Delete);
    EXPECT_EQ(name->display().errorLines, QStringList{QStringLiteral("Name is required")});
    EXPECT_EQ(name->display().counterText, QStringLiteral("0/64"));
}

// One field of each kind is edited here: the name line, the allowed-tools line through chips, and
// the body below the front matter.
TEST_F(SkillFormTest, FieldEditsReachTheBuffer) {
    const QByteArray text = "---\nname: demo\ndescription: Does things\n---\n\n# Body\n";
    openForm(text);
    EXPECT_EQ(form->nameField()->text(), QStringLiteral("demo"));

    // end(false) puts the cursor after the last character without selecting, so the typed letter
    // appends to demo.
    form->nameField()->lineEdit()->end(false);
    QTest::keyClicks(form->nameField()->lineEdit(), QStringLiteral("s"));
    EXPECT_TRUE(state->editorContent().contains(QStringLiteral("name: demos\n")));
    EXPECT_TRUE(state->hasUnsavedChanges());
    // Backspace brings the content back to what was opened, and the unsaved flag clears with it.
    // The flag therefore follows the content, not whether any edit happened.
    QTest::keyClick(form->nameField()->lineEdit(), Qt::Key_Backspace);
    EXPECT_FALSE(state->hasUnsavedChanges());

    // Chips are written in click order, Read then Bash, and the tools badge counts the two
    // selected. Clicking Read again drops only Read.
    form->toolsPicker()->chip(QStringLiteral("Read"))->click();
    form->toolsPicker()->chip(QStringLiteral("Bash"))->click();
    EXPECT_TRUE(state->editorContent().contains(QStringLiteral("allowed-tools: Read, Bash\n")));
    EXPECT_EQ(form->toolsSection()->badge(), QStringLiteral("2"));
    form->toolsPicker()->chip(QStringLiteral("Read"))->click();
    EXPECT_TRUE(state->editorContent().contains(QStringLiteral("allowed-tools: Bash\n")));

    GrowingTextEdit* body = form->bodyEditor()->editor();
    body->moveCursor(QTextCursor::End);
    QTest::keyClicks(body, QStringLiteral("more"));
    // The file's final line break stays where the file had it.
    EXPECT_TRUE(state->editorContent().endsWith(QStringLiteral("# Body\nmore\n")));
    // The badge counts '# Body' and 'more' as two lines. So the body it counts ends without the
    // file's final line break; bodyStats would count a third line after that break.
    EXPECT_EQ(form->linesBadge()->value(), QStringLiteral("2"));
}

// A single-quoted name and a double-quoted description with escaped quotes show their unquoted
// text in the fields.
TEST_F(SkillFormTest, QuotedValuesShowTheirTextAndStayValid) {
    openForm(
        "\xef\xbb\xbf---\nname: 'deck'\ndescription: \"Use when: the user says \\\"deck\\\"\"\n"
        "---\n\nBody\n");
    EXPECT_EQ(form->nameField()->text(), QStringLiteral("deck"));
    GrowingTextEdit* description = form->descriptionEditor()->editor();
    EXPECT_EQ(description->toPlainText(), QStringLiteral("Use when: the user says \"deck\""));

    // After typing, the value stays double-quoted with its escapes kept. Inside quotes, ' #stop'
    // is plain text, whereas in a plain YAML value a space followed by # starts a comment.
    description->moveCursor(QTextCursor::End);
    QTest::keyClicks(description, QStringLiteral(" Then #stop"));
    // The file's byte-order mark is not part of the text.
    EXPECT_EQ(state->editorContent(),
              QStringLiteral("---\nname: 'deck'\n"
                             "description: \"Use when: the user says \\\"deck\\\" "
                             "Then #stop\"\n---\n\nBody\n"));
}

// Adding a hook writes a default command and turns the badge from none to Configured. Deleting the
// last hook of the last list removes the whole hooks key, and the badge goes back to none.
TEST_F(SkillFormTest, HooksAddEditAndDelete) {
    openForm("---\nname: demo\ndescription: d\n---\n");
    EXPECT_EQ(form->hooksSection()->badge(), std::nullopt);

    // The add buttons are found by object name, addPreToolUse and addPostToolUse.
    form->findChild<QToolButton*>(QStringLiteral("addPreToolUse"))->click();
    ASSERT_EQ(form->hookRows(HookList::preToolUse).size(), 1);
    HookRow* row = form->hookRows(HookList::preToolUse).first();
    EXPECT_EQ(row->editedCommand(), QStringLiteral("echo \"Pre-tool hook\""));
    EXPECT_EQ(form->hooksSection()->badge(), QStringLiteral("Configured"));
    EXPECT_TRUE(state->editorContent().contains(
        QStringLiteral("hooks:\n  PreToolUse:\n    - command: echo \"Pre-tool hook\"\n")));

    // Every keystroke is written at once; nothing waits for the field to lose focus.
    row->field()->selectAll();
    QTest::keyClicks(row->field(), QStringLiteral("make lint"));
    EXPECT_TRUE(state->editorContent().contains(QStringLiteral("    - command: make lint\n")));
    EXPECT_EQ(form->hookRows(HookList::preToolUse).first(), row); // the row kept its identity

    form->findChild<QToolButton*>(QStringLiteral("addPostToolUse"))->click();
    ASSERT_EQ(form->hookRows(HookList::postToolUse).size(), 1);
    EXPECT_TRUE(state->editorContent().contains(QStringLiteral("  PostToolUse:\n")));

    // Removing the pre-tool hook drops only the PreToolUse key while PostToolUse keeps hooks
    // alive; only the second delete takes out hooks: itself.
    row->deleteButton()->click();
    settle();
    EXPECT_TRUE(form->hookRows(HookList::preToolUse).isEmpty());
    EXPECT_FALSE(state->editorContent().contains(QStringLiteral("PreToolUse")));
    form->hookRows(HookList::postToolUse).first()->deleteButton()->click();
    settle();
    EXPECT_FALSE(state->editorContent().contains(QStringLiteral("hooks:")));
    EXPECT_EQ(form->hooksSection()->badge(), std::nullopt);
}

// The name and a hook command are one line each: a line break pasted,
// inserted or committed into either becomes a space, in the field and in the
// file, as the field shows it.
TEST_F(SkillFormTest, ALineBreakPutInTheNameOrAHookCommandBecomesASpace) {
    // file numbers the paths, so each pairing of input way and line break opens a fresh file with
    // the original content. SCOPED_TRACE names the pairing in any failure.
    int file = 0;
    for (const lineinput::NamedWay& way : lineinput::ways()) {
        for (const testsupport::LineBreak& lineBreak : testsupport::lineBreaks()) {
            SCOPED_TRACE(std::string(way.name) + ", " + lineBreak.name);
            openForm("---\nname: pdf\ndescription: d\nhooks:\n  PreToolUse:\n"
                     "    - command: make lint\n---\n\nBody\n",
                     QStringLiteral("proj/.claude/skills/s%1/SKILL.md").arg(file++));
            QLineEdit* name = form->nameField()->lineEdit();
            name->setFocus();
            name->end(false);
            // The line break comes before the text, so the expected value shows it turned into the
            // single space between pdf and tools. The command gains ' make test' the same way.
            lineinput::put(name, way.way, lineBreak.text + "tools");
            settle();
            EXPECT_EQ(name->text().toStdString(), "pdf tools");
            QLineEdit* command = form->hookRows(HookList::preToolUse).value(0)->field();
            command->setFocus();
            command->end(false);
            lineinput::put(command, way.way, lineBreak.text + "make test");
            settle();
            EXPECT_EQ(command->text().toStdString(), "make lint make test");
            // The whole file is compared, so the check also proves that only the name and command
            // lines changed.
            EXPECT_EQ(state->editorContent().toStdString(),
                      "---\nname: pdf tools\ndescription: d\nhooks:\n  PreToolUse:\n"
                      "    - command: make lint make test\n---\n\nBody\n");
        }
    }
}

// Only what comes into a field is made one line: a command the file writes
// over several lines keeps them while the user types in its row.
TEST_F(SkillFormTest, AHookCommandWrittenOverLinesKeepsThemWhileEdited) {
    // |- is a YAML block scalar without a trailing newline, so the command reads as two lines
    // joined by one line break. The one-line field shows it that way as loaded.
    openForm("---\nname: pdf\ndescription: d\nhooks:\n  PreToolUse:\n    - command: |-\n"
             "        make lint\n        make test\n---\n");
    QLineEdit* command = form->hookRows(HookList::preToolUse).value(0)->field();
    EXPECT_EQ(command->text(), QStringLiteral("make lint\nmake test"));
    command->setFocus();
    command->end(false);
    // The typed suffix lands on the last line, and the file keeps the block form with its
    // indentation instead of rewriting the command as one line.
    QTest::keyClicks(command, QStringLiteral(" -j4"));
    EXPECT_EQ(state->editorContent().toStdString(),
              "---\nname: pdf\ndescription: d\nhooks:\n  PreToolUse:\n    - command: |-\n"
              "        make lint\n        make test -j4\n---\n");
}

// The check is made on disk: the command typed while its row still has focus must reach the saved
// file through the raw switch and the save.
TEST_F(SkillFormTest, TypedHookCommandSurvivesAModeSwitchAndSave) {
    const FileItem item = openFormAndReturn();
    form->findChild<QToolButton*>(QStringLiteral("addPostToolUse"))->click();
    HookRow* row = form->hookRows(HookList::postToolUse).first();
    row->field()->setFocus();
    row->field()->selectAll();
    QTest::keyClicks(row->field(), QStringLiteral("./check.sh"));
    // Still focused: switch to raw and save straight away.
    view->chooseMode(EditorMode::raw);
    ASSERT_TRUE(state->saveFile());
    EXPECT_TRUE(testsupport::readFile(item.path()).contains("    - command: ./check.sh\n"));
}

// Only the hooks section folds on a header click; the same click on the tools header leaves that
// section expanded.
TEST_F(SkillFormTest, HooksCardCollapsesAndTheOthersDoNot) {
    openForm("---\nname: demo\ndescription: d\n---\n");
    form->hooksSection()->headerButton()->click();
    EXPECT_FALSE(form->hooksSection()->isExpanded());
    form->toolsSection()->headerButton()->click();
    EXPECT_TRUE(form->toolsSection()->isExpanded());
}

// insertText goes through the shared state, not the form, at a cursor placed at the end of the
// content. The form must pick that text up, and a later field edit must write into the newer
// content.
TEST_F(SkillFormTest, TextInsertedWhileTheFormShowsIsNotOverwritten) {
    openForm("---\nname: demo\ndescription: d\n---\n\nbody");
    state->setCursorPosition(state->editorContent().size());
    state->insertText(QStringLiteral("\nsnippet"));
    settle();
    EXPECT_EQ(form->bodyEditor()->text(), QStringLiteral("body\nsnippet"));
    form->nameField()->lineEdit()->end(false);
    QTest::keyClicks(form->nameField()->lineEdit(), QStringLiteral("2"));
    EXPECT_TRUE(state->editorContent().endsWith(QStringLiteral("body\nsnippet")));
    EXPECT_TRUE(state->editorContent().contains(QStringLiteral("name: demo2\n")));
}

} // namespace

// Entries outside the offered chips show as chips of their own; removing one
// takes exactly that entry out of the file.
TEST_F(SkillFormTest, ToolsOutsideTheChipListShowAndCanBeRemoved) {
    // Read is one of the offered chips, while Bash(git log:*) and mcp__github__search are not.
    // Those two become extra chips in file order, and the header counts all three selections.
    openForm("---\nname: demo\nallowed-tools: Read, Bash(git log:*), mcp__github__search\n---\n"
             "Body\n");
    FormToolsPicker* picker = form->toolsPicker();
    ASSERT_EQ(picker->extraChips().size(), 2);
    EXPECT_EQ(picker->extraChips()[0]->tool(), QStringLiteral("Bash(git log:*)"));
    EXPECT_TRUE(picker->extraChips()[0]->isSelected());
    EXPECT_TRUE(picker->chip(QStringLiteral("Read"))->isSelected());
    EXPECT_EQ(picker->headerText(), QStringLiteral("3 selected"));
    EXPECT_TRUE(picker->extraChips()[0]->isVisibleTo(form));

    // Clicking the selected extra chip removes that entry and its chip. The line is rewritten with
    // the other two entries and their separator kept.
    picker->extraChips()[0]->click();
    settle();
    EXPECT_TRUE(state->editorContent().contains(
        QStringLiteral("\nallowed-tools: Read, mcp__github__search\n")))
        << state->editorContent().toStdString();
    EXPECT_FALSE(state->editorContent().contains(QStringLiteral("git log")));
    ASSERT_EQ(picker->extraChips().size(), 1);
    EXPECT_EQ(picker->headerText(), QStringLiteral("2 selected"));
}

// Hooks in the nested layout assistants document are not "No pre-tool hooks":
// the card says they are kept and edited in Raw mode, and a save keeps them.
TEST_F(SkillFormTest, NestedHooksShowConfiguredAndSurviveASave) {
    // Each PreToolUse entry here holds a matcher and its own hooks list rather than a bare
    // command.
    const QByteArray text = "---\n"
                            "name: demo\n"
                            "hooks:\n"
                            "  PreToolUse:\n"
                            "    - matcher: \"Bash\"\n"
                            "      hooks:\n"
                            "        - type: command\n"
                            "          command: \"./check.sh\"\n"
                            "---\n"
                            "Body\n";
    const FileItem item = open(QStringLiteral("proj/.claude/skills/demo/SKILL.md"), text);
    view->chooseMode(EditorMode::form);
    settle();
    form = view->skillFormEditor();
    // PreToolUse has entries, so its empty label is hidden even though no row shows them.
    // PostToolUse has none and keeps its label.
    EXPECT_EQ(form->hooksSection()->badge(), std::optional(QStringLiteral("Configured")));
    EXPECT_FALSE(form->noHooksLabel(SkillFormEditor::HookList::preToolUse)->isVisibleTo(form));
    EXPECT_TRUE(form->noHooksLabel(SkillFormEditor::HookList::postToolUse)->isVisibleTo(form));
    EXPECT_TRUE(form->keptHooksNote()->isVisibleTo(form));
    EXPECT_TRUE(form->keptHooksNote()->text().contains(QStringLiteral("Raw mode")));

    // An edit elsewhere and a save leave the hooks byte for byte.
    form->toolsPicker()->chip(QStringLiteral("Read"))->click();
    settle();
    ASSERT_TRUE(state->hasUnsavedChanges());
    ASSERT_TRUE(state->saveFile());
    const QByteArray saved = testsupport::readFile(item.path());
    // indexOf finds the top-level hooks key first, because the nested one comes later, so the
    // slice runs from it up to the closing ---. The saved file must contain that whole block
    // unchanged.
    EXPECT_TRUE(saved.contains(
        text.mid(text.indexOf("hooks:"), text.indexOf("---\nBody") - text.indexOf("hooks:"))))
        << saved.toStdString();
}

// Tools and a name the form cannot show stay as written: their fields say so
// and take no edit, and an edit elsewhere leaves their lines byte for byte.
TEST_F(SkillFormTest, KeysTheFormCannotShowAreKeptAndSaySo) {
    // A name written as a flow sequence and tools written as a mapping are shapes the form cannot
    // show as a field or as chips. Both controls are disabled with notes, while the plain
    // description stays editable.
    const QByteArray kept = "name: [demo, other]\nallowed-tools:\n  Read: yes\n";
    openForm("---\n" + kept + "description: Does things\n---\n\nBody\n");
    EXPECT_TRUE(form->keptNameNote()->isVisibleTo(form));
    EXPECT_TRUE(form->keptNameNote()->text().contains(QStringLiteral("Raw mode")));
    EXPECT_FALSE(form->nameField()->isEnabled());
    EXPECT_TRUE(form->keptToolsNote()->isVisibleTo(form));
    EXPECT_FALSE(form->toolsPicker()->isEnabled());
    EXPECT_FALSE(form->keptDescriptionNote()->isVisibleTo(form));
    EXPECT_TRUE(form->descriptionEditor()->isEnabled());

    typeText(form->descriptionEditor()->editor(), QStringLiteral(" well"));
    settle();
    // After the description edit, the kept lines still open the front matter unchanged.
    EXPECT_TRUE(state->editorContent().startsWith(QString::fromUtf8("---\n" + kept)))
        << state->editorContent().toStdString();
    EXPECT_TRUE(state->hasUnsavedChanges());

    // A file the form reads whole shows no note.
    ASSERT_TRUE(state->saveFile());
    // A flow list on the line below its key is read whole: no notes appear, the picker is enabled
    // and Grep is ticked.
    open(QStringLiteral("proj/.claude/skills/other/SKILL.md"),
         "---\nname: demo\nallowed-tools:\n  [Read, Grep]\n---\n\nBody\n");
    view->chooseMode(EditorMode::form);
    settle();
    form = view->skillFormEditor();
    EXPECT_FALSE(form->keptNameNote()->isVisibleTo(form));
    EXPECT_FALSE(form->keptToolsNote()->isVisibleTo(form));
    EXPECT_TRUE(form->toolsPicker()->isEnabled());
    EXPECT_TRUE(form->toolsPicker()->chip(QStringLiteral("Grep"))->isSelected());
}

// 200 body lines make the form taller than the view. ASSERT_GT stops the test when there is
// nothing to scroll, since a value of 0 would then prove nothing.
TEST_F(SkillFormTest, AnotherFileStartsItsFormAtTheTop) {
    QByteArray body;
    for (int i = 0; i < 200; ++i)
        body += "- step " + QByteArray::number(i) + "\n";
    openForm("---\nname: first\ndescription: The first skill\n---\n\n" + body);
    QScrollBar* bar = form->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // The first file is left scrolled to its bottom before the second opens.
    bar->setValue(bar->maximum());

    open(QStringLiteral("proj/.claude/skills/other/SKILL.md"),
         "---\nname: other\ndescription: Another skill\n---\n\n" + body);
    view->chooseMode(EditorMode::form);
    settle();
    // The page of the file left behind is no place to start reading this one.
    EXPECT_EQ(view->skillFormEditor()->verticalScrollBar()->value(), 0);
}

namespace {

// Adds an active window to SkillFormTest, because press sends key sequences to
// QApplication::focusWidget, so undo and redo go where the focus is.
class SkillFormUndoTest : public SkillFormTest {
protected:
    // Waits up to testsupport::waitLimitMs for the view's window to become active; the ASSERT ends
    // the test if it does not.
    void SetUp() override {
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get(), testsupport::waitLimitMs));
    }
    // Sends the platform's binding for a standard key to whichever widget has focus, then settles,
    // so the step lands where a user's keystroke would.
    static void press(QKeySequence::StandardKey key) {
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(key));
        settle();
    }
};

} // namespace

// Typing in a field is one step, as in the raw editor, and a chip is a step of
// its own: a word and a chip take exactly two Ctrl+Z, each leaving the focus
// on what it changed back.
TEST_F(SkillFormUndoTest, AWordAndAChipTakeTwoUndos) {
    // A word typed in the description and then a chip click make two steps. Each undo restores one
    // step and moves the focus back to the widget it changed.
    const QByteArray text = "---\nname: demo\ndescription: Does things\n---\n\n# Body\n";
    openForm(text);
    GrowingTextEdit* description = form->descriptionEditor()->editor();
    description->setFocus();
    description->moveCursor(QTextCursor::End);
    QTest::keyClicks(description, QStringLiteral(" quickly"));
    ToolChip* read = form->toolsPicker()->chip(QStringLiteral("Read"));
    read->click();
    settle();
    const QString edited = state->editorContent();
    ASSERT_TRUE(edited.contains(QStringLiteral("description: Does things quickly\n")));
    ASSERT_TRUE(edited.contains(QStringLiteral("allowed-tools: Read\n")));

    press(QKeySequence::Undo);
    EXPECT_TRUE(
        state->editorContent().contains(QStringLiteral("description: Does things quickly\n")));
    EXPECT_FALSE(state->editorContent().contains(QStringLiteral("allowed-tools")));
    EXPECT_TRUE(form->toolsPicker()->selectedTools().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), form->toolsPicker()->chip(QStringLiteral("Read")));

    press(QKeySequence::Undo);
    EXPECT_EQ(state->editorContent(), QString::fromUtf8(text));
    EXPECT_FALSE(state->hasUnsavedChanges());
    EXPECT_EQ(form->descriptionEditor()->text(), QStringLiteral("Does things"));
    EXPECT_EQ(QApplication::focusWidget(), description);
    // 11 is the length of 'Does things', so the cursor sits where the undone word began.
    EXPECT_EQ(description->textCursor().position(), 11);
    // No undo is left in the raw editor's document, so the two steps just undone were all it held.
    EXPECT_FALSE(view->rawEditor()->document()->isUndoAvailable());

    // Redo replays in the original order: first the word, with focus on the description, then the
    // chip.
    press(QKeySequence::Redo);
    EXPECT_EQ(form->descriptionEditor()->text(), QStringLiteral("Does things quickly"));
    EXPECT_EQ(QApplication::focusWidget(), description);
    press(QKeySequence::Redo);
    EXPECT_EQ(state->editorContent(), edited);
    EXPECT_EQ(form->toolsPicker()->selectedTools(), QStringList{QStringLiteral("Read")});
}

// A chip clicked in the form adds or takes out one item of the list as the
// file writes it: comment lines, quotation marks and every other line stay,
// and Ctrl+Z gives the file back byte for byte.
TEST_F(SkillFormUndoTest, ChipsChangeOneItemOfTheListAsTheFileWritesIt) {
    // The comment line between the name and the tools key must survive every rewrite of the tools.
    const QString head = "---\nname: pdf\n# the tools it may use, no more\n";
    const QString tail = "description: Fills forms.\n---\n\n# PDF\n";
    struct Case {
        const char* layout;
        QString tools;
        QString ticked;   // with Edit ticked
        QString unticked; // then Read unticked
    };
    const QString block =
        "allowed-tools:\n  # shell\n  - Bash\n  - \"Read\"  # files\n  # search\n  - 'Grep'\n";
    // In each layout the added item copies the quoting of the list's last item: 'Grep' gives
    // 'Edit', bare Grep gives bare Edit, and the multi-line flow list gains a comma after 'Grep'.
    // Removing Read takes out its whole item, trailing comment included, while comment lines
    // before it stay.
    const QList<Case> cases{
        {"block list", block, block + "  - 'Edit'\n",
         "allowed-tools:\n  # shell\n  - Bash\n  # search\n  - 'Grep'\n  - 'Edit'\n"},
        {"flow list on one line", "allowed-tools: ['Bash', \"Read\", Grep]  # granted\n",
         "allowed-tools: ['Bash', \"Read\", Grep, Edit]  # granted\n",
         "allowed-tools: ['Bash', Grep, Edit]  # granted\n"},
        {"flow list over lines",
         "allowed-tools: [\n  Bash,   # shell\n  # files\n  \"Read\",\n  'Grep'\n]\n",
         "allowed-tools: [\n  Bash,   # shell\n  # files\n  \"Read\",\n  'Grep',\n  'Edit'\n]\n",
         "allowed-tools: [\n  Bash,   # shell\n  # files\n  'Grep',\n  'Edit'\n]\n"},
        {"comma text", "allowed-tools: Bash, Read, Grep # three\n",
         "allowed-tools: Bash, Read, Grep, Edit # three\n",
         "allowed-tools: Bash, Grep, Edit # three\n"},
    };
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.layout);
        const QString file = head + c.tools + tail;
        // Each case opens its own path, s0 to s3, so it starts from its own unedited file.
        open(QStringLiteral("proj/.claude/skills/s%1/SKILL.md").arg(i), file.toUtf8());
        view->chooseMode(EditorMode::form);
        settle();
        form = view->skillFormEditor();
        FormToolsPicker* picker = form->toolsPicker();
        ASSERT_EQ(picker->selectedTools(), (QStringList{"Bash", "Read", "Grep"}));

        // Ctrl+Z goes where the focus is: on the chips, as after a click.
        picker->chip(QStringLiteral("Edit"))->setFocus();
        QTest::mouseClick(picker->chip(QStringLiteral("Edit")), Qt::LeftButton);
        settle();
        EXPECT_EQ(state->editorContent().toStdString(), (head + c.ticked + tail).toStdString());
        QTest::mouseClick(picker->chip(QStringLiteral("Read")), Qt::LeftButton);
        settle();
        EXPECT_EQ(state->editorContent().toStdString(), (head + c.unticked + tail).toStdString());
        EXPECT_EQ(picker->selectedTools(), (QStringList{"Bash", "Grep", "Edit"}));

        // Two undos, one per chip click, give back the file and clear the unsaved flag.
        press(QKeySequence::Undo);
        press(QKeySequence::Undo);
        EXPECT_EQ(state->editorContent().toStdString(), file.toStdString());
        EXPECT_FALSE(state->hasUnsavedChanges());
        EXPECT_EQ(picker->selectedTools(), (QStringList{"Bash", "Read", "Grep"}));
    }
}

// A chip ticks a tool into a value of any quoting and takes it out again
// without touching the quotation marks or the comment, and Ctrl+Z gives the
// file back byte for byte.
TEST_F(SkillFormUndoTest, ChipsKeepTheValuesQuotesAndComment) {
    // For each case, ticking Grep must keep the value's quoting, and unticking it must restore the
    // tools line exactly.
    struct Case {
        const char* what;
        QString tools;
        QString ticked; // with Grep ticked
    };
    // An empty flow list gets Grep inside its brackets, and a key with no value gets a plain comma
    // text.
    const QList<Case> cases{
        {"single quotes and a comment", "allowed-tools: 'Read' # mine\n",
         "allowed-tools: 'Read, Grep' # mine\n"},
        {"double quotes around a comma text", "allowed-tools: \"Read, Bash\"\n",
         "allowed-tools: \"Read, Bash, Grep\"\n"},
        {"a quoted star", "allowed-tools: \"*\"  # all\n", "allowed-tools: \"*, Grep\"  # all\n"},
        {"an empty list", "allowed-tools: [] # none\n", "allowed-tools: [Grep] # none\n"},
        {"no value", "allowed-tools:\n", "allowed-tools: Grep\n"},
    };
    // The file uses CRLF throughout, and crlf converts each case's lines the same way, so the
    // expected text also checks that added text keeps CRLF endings.
    const QString head = "---\r\nname: pdf\r\n";
    const QString tail = "description: Fills forms.\r\n---\r\n\r\n# PDF\r\n";
    const auto crlf = [](QString text) { return text.replace("\n", "\r\n"); };
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const QString file = head + crlf(c.tools) + tail;
        openForm(file.toUtf8(), QStringLiteral("proj/.claude/skills/q%1/SKILL.md").arg(i));
        ToolChip* grep = form->toolsPicker()->chip(QStringLiteral("Grep"));
        grep->setFocus();
        QTest::mouseClick(grep, Qt::LeftButton);
        settle();
        EXPECT_EQ(state->editorContent().toStdString(),
                  (head + crlf(c.ticked) + tail).toStdString());
        // A second click unticks Grep and brings back the exact original file, including quotes,
        // comment and line endings.
        QTest::mouseClick(grep, Qt::LeftButton);
        settle();
        EXPECT_EQ(state->editorContent().toStdString(), file.toStdString());

        // The first undo reverses the untick, not the tick: the file returns to its ticked form
        // and the chip is selected again.
        press(QKeySequence::Undo);
        EXPECT_EQ(state->editorContent().toStdString(),
                  (head + crlf(c.ticked) + tail).toStdString());
        EXPECT_TRUE(grep->isSelected());
        press(QKeySequence::Undo);
        EXPECT_EQ(state->editorContent().toStdString(), file.toStdString());
        EXPECT_FALSE(state->hasUnsavedChanges());
        EXPECT_FALSE(form->toolsPicker()->chip(QStringLiteral("Grep"))->isSelected());
    }
}

// The skill form's text fields, one line or several, give the focus on with
// Tab and Shift+Tab and with Ctrl+Tab and Ctrl+Shift+Tab, and type nothing:
// Tab walks from the name through the description, the chips and the hooks to
// the instructions and on, and Shift+Tab walks back the same way.
TEST_F(SkillFormTest, EveryTabKeyMovesOnFromTheTextFields) {
    // The file has a one-line name, a multi-line description and body, and a hook row between
    // them, so the walk crosses both kinds of text field.
    const QByteArray text = "---\nname: demo\ndescription: Does things\nhooks:\n  PreToolUse:\n"
                            "    - command: git fetch\n---\n\n# Body\n";
    openForm(text);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get(), testsupport::waitLimitMs));
    QWidget* name = form->nameField()->lineEdit();
    QWidget* description = form->descriptionEditor()->editor();
    QWidget* body = form->bodyEditor()->editor();

    // forward collects the focus chain from name to body. A widget seen twice fails the walk,
    // which catches both a stuck Tab and one that wraps round.
    name->setFocus(Qt::TabFocusReason);
    QList<QWidget*> forward{name};
    while (forward.last() != body) {
        QTest::keyClick(forward.last(), Qt::Key_Tab);
        ASSERT_FALSE(forward.contains(QApplication::focusWidget())) << "Tab is stuck or went round";
        forward.append(QApplication::focusWidget());
    }
    EXPECT_TRUE(forward.contains(description));
    EXPECT_TRUE(forward.contains(form->hookRows(HookList::preToolUse).first()->field()));
    // after is the first widget past the form, where Tab from the body lands.
    QTest::keyClick(body, Qt::Key_Tab);
    EXPECT_FALSE(form->isAncestorOf(QApplication::focusWidget())) << "Tab stays in the body";
    QWidget* after = QApplication::focusWidget();
    QTest::keyClick(after, Qt::Key_Tab, Qt::ShiftModifier);
    QList<QWidget*> backward{QApplication::focusWidget()};
    // Shift+Tab from after walks back, prepending each widget. The size bound stops the loop if
    // name is never reached, and the resulting chain must equal the forward one.
    while (backward.first() != name && backward.size() <= forward.size()) {
        QTest::keyClick(backward.first(), Qt::Key_Tab, Qt::ShiftModifier);
        backward.prepend(QApplication::focusWidget());
    }
    EXPECT_EQ(backward, forward);

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool forward;
    };
    // For each text field, three other tab chords must each move one step along the chain:
    // Ctrl+Tab forward, and Shift+Backtab and Ctrl+Shift+Backtab back.
    for (QWidget* field : {name, description, body}) {
        const qsizetype at = forward.indexOf(field);
        for (const Case& each :
             {Case{Qt::Key_Tab, Qt::ControlModifier, true},
              Case{Qt::Key_Backtab, Qt::ShiftModifier, false},
              Case{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false}}) {
            field->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(field, each.key, each.modifiers);
            // value covers the ends of the chain: forward from body gives after, and index -1
            // before name gives null, in which case the test only requires that focus left the
            // field.
            QWidget* expected = each.forward ? forward.value(at + 1, after) : forward.value(at - 1);
            if (expected)
                EXPECT_EQ(QApplication::focusWidget(), expected)
                    << field->metaObject()->className() << " "
                    << QKeySequence(each.key | each.modifiers).toString().toStdString();
            else
                EXPECT_NE(QApplication::focusWidget(), field);
        }
    }
    // No tab character was typed anywhere, so the content is exactly the opened file.
    EXPECT_EQ(state->editorContent(), QString::fromUtf8(text));
}
