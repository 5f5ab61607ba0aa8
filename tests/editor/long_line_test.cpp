#include "editor/line_numbers_view.h"
#include "editor/raw_text_editor.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <random>

namespace {

// `length` characters of prose on one line, ASCII: a character is a UTF-16
// unit, so caret offsets and text offsets agree.
QString prose(qsizetype length, int seed = 0) {
    QString line;
    for (int i = seed; line.size() < length; ++i)
        line += QStringLiteral("word%1 and more ").arg(i);
    line.truncate(length);
    return line;
}

int longestBlock(const QTextDocument* document) {
    int longest = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        longest = std::max(longest, block.length() - 1);
    return longest;
}

class LongLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        editor.resize(600, 400);
        editor.show();
    }

    // Lets the editor finish what it does once an edit is over.
    static void settle() { QCoreApplication::processEvents(); }

    // The text offset of a document position, as the caret reports it.
    qsizetype offsetAt(int position) {
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(position);
        editor.setTextCursor(cursor);
        return editor.caretGraphemeOffset();
    }

    void select(int anchor, int position) {
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
    }

    // The first block that a soft break starts (the text has no break there).
    QTextBlock firstPart() const {
        for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
            if (block.position() > 0 && block.text().size() > 0 &&
                block.previous().text().size() > 3000)
                return block;
        }
        return editor.document()->firstBlock().next();
    }

    RawTextEditor editor;
};

TEST_F(LongLineTest, LongLinesShowInPartsTheTextDoesNotHold) {
    const QString text =
        prose(300000) + QStringLiteral("\nshort line\n") + prose(9000, 5) + QStringLiteral("\n");
    editor.setDocumentText(text, true);
    // Parted as it opens: no block of the whole line is ever laid out.
    EXPECT_LE(longestBlock(editor.document()), 8192);
    EXPECT_GT(editor.document()->blockCount(), 60);
    EXPECT_EQ(editor.documentText(), text);
    EXPECT_EQ(editor.lineNumbers()->shownLineCount(), 4);

    // Copying everything gives the text back, with no break it does not hold.
    editor.selectAll();
    editor.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), text);
    // So does a piece across the parts of a line.
    const QTextBlock part = firstPart();
    const qsizetype from = offsetAt(part.position() - 100);
    const qsizetype to = offsetAt(part.position() + 100);
    select(part.position() - 100, part.position() + 100);
    editor.copy();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              text.mid(from, to - from).toStdString());
}

// Each key acts on the text as on one long line: typing, deleting and breaking
// at random places, at the parts' edges and over them, with the text kept
// alongside, while the texts of the last edits are still held elsewhere (as
// the inspector holds the one it reads); then undo walks back to the start
// and redo forward again.
TEST_F(LongLineTest, EditsAnywhereKeepTheTextAndTheCaret) {
    const QString start = prose(12000) + QStringLiteral("\nshort\n") + prose(9000, 3);
    editor.setDocumentText(start, true);
    QString expected = start;
    QList<QString> held;
    std::mt19937 random(11);
    const auto pick = [&random](int bound) {
        return int(std::uniform_int_distribution<int>(0, std::max(0, bound))(random));
    };
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        QTextDocument* document = editor.document();
        const int length = document->characterCount() - 1;
        // Often at a part's first or last position, where a soft break is next.
        const QTextBlock block = document->findBlockByNumber(pick(document->blockCount() - 1));
        int at = pick(length);
        if (step % 3 == 1)
            at = block.position();
        else if (step % 3 == 2)
            at = block.position() + block.length() - 1;
        qsizetype from = offsetAt(at);
        qsizetype to = from;
        if (step % 11 == 5 && block.next().isValid()) {
            // Over the break after the block, and nothing else when it is soft.
            const int end = block.next().position() + (step % 2 ? 0 : pick(30));
            to = offsetAt(std::min(end, length));
            from = offsetAt(at = block.position() + block.length() - 1);
            select(at, std::min(end, length));
        } else if (step % 7 == 3) {
            const int end = std::min(length, at + pick(3000));
            to = offsetAt(end);
            select(at, end);
        }
        const bool selection = to != from;
        switch (step % 5) {
        case 0:
        case 1:
            QTest::keyClicks(&editor, QStringLiteral("x"));
            expected.replace(from, to - from, QStringLiteral("x"));
            from += 1;
            break;
        case 2:
            QTest::keyClick(&editor, Qt::Key_Backspace);
            if (!selection && from > 0)
                expected.remove(--from, 1);
            else
                expected.remove(from, to - from);
            break;
        case 3:
            QTest::keyClick(&editor, Qt::Key_Delete);
            expected.remove(from, selection ? to - from : 1);
            break;
        default:
            QTest::keyClick(&editor, Qt::Key_Return);
            expected.replace(from, to - from, QStringLiteral("\n"));
            from += 1;
            break;
        }
        settle();
        if (step % 4 == 0)
            held.append(editor.documentText());
        if (held.size() > 2)
            held.removeFirst();
        ASSERT_EQ(editor.documentText().toStdString(), expected.toStdString());
        ASSERT_EQ(editor.caretGraphemeOffset(), from);
        ASSERT_LE(longestBlock(document), 8192);
    }

    const QString end = expected;
    while (editor.document()->isUndoAvailable())
        editor.undo();
    EXPECT_EQ(editor.documentText(), start);
    while (editor.document()->isRedoAvailable())
        editor.redo();
    EXPECT_EQ(editor.documentText(), end);
}

// The caret is reported in characters however long the line, among accents,
// emoji, ideographs and Hangul, after edits before, at and after the place it
// was last counted from.
TEST_F(LongLineTest, CaretCountsCharactersAlongALongLine) {
    const QStringList pieces{QStringLiteral("plain words "),
                             QStringLiteral("e\u0301 "),
                             QStringLiteral("\U0001F44D\U0001F3FD"),
                             QStringLiteral("漢字か\u3099な"),
                             QStringLiteral("한국어 "),
                             QStringLiteral(" \u0301x")};
    QString text;
    for (int i = 0; text.size() < 15000; ++i)
        text += pieces[i * 7 % pieces.size()];
    editor.setDocumentText(text + QStringLiteral("\nend\n"), true);
    std::mt19937 random(5);
    const auto pick = [&random](int bound) {
        return int(std::uniform_int_distribution<int>(0, std::max(0, bound))(random));
    };
    const QStringList typed{QStringLiteral("a"),          QStringLiteral("\u0301"),
                            QStringLiteral("字"),         QStringLiteral("한"),
                            QStringLiteral("\U0001F44D"), QStringLiteral(" ")};
    const auto caretIsCounted = [this] {
        const qsizetype offset = editor.textOffset(editor.textCursor().position());
        return editor.caretGraphemeOffset() ==
               textutil::utf16ToGrapheme(editor.documentText(), offset);
    };
    int at = editor.document()->characterCount() / 2;
    for (int step = 0; step < 200; ++step) {
        SCOPED_TRACE(step);
        const int length = editor.document()->characterCount() - 1;
        at = std::clamp(step % 4 == 0 ? pick(length) : at + pick(40) - 20, 0, length);
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(at);
        editor.setTextCursor(cursor);
        ASSERT_TRUE(caretIsCounted());
        if (step % 3 == 0) {
            // As an input method commits it: QTest types ASCII only.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                          typed[step / 3 % typed.size()]);
            QApplication::sendEvent(&editor, &key);
        } else if (step % 3 == 1) {
            QTest::keyClick(&editor, Qt::Key_Backspace);
        }
        settle();
        ASSERT_TRUE(caretIsCounted());
        at = editor.textCursor().position();
    }
    EXPECT_NE(editor.documentText(), text + QStringLiteral("\nend\n"));
}

TEST_F(LongLineTest, KeysAtASoftBreakActOnTheText) {
    const QString text = prose(10000);
    struct Case {
        const char* name;
        bool atPartStart; // else at the end of the part before
        QList<int> keys;  // Qt::Key values; letters type themselves
        std::function<QString(QString, qsizetype)> expect;
    };
    const QList<Case> cases{
        {"backspace after it",
         true,
         {Qt::Key_Backspace},
         [](QString t, qsizetype k) { return t.remove(k - 1, 1); }},
        {"delete before it",
         false,
         {Qt::Key_Delete},
         [](QString t, qsizetype k) { return t.remove(k, 1); }},
        {"return after it",
         true,
         {Qt::Key_Return},
         [](QString t, qsizetype k) { return t.insert(k, u'\n'); }},
        {"return before it",
         false,
         {Qt::Key_Return},
         [](QString t, qsizetype k) { return t.insert(k, u'\n'); }},
        {"letter after it",
         true,
         {Qt::Key_Q},
         [](QString t, qsizetype k) { return t.insert(k, u'q'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.setDocumentText(text, true);
        const QTextBlock part = firstPart();
        const qsizetype offset = offsetAt(part.position());
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(c.atPartStart ? part.position() : part.position() - 1);
        editor.setTextCursor(cursor);
        for (int key : c.keys)
            QTest::keyClick(&editor, Qt::Key(key));
        settle();
        EXPECT_EQ(editor.documentText(), c.expect(text, offset));
    }

    // Arrows step over a soft break as over nothing: one key, one character.
    editor.setDocumentText(text, true);
    const qsizetype edge = offsetAt(firstPart().position());
    QTest::keyClick(&editor, Qt::Key_Left);
    EXPECT_EQ(editor.caretGraphemeOffset(), edge - 1);
    QTest::keyClick(&editor, Qt::Key_Right);
    QTest::keyClick(&editor, Qt::Key_Right);
    EXPECT_EQ(editor.caretGraphemeOffset(), edge + 1);
    QTest::keyClick(&editor, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&editor, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    EXPECT_EQ(editor.documentText(), QString(text).remove(edge - 1, 2));

    // A word deleted back from just after a soft break leaves the text.
    editor.setDocumentText(text, true);
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(firstPart().position());
    editor.setTextCursor(cursor);
    QTest::keyClick(&editor, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_LT(editor.documentText().size(), text.size());

    // Return after text typed into a part the user emptied is a break of the
    // text, whatever the typing format took from the soft break before it.
    editor.setDocumentText(text, true);
    const QTextBlock part = firstPart();
    const qsizetype from = offsetAt(part.position());
    const qsizetype to = from + part.length() - 1;
    select(part.position(), part.position() + part.length() - 1);
    QTest::keyClick(&editor, Qt::Key_Delete);
    QTest::keyClicks(&editor, QStringLiteral("ab"));
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClicks(&editor, QStringLiteral("c"));
    settle();
    QString expected = text;
    expected.replace(from, to - from, QStringLiteral("ab\nc"));
    EXPECT_EQ(editor.documentText(), expected);
    EXPECT_EQ(editor.lineNumbers()->shownLineCount(), 2);
}

// Text typed in one go (as an input method commits it) that makes a part too
// long is parted with the keystroke, in the same undo step.
TEST_F(LongLineTest, ATypedRunIsPartedWithItsKeystroke) {
    const QString text = QStringLiteral("one\n") + prose(6000) + QStringLiteral("\ntwo\n");
    editor.setDocumentText(text, true);
    editor.setCaretGraphemeOffset(10);
    const QString typed = prose(9000, 7);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
    QApplication::sendEvent(&editor, &key);
    settle();
    EXPECT_LE(longestBlock(editor.document()), 8192);
    const QString expected = QString(text).insert(10, typed);
    EXPECT_EQ(editor.documentText(), expected);
    EXPECT_EQ(editor.caretGraphemeOffset(), 10 + typed.size());
    EXPECT_EQ(editor.lineNumbers()->shownLineCount(), 4);
    editor.undo();
    EXPECT_EQ(editor.documentText(), text);
    editor.redo();
    EXPECT_EQ(editor.documentText(), expected);
    EXPECT_LE(longestBlock(editor.document()), 8192);

    // A letter typed over a soft break joins two parts into one too long:
    // parted once the event loop turns, in the letter's undo step.
    const QString line = prose(16000, 3);
    editor.setDocumentText(line, true);
    const QTextBlock last = editor.document()->lastBlock();
    ASSERT_GT(last.length() - 1, 8192 / 2);
    const qsizetype at = offsetAt(last.position());
    select(last.position() - 2, last.position() + 1);
    QTest::keyClicks(&editor, QStringLiteral("x"));
    settle();
    const QString joined = QString(line).replace(at - 1, 2, QStringLiteral("x"));
    EXPECT_EQ(editor.documentText(), joined);
    EXPECT_LE(longestBlock(editor.document()), 8192);
    editor.undo();
    EXPECT_EQ(editor.documentText(), line);
    editor.redo();
    EXPECT_EQ(editor.documentText(), joined);
}

TEST_F(LongLineTest, PastedAndPushedLongLinesArePartedAtOnce) {
    editor.setDocumentText(QStringLiteral("one\ntwo\n"), true);
    QSignalSpy edits(&editor, &RawTextEditor::textEditedByUser);
    const QString line = prose(200000);
    QApplication::clipboard()->setText(line);
    editor.setCaretGraphemeOffset(4);
    editor.paste();
    // Before the event loop runs: the paste itself laid out no long block.
    EXPECT_LE(longestBlock(editor.document()), 8192);
    const QString pasted = QStringLiteral("one\n") + line + QStringLiteral("two\n");
    EXPECT_EQ(editor.documentText(), pasted);
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits.last().at(0).toString(), pasted);
    EXPECT_EQ(editor.caretGraphemeOffset(), 4 + line.size());
    editor.undo();
    EXPECT_EQ(editor.documentText(), QStringLiteral("one\ntwo\n"));

    // Text from elsewhere (a form, a snippet) that brings a long line, then
    // shortens it to a few words.
    const QString pushed = QStringLiteral("one\n") + prose(50000, 9) + QStringLiteral("\ntwo\n");
    editor.setDocumentText(pushed);
    EXPECT_LE(longestBlock(editor.document()), 8192);
    EXPECT_EQ(editor.documentText(), pushed);
    EXPECT_EQ(editor.lineNumbers()->shownLineCount(), 4);
    editor.setDocumentText(QStringLiteral("one\nword9 and\ntwo\n"));
    EXPECT_EQ(editor.documentText(), QStringLiteral("one\nword9 and\ntwo\n"));
    EXPECT_EQ(editor.document()->blockCount(), 4);
    editor.setCaretGraphemeOffset(9);
    QTest::keyClicks(&editor, QStringLiteral("!"));
    EXPECT_EQ(editor.documentText(), QStringLiteral("one\nword9! and\ntwo\n"));
}

} // namespace
