/*
 * Checks that a file beginning with a byte-order mark is shown and edited as the text after it and
 * saved with the mark in front again. Both tests use the fixture's view, state, open() and
 * settle(). The first test runs each edit twice, once with the mark and once without. Each run
 * checks the buffer and the unsaved flag, saves, compares the bytes on disk, then reopens the
 * file. The second test checks that an untouched file, or one with every edit undone, saves back
 * to the exact bytes it was read from.
 */
#include "editor/claude_form_editor.h"
#include "editor/editor_fixture.h"
#include "editor/form_text_field.h"
#include "editor/raw_text_editor.h"
#include "editor/section_card.h"
#include "editor/skill_form_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

const QByteArray byteOrderMark("\xEF\xBB\xBF");
// The second test expects a doubled mark to show as this character followed by the text, so only
// the first mark is removed when a file is read.
const QChar markCharacter(0xFEFF);

// A file that starts with a byte-order mark is edited as the text after it,
// in every editor, and saved with the mark in front again; a file without one
// gets none.
class ByteOrderMarkEditingTest : public ::testing::Test, public EditorFixture {
protected:
    RawTextEditor* raw() const { return view->rawEditor(); }

    void showForm() {
        view->chooseMode(EditorMode::form);
        settle();
    }

    void showRaw() {
        view->chooseMode(EditorMode::raw);
        settle();
    }

    // Ctrl+Home in the raw editor, the way a user goes to the top.
    void caretToTheTop() {
        raw()->setFocus();
        // Going to the end first makes the Ctrl+Home a real caret move, even when the caret
        // already sits at the top.
        QTest::keyClick(raw(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(raw(), Qt::Key_Home, Qt::ControlModifier);
    }

    // QList::value returns a null pointer for an index out of range, so callers check the count
    // before using a card.
    SectionCard* card(int i) const { return view->claudeFormEditor()->cards().value(i); }
};

TEST_F(ByteOrderMarkEditingTest, EditsAtTheTopGoAfterTheMarkInEveryEditor) {
    using Edit = std::function<void()>;
    struct Case {
        const char* name;
        const char* path;
        QByteArray text; // without a mark
        Edit edit;
        QByteArray saved; // without a mark
    };
    const QList<Case> cases{
        {"raw: typing a heading at the top", "proj/CLAUDE.md", "# Title\n\nBody\n",
         [this] {
             caretToTheTop();
             QTest::keyClicks(raw(), QStringLiteral("# New"));
             // The expected result "# New\n# Title…" shows that the typed line lands before the
             // old first line and after the mark.
             QTest::keyClick(raw(), Qt::Key_Return);
         },
         "# New\n# Title\n\nBody\n"},
        {"raw: pasting at the top", "proj/.claude/skills/demo/SKILL.md",
         "---\nname: demo\n---\nBody\n",
         [this] {
             QApplication::clipboard()->setText(QStringLiteral("Intro\n"));
             caretToTheTop();
             QTest::keyClick(raw(), Qt::Key_V, Qt::ControlModifier);
         },
         "Intro\n---\nname: demo\n---\nBody\n"},
        {"raw: Delete at the top", "proj/AGENTS.md", "## Title\n",
         [this] {
             caretToTheTop();
             // Delete at the top removes the first '#' of "## Title", not the hidden mark, which
             // gives "# Title\n".
             QTest::keyClick(raw(), Qt::Key_Delete);
         },
         "# Title\n"},
        {"raw: everything selected and typed over", "proj/AGENTS.md", "# One\r\n\r\nTwo\r\n",
         [this] {
             raw()->setFocus();
             QTest::keyClick(raw(), Qt::Key_A, Qt::ControlModifier);
             // Select-all covers only the shown text, so typing over it leaves "x" on screen and
             // the mark before it on disk. The CR LF line ends go with the replaced text.
             QTest::keyClicks(raw(), QStringLiteral("x"));
         },
         "x"},
        {"raw: a snippet inserted at the top", "proj/CLAUDE.md", "# Title\n",
         [this] {
             caretToTheTop();
             // insertText writes at the state's cursor position, which the Ctrl+Home above set to
             // the start of the text.
             state->insertText(QStringLiteral("Lead "));
         },
         "Lead # Title\n"},
        {"section form: the first title", "proj/CLAUDE.md", "# Title\n\nBody\n",
         [this] {
             showForm();
             ASSERT_EQ(view->claudeFormEditor()->cards().size(), 1);
             QLineEdit* title = card(0)->titleField();
             EXPECT_EQ(title->text(), QStringLiteral("Title"));
             title->setFocus();
             // end(false) moves the caret to the end of the title without selecting, so the typed
             // "!" is appended.
             title->end(false);
             QTest::keyClicks(title, QStringLiteral("!"));
             showRaw();
         },
         "# Title!\n\nBody\n"},
        {"section form: the last section moved to the top", "proj/CLAUDE.md",
         "# A\n\nalpha\n\n# B\n\nbeta\n",
         [this] {
             showForm();
             ASSERT_EQ(view->claudeFormEditor()->cards().size(), 2);
             // The second section moved first must still be written after the mark, not before it.
             card(1)->moveUpButton()->click();
             settle();
             showRaw();
         },
         "# B\n\nbeta\n\n# A\n\nalpha\n"},
        {"skill form: the name", "proj/.claude/skills/demo/SKILL.md",
         "---\nname: demo\ndescription: Does things\n---\n\nBody\n",
         [this] {
             showForm();
             QLineEdit* name = view->skillFormEditor()->nameField()->lineEdit();
             EXPECT_EQ(name->text(), QStringLiteral("demo"));
             name->setFocus();
             name->end(false);
             QTest::keyClicks(name, QStringLiteral("s"));
             showRaw();
         },
         "---\nname: demos\ndescription: Does things\n---\n\nBody\n"},
    };
    for (const Case& c : cases) {
        // The same edit and expected text run without a mark, too, so a plain file must not gain
        // one.
        for (const bool marked : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (marked ? ", with a mark" : ", without a mark"));
            const QByteArray mark = marked ? byteOrderMark : QByteArray();
            // The mark, when used, goes only into the bytes on disk. All expectations about shown
            // text use c.text and c.saved alone.
            const FileItem item = open(QString::fromLatin1(c.path), mark + c.text);
            // Shown and edited without the mark.
            EXPECT_EQ(state->editorContent(), QString::fromUtf8(c.text));
            EXPECT_EQ(raw()->documentText(), QString::fromUtf8(c.text));
            EXPECT_FALSE(state->hasUnsavedChanges());

            c.edit();
            settle();
            EXPECT_FALSE(raw()->documentText().contains(markCharacter));
            EXPECT_EQ(state->editorContent(), QString::fromUtf8(c.saved));
            EXPECT_TRUE(state->hasUnsavedChanges());
            ASSERT_TRUE(state->saveFile());
            // The save must put back exactly the mark the file was opened with, or none.
            EXPECT_EQ(testsupport::readFile(item.path()), mark + c.saved);
            EXPECT_FALSE(state->hasUnsavedChanges());

            // Opened again, the file reads as it was saved.
            state->openFile(item);
            settle();
            EXPECT_EQ(state->editorContent(), QString::fromUtf8(c.saved));
            EXPECT_FALSE(state->hasUnsavedChanges());
            state->selectFile(item); // closed, for the next case
        }
    }
}

// Opening, undoing every edit and saving give the file back byte for byte.
TEST_F(ByteOrderMarkEditingTest, AnUntouchedOrUndoneFileSavesByteForByte) {
    struct Case {
        QByteArray bytes;
        QString shown;
    };
    const QList<Case> cases{
        {byteOrderMark + "# A\r\nb\nc", QStringLiteral("# A\r\nb\nc")},
        {byteOrderMark, QString()},
        {byteOrderMark + byteOrderMark + "two marks: the second is text\n",
         markCharacter + QStringLiteral("two marks: the second is text\n")},
        {"no mark\n", QStringLiteral("no mark\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        const FileItem item = open(QStringLiteral("proj/CLAUDE.md"), c.bytes);
        EXPECT_EQ(raw()->documentText(), c.shown);
        EXPECT_FALSE(state->hasUnsavedChanges());
        ASSERT_TRUE(state->saveFile());
        EXPECT_EQ(testsupport::readFile(item.path()), c.bytes);

        caretToTheTop();
        QTest::keyClicks(raw(), QStringLiteral("# New"));
        QTest::keyClick(raw(), Qt::Key_Return);
        EXPECT_TRUE(raw()->documentText().startsWith(QStringLiteral("# New")));
        EXPECT_TRUE(state->hasUnsavedChanges());
        // Undoing until nothing is left returns the document to its opening text. That text
        // matches the saved file, so the unsaved flag must clear.
        while (raw()->document()->isUndoAvailable())
            QTest::keyClick(raw(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(raw()->documentText(), c.shown);
        EXPECT_FALSE(state->hasUnsavedChanges());
        // Saving after the undo writes the original bytes again, including any mark, rather than
        // the shown text alone.
        ASSERT_TRUE(state->saveFile());
        EXPECT_EQ(testsupport::readFile(item.path()), c.bytes);
        state->selectFile(item); // closed, for the next file
    }
}

} // namespace
