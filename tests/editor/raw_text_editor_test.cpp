#include "editor/line_numbers_view.h"
#include "editor/raw_text_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <functional>
#include <random>

namespace {

class RawTextEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        editor.resize(600, 400);
        editor.show();
    }

    // Puts the caret after `graphemes` characters of the document text.
    void placeCaret(qsizetype graphemes) { editor.setCaretGraphemeOffset(graphemes); }

    void type(const QString& text) { QTest::keyClicks(&editor, text); }

    RawTextEditor editor;
};

TEST_F(RawTextEditorTest, TypedTextKeepsTheDocumentLineBreaks) {
    struct Case {
        const char* name;
        QString text;
        qsizetype caret; // graphemes
        QString typed;   // "\n" means Return
        QString expected;
    };
    const QList<Case> cases{
        {"lf", "a\nb\n", 1, "x\n", "ax\n\nb\n"},
        {"crlf", "a\r\nb\r\n", 1, "x\n", "ax\r\n\r\nb\r\n"},
        {"crlf_after_break", "a\r\nb\r\nc", 4, "y", "a\r\nb\r\nyc"},
        {"cr", "a\rb", 3, "\n", "a\rb\r"},
        // Breaks the user did not touch keep their form, whatever the first one is.
        {"mixed_untouched", "a\r\nb\nc\rd\u2029e", 8, "z", "a\r\nb\nc\rd\u2029ze"},
        // Characters the widget would rewrite on the way out stay as they are.
        {"nbsp_and_u2028", "a\u00A0b\u2028c", 5, "!", "a\u00A0b\u2028c!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.setDocumentText(c.text, true);
        QSignalSpy edits(&editor, &RawTextEditor::textEditedByUser);
        placeCaret(c.caret);
        for (QChar ch : c.typed) {
            if (ch == u'\n')
                QTest::keyClick(&editor, Qt::Key_Return);
            else
                type(QString(ch));
        }
        EXPECT_EQ(editor.documentText(), c.expected);
        ASSERT_FALSE(edits.isEmpty());
        EXPECT_EQ(edits.last().at(0).toString(), c.expected);
    }
}

TEST_F(RawTextEditorTest, DeletingAcrossCrLfBreaksStaysConsistent) {
    editor.setDocumentText(QStringLiteral("ab\r\ncd\r\nef"), true);
    placeCaret(3); // after "ab\r\n" (CR LF is one character)
    QTest::keyClick(&editor, Qt::Key_Backspace);
    EXPECT_EQ(editor.documentText(), QStringLiteral("abcd\r\nef"));
    QTest::keyClick(&editor, Qt::Key_End);
    QTest::keyClick(&editor, Qt::Key_Delete);
    EXPECT_EQ(editor.documentText(), QStringLiteral("abcdef"));

    // Select all and type: one replacement of everything.
    editor.setDocumentText(QStringLiteral("x\r\ny\r\n"), true);
    editor.selectAll();
    type(QStringLiteral("z"));
    EXPECT_EQ(editor.documentText(), QStringLiteral("z"));
}

// Each keystroke writes only what differs from the text two edits back; edits
// in any order, before, after and across each other, keep the text whole.
TEST_F(RawTextEditorTest, EditsAllOverTheTextKeepItWhole) {
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("line %1 of the text\n").arg(i);
    editor.setDocumentText(text, true);
    std::mt19937 random(7);
    const auto pick = [&random](int bound) {
        return int(std::uniform_int_distribution<int>(0, std::max(0, bound))(random));
    };
    for (int step = 0; step < 400; ++step) {
        const int length = editor.document()->characterCount() - 1;
        QTextCursor cursor = editor.textCursor();
        // Mostly near the last edit, as typing goes; sometimes anywhere.
        const int at =
            step % 5 == 0 ? pick(length) : std::clamp(cursor.position() + pick(20) - 10, 0, length);
        cursor.setPosition(at);
        if (step % 7 == 3)
            cursor.setPosition(std::min(length, at + pick(30)), QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
        switch (step % 4) {
        case 0:
            type(QStringLiteral("ab").left(1 + pick(1)));
            break;
        case 1:
            QTest::keyClick(&editor, Qt::Key_Backspace);
            break;
        case 2:
            QTest::keyClick(&editor, Qt::Key_Delete);
            break;
        default:
            QTest::keyClick(&editor, Qt::Key_Return);
            break;
        }
        ASSERT_EQ(editor.documentText(), editor.document()->toPlainText()) << "step " << step;
    }
}

TEST_F(RawTextEditorTest, TextFromElsewhereKeepsCaretAndUndoHistory) {
    editor.setDocumentText(QStringLiteral("one\r\ntwo\r\n"), true);
    placeCaret(7); // after "one\r\ntwo"
    type(QStringLiteral("!"));
    ASSERT_EQ(editor.documentText(), QStringLiteral("one\r\ntwo!\r\n"));

    QSignalSpy edits(&editor, &RawTextEditor::textEditedByUser);
    // An insert at the top made by someone else: shown, not reported back.
    editor.setDocumentText(QStringLiteral("zero\r\none\r\ntwo!\r\n"));
    EXPECT_EQ(edits.count(), 0);
    EXPECT_EQ(editor.document()->blockCount(), 4);
    EXPECT_EQ(editor.caretGraphemeOffset(), 13); // still after "two!"

    // Undo walks back through the outside change and then the typing.
    editor.undo();
    EXPECT_EQ(editor.documentText(), QStringLiteral("one\r\ntwo!\r\n"));
    editor.undo();
    EXPECT_EQ(editor.documentText(), QStringLiteral("one\r\ntwo\r\n"));
    EXPECT_EQ(edits.count(), 2);

    // The same text again is not pushed at all.
    const int revision = editor.document()->revision();
    editor.setDocumentText(QStringLiteral("one\r\ntwo\r\n"));
    EXPECT_EQ(editor.document()->revision(), revision);

    // A new document starts a fresh history.
    editor.setDocumentText(QStringLiteral("other"), true);
    EXPECT_FALSE(editor.document()->isUndoAvailable());
}

TEST_F(RawTextEditorTest, CaretIsReportedInCharacters) {
    // A letter with a combining accent and an emoji with a modifier are one character each.
    editor.setDocumentText(QStringLiteral("e\u0301\U0001F44D\U0001F3FD\r\nab"), true);
    QSignalSpy carets(&editor, &RawTextEditor::caretMoved);
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    ASSERT_FALSE(carets.isEmpty());
    EXPECT_EQ(carets.last().at(0).value<qsizetype>(), 5);
    QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(carets.last().at(0).value<qsizetype>(), 0);
    QTest::keyClick(&editor, Qt::Key_Right);
    EXPECT_EQ(carets.last().at(0).value<qsizetype>(), 1);
    QTest::keyClick(&editor, Qt::Key_Down);
    EXPECT_GE(carets.last().at(0).value<qsizetype>(), 3);

    placeCaret(2);
    type(QStringLiteral("x"));
    EXPECT_EQ(carets.last().at(0).value<qsizetype>(), 3);
    EXPECT_EQ(editor.documentText(), QStringLiteral("e\u0301\U0001F44D\U0001F3FDx\r\nab"));
}

TEST_F(RawTextEditorTest, GutterCountsLinesWithCrLfAsOneBreak) {
    struct Case {
        QString text;
        qsizetype lines;
    };
    const QList<Case> cases{
        {QString(), 1},
        {QStringLiteral("abc\n"), 2},
        {QStringLiteral("abc\r\n"), 2},
        {QStringLiteral("one\r\ntwo"), 2},
        {QStringLiteral("a\n\nb"), 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineNumbersView::lineCount(c.text), c.lines) << c.text.toStdString();
        editor.setDocumentText(c.text, true);
        EXPECT_EQ(editor.lineNumbers()->shownLineCount(), c.lines) << c.text.toStdString();
    }
}

TEST_F(RawTextEditorTest, GutterCanBeHidden) {
    EXPECT_TRUE(editor.lineNumbers()->isVisible());
    EXPECT_GE(editor.lineNumbers()->width(), 50);
    const int withGutter = editor.viewport()->x();
    editor.setLineNumbersVisible(false);
    EXPECT_FALSE(editor.lineNumbers()->isVisible());
    EXPECT_LT(editor.viewport()->x(), withGutter);
}

TEST_F(RawTextEditorTest, ReadOnlyTakesNoEdits) {
    editor.setDocumentText(QStringLiteral("Error loading file: gone"), true);
    editor.setReadOnly(true);
    QSignalSpy edits(&editor, &RawTextEditor::textEditedByUser);
    type(QStringLiteral("x"));
    QTest::keyClick(&editor, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(edits.count(), 0);
    EXPECT_EQ(editor.documentText(), QStringLiteral("Error loading file: gone"));
}

} // namespace

namespace {

// Text pushed from elsewhere (a form edit) keeps the break index right, so the
// user's next keystroke lands where the caret shows and breaks keep their form.
TEST_F(RawTextEditorTest, PushedTextKeepsTheBreakIndex) {
    struct Case {
        const char* name;
        QString start;
        QString pushed;
        qsizetype caret; // graphemes (a CR LF is one), in the pushed text
        QString expected;
    };
    const QList<Case> cases{
        {"lf_stays_lf", "a\nb\nc", "a\nbb\nc", 5, "a\nbb\nxc"},
        {"lf_gains_crlf", "a\nb", "a\nb\r\nc", 4, "a\nb\r\nxc"},
        {"cr_gets_its_lf", "a\rb", "a\r\nb", 2, "a\r\nxb"},
        {"crlf_loses_one", "a\r\nb\r\nc", "a\r\nbc", 2, "a\r\nxbc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.setDocumentText(c.start, true);
        editor.setDocumentText(c.pushed);
        EXPECT_EQ(editor.documentText(), c.pushed);
        placeCaret(c.caret);
        type(QStringLiteral("x"));
        EXPECT_EQ(editor.documentText(), c.expected);
    }
}

} // namespace

namespace {

// Undo and redo put back the very line breaks an edit took away or brought,
// whatever the document's own break is: undoing every edit gives the text
// back exactly, and redoing them all gives the edited text again.
class RawTextEditorHistoryTest : public RawTextEditorTest {
protected:
    // Selects from `from` to `to` (graphemes; a CR LF is one).
    void select(qsizetype from, qsizetype to) {
        placeCaret(from);
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(cursor.position() + int(to - from), QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&editor, Qt::Key(key), modifiers);
    }
    void undo() { key(Qt::Key_Z, Qt::ControlModifier); }
    void redo() { key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
    // The widget's text and the document text, every break an LF: the two
    // agree while the editor keeps its text in step with the widget.
    QString shownText() const {
        return editor.document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
    }
    QString documentWithLf() const {
        QString text = editor.documentText();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        for (QChar& c : text)
            if (c == u'\r' || c == QChar::ParagraphSeparator)
                c = u'\n';
        return text;
    }
};

TEST_F(RawTextEditorHistoryTest, UndoAndRedoGiveBackTheExactLineBreaks) {
    using Edit = std::function<void()>;
    struct Case {
        const char* name;
        QString text;
        Edit edit;
        QString edited;
    };
    const QList<Case> cases{
        {"two lines selected and deleted", "# A\r\nb\nc\n",
         [this] {
             select(0, 6);
             key(Qt::Key_Delete);
         },
         "c\n"},
        {"every break deleted with Backspace", "a\r\nb\nc\rd\u2029e",
         [this] {
             for (qsizetype at : {8, 6, 4, 2}) {
                 placeCaret(at);
                 key(Qt::Key_Backspace);
             }
         },
         "abcde"},
        {"every break deleted with Delete", "a\nb\r\nc\rd",
         [this] {
             for (qsizetype at : {1, 2, 3}) {
                 placeCaret(at);
                 key(Qt::Key_Delete);
             }
         },
         "abcd"},
        {"a selection typed over", "x\ny\r\nz\rw",
         [this] {
             select(1, 5);
             QTest::keyClicks(&editor, QStringLiteral("Q"));
         },
         "xQ\rw"},
        {"Return typed between foreign breaks", "a\r\nb\nc\n",
         [this] {
             placeCaret(4);
             key(Qt::Key_Return);
             QTest::keyClicks(&editor, QStringLiteral("new"));
         },
         "a\r\nb\n\r\nnewc\n"},
        {"cut and pasted back", "# A\r\nb\nc\rd",
         [this] {
             select(0, 6);
             key(Qt::Key_X, Qt::ControlModifier);
             key(Qt::Key_V, Qt::ControlModifier);
         },
         "# A\r\nb\r\nc\rd"},
        {"deleted, undone, edited elsewhere", "# A\r\nb\nc\n",
         [this] {
             select(3, 6);
             key(Qt::Key_Delete);
             undo();
             placeCaret(7);
             QTest::keyClicks(&editor, QStringLiteral("!"));
             select(0, 6);
             key(Qt::Key_Backspace);
         },
         "c!\n"},
        // A lone CR and an LF side by side would read back as one break.
        {"Return typed after a lone CR", "a\nb\rc",
         [this] {
             placeCaret(4);
             key(Qt::Key_Return);
         },
         "a\nb\r\r\nc"},
        {"the text between a CR and an LF deleted", "a\rx\nb",
         [this] {
             placeCaret(2);
             key(Qt::Key_Delete);
         },
         "a\r\r\nb"},
        {"a change pushed from outside", "a\r\nb\nc\rd",
         [this] {
             editor.setDocumentText(QStringLiteral("a\r\nbc\rd"));
             placeCaret(1);
             key(Qt::Key_Delete);
         },
         "abc\rd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.setDocumentText(c.text, true);
        QSignalSpy edits(&editor, &RawTextEditor::textEditedByUser);
        c.edit();
        ASSERT_EQ(editor.documentText(), c.edited);
        ASSERT_EQ(documentWithLf(), shownText());

        int undos = 0;
        while (editor.document()->isUndoAvailable()) {
            undo();
            ++undos;
            ASSERT_EQ(documentWithLf(), shownText()) << "undo " << undos;
        }
        EXPECT_EQ(editor.documentText(), c.text);
        ASSERT_FALSE(edits.isEmpty());
        EXPECT_EQ(edits.last().at(0).toString(), c.text);

        while (editor.document()->isRedoAvailable())
            redo();
        EXPECT_EQ(editor.documentText(), c.edited);
        EXPECT_EQ(edits.last().at(0).toString(), c.edited);

        // Back and forth once more, one step at a time.
        for (int i = 0; i < undos; ++i)
            undo();
        EXPECT_EQ(editor.documentText(), c.text);
        for (int i = 0; i < undos; ++i)
            redo();
        EXPECT_EQ(editor.documentText(), c.edited);
    }
}

// Random edits of a text with every kind of break: each undo lands on a text
// the editor held before, in order, down to the first; redo comes back up.
TEST_F(RawTextEditorHistoryTest, RandomEditsUndoneAndRedoneKeepEveryBreak) {
    const QStringList breaks{QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r"),
                             QStringLiteral("\u2029")};
    std::mt19937 random(11);
    const auto pick = [&random](int bound) {
        return int(std::uniform_int_distribution<int>(0, std::max(0, bound))(random));
    };
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("line %1").arg(i) + breaks[pick(3)];
    QApplication::clipboard()->setText(QStringLiteral("p\nq"));
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        editor.setDocumentText(text, true);
        QStringList seen{text};
        for (int step = 0; step < 80; ++step) {
            const int length = editor.document()->characterCount() - 1;
            QTextCursor cursor = editor.textCursor();
            cursor.setPosition(pick(length));
            if (step % 3 == 1)
                cursor.setPosition(std::min(length, cursor.position() + pick(40)),
                                   QTextCursor::KeepAnchor);
            editor.setTextCursor(cursor);
            switch (pick(6)) {
            case 0:
                QTest::keyClicks(&editor, QStringLiteral("ab").left(1 + pick(1)));
                break;
            case 1:
                key(Qt::Key_Backspace);
                break;
            case 2:
                key(Qt::Key_Delete);
                break;
            case 3:
                key(Qt::Key_Return);
                break;
            case 4:
                key(Qt::Key_V, Qt::ControlModifier);
                break;
            case 5: {
                // A form or an insert changes the text from outside, breaks and all.
                QString pushed = editor.documentText();
                const int at = pick(int(pushed.size()));
                pushed.insert(at, QStringLiteral("x") + breaks[pick(3)]);
                if (pick(1) == 0) {
                    const qsizetype end = std::min<qsizetype>(pushed.size(), at + 2 + pick(10));
                    pushed.remove(at + 2, end - (at + 2));
                }
                editor.setDocumentText(pushed);
                break;
            }
            default:
                if (editor.document()->isUndoAvailable()) {
                    undo();
                    const qsizetype found = seen.lastIndexOf(editor.documentText());
                    ASSERT_GE(found, 0) << "an undo gave a text never shown, step " << step;
                    seen.resize(found + 1);
                }
                break;
            }
            ASSERT_EQ(documentWithLf(), shownText()) << "step " << step;
            if (editor.documentText() != seen.last())
                seen.append(editor.documentText());
        }
        // Steps undone last come back first.
        while (editor.document()->isRedoAvailable()) {
            redo();
            seen.append(editor.documentText());
        }
        const QString edited = editor.documentText();
        qsizetype at = seen.size() - 1;
        while (editor.document()->isUndoAvailable()) {
            undo();
            // A step may leave the text as it was (a selection typed over with itself).
            const qsizetype found = seen.lastIndexOf(editor.documentText(), at);
            ASSERT_GE(found, 0) << "an undo gave a text never shown";
            at = found;
        }
        EXPECT_EQ(editor.documentText(), text);
        while (editor.document()->isRedoAvailable())
            redo();
        EXPECT_EQ(editor.documentText(), edited);
    }
}

} // namespace
