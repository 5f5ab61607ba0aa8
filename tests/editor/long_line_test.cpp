#include "editor/editor_fixture.h"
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
#include <functional>
#include <random>
#include <vector>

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

// A key that makes a block too long (a run typed in one go at the end of a
// part on view, two lines of a few thousand characters joined by Backspace or
// Delete) is parted with it: one undo takes the key back whole, and no long
// block is laid out on the way there or back.
TEST_F(LongLineTest, AKeyThatJoinsLongLinesIsOneUndoStep) {
    const QString first = prose(6000);
    const QString second = prose(5000, 3);
    const QString typed = prose(9000, 7);
    struct Case {
        const char* name;
        qsizetype caret;
        std::function<void()> key;
        QString expected;
    };
    const QList<Case> cases{
        {"run typed at the end of a line", first.size(),
         [this, &typed] {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
             QApplication::sendEvent(&editor, &key);
         },
         first + typed + u'\n' + second},
        {"backspace at the start of the second line", first.size() + 1,
         [this] { QTest::keyClick(&editor, Qt::Key_Backspace); }, first + second},
        {"delete at the end of the first line", first.size(),
         [this] { QTest::keyClick(&editor, Qt::Key_Delete); }, first + second},
    };
    const QString text = first + u'\n' + second;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.setDocumentText(text, true);
        editor.setCaretGraphemeOffset(c.caret);
        // Laid out as a person sees it before the key.
        editor.grab();
        c.key();
        EXPECT_LE(longestBlock(editor.document()), 8192);
        EXPECT_EQ(editor.documentText(), c.expected);
        editor.undo();
        EXPECT_EQ(editor.documentText(), text);
        EXPECT_LE(longestBlock(editor.document()), 8192);
        EXPECT_FALSE(editor.document()->isUndoAvailable());
        editor.redo();
        EXPECT_EQ(editor.documentText(), c.expected);
        EXPECT_LE(longestBlock(editor.document()), 8192);
    }
}

// A letter typed over a soft break joins two parts into one too long, and
// the parting joins the letter's undo step: undo still gives back the breaks
// the edits before took, in their own form.
TEST_F(LongLineTest, PartingAfterAKeyKeepsTheExactBreaksForUndo) {
    const QString text = QStringLiteral("a\nb\rc\r\n") + prose(16000);
    editor.setDocumentText(text, true);
    // A lone CR removed: undo must bring back a CR, not the typed break (LF).
    editor.setCaretGraphemeOffset(4);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    const QTextBlock last = editor.document()->lastBlock();
    ASSERT_GT(last.length() - 1, 8192 / 2);
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(last.position() - 2);
    cursor.setPosition(last.position() + 1, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    QTest::keyClicks(&editor, QStringLiteral("x"));
    EXPECT_LE(longestBlock(editor.document()), 8192);
    const QString edited = editor.documentText();
    EXPECT_TRUE(edited.startsWith(QStringLiteral("a\nbc\r\n")));
    QTest::keyClick(&editor, Qt::Key_Return);
    while (editor.document()->isUndoAvailable())
        editor.undo();
    EXPECT_TRUE(editor.documentText() == text);
    editor.redo();
    editor.redo();
    EXPECT_TRUE(editor.documentText() == edited);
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

// A file of one long line edited through the editor pane by every key that
// changes or copies text, seeded at random and aimed at the parts' edges:
// after each step the editor's text, the buffer that is saved and that the
// form and the inspector read, the clipboard, the caret and the line numbers
// agree with a text kept alongside. Undo walks back through the same texts
// and redo forward again; saving writes the text byte for byte and opening it
// again shows it. Offsets here are UTF-16 offsets into that text; the caret
// is reported in characters, where a CR LF is one.
class LongLineFileTest : public ::testing::TestWithParam<const char*>, public EditorFixture {
protected:
    RawTextEditor* raw() const { return view->rawEditor(); }

    // Document positions where a soft break starts a block: the text is at
    // the same offset on both sides of it.
    std::vector<int> softEdges() const {
        std::vector<int> edges;
        for (QTextBlock block = raw()->document()->begin().next(); block.isValid();
             block = block.next()) {
            if (raw()->textOffset(block.position()) == raw()->textOffset(block.position() - 1))
                edges.push_back(block.position());
        }
        return edges;
    }

    qsizetype caret() const {
        return textutil::graphemeToUtf16(expected, raw()->caretGraphemeOffset());
    }

    void placeCaret(qsizetype offset) {
        raw()->setCaretGraphemeOffset(textutil::utf16ToGrapheme(expected, offset));
        settle();
    }

    // Selects from `anchor` to `position`.
    void selectText(qsizetype anchor, qsizetype position) {
        placeCaret(anchor);
        const int from = raw()->textCursor().position();
        placeCaret(position);
        QTextCursor cursor = raw()->textCursor();
        const int to = cursor.position();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        raw()->setTextCursor(cursor);
        settle();
    }

    // The nearest character boundary at or before `offset`: not inside a CR LF.
    qsizetype boundary(qsizetype offset) const {
        offset = std::clamp<qsizetype>(offset, 0, expected.size());
        return offset > 0 && offset < expected.size() && expected[offset - 1] == u'\r' &&
                       expected[offset] == u'\n'
                   ? offset - 1
                   : offset;
    }

    // The length of the character before and after `offset`.
    qsizetype before(qsizetype offset) const {
        return offset >= 2 && expected[offset - 1] == u'\n' && expected[offset - 2] == u'\r' ? 2
                                                                                             : 1;
    }
    qsizetype after(qsizetype offset) const {
        return offset + 1 < expected.size() && expected[offset] == u'\r' &&
                       expected[offset + 1] == u'\n'
                   ? 2
                   : 1;
    }

    // `lf` with the file's breaks, as copying a piece of it gives it back (LF).
    QString withBreaks(const QString& lf) const { return textutil::withLineEnding(lf, ending); }
    static QString copied(QString text) { return text.replace(QStringLiteral("\r\n"), "\n"); }

    // Everything that must hold between steps.
    void expectText() {
        ASSERT_EQ(raw()->documentText().size(), expected.size());
        ASSERT_TRUE(raw()->documentText() == expected);
        ASSERT_TRUE(state->editorContent() == expected);
        ASSERT_EQ(state->hasUnsavedChanges(), expected != saved);
        ASSERT_EQ(raw()->lineNumbers()->shownLineCount(), expected.count(u'\n') + 1);
        ASSERT_LE(longestBlock(raw()->document()), 8192);
    }

    QString ending;
    QString expected;
    QString saved;
};

TEST_P(LongLineFileTest, EveryEditKeepsTheFileTextFreeOfSoftBreaks) {
    ending = QString::fromLatin1(GetParam());
    expected = withBreaks(QStringLiteral("# Notes\n") + prose(100000) + QStringLiteral("\n"));
    saved = expected;
    const FileItem item = open(QStringLiteral("proj/CLAUDE.md"), expected.toUtf8());
    ASSERT_GT(raw()->softBreakCount(), 10);
    raw()->setFocus();
    ASSERT_NO_FATAL_FAILURE(expectText());

    std::mt19937 random(2024);
    const auto pick = [&random](qsizetype low, qsizetype high) {
        return qsizetype(
            std::uniform_int_distribution<qsizetype>(low, std::max(low, high))(random));
    };
    const auto anywhere = [&] { return boundary(pick(0, expected.size())); };
    // A place at or beside a soft break.
    const auto nearEdge = [&]() -> qsizetype {
        const std::vector<int> edges = softEdges();
        if (edges.empty())
            return anywhere();
        const int edge = edges[size_t(pick(0, qsizetype(edges.size()) - 1))];
        const int position =
            std::clamp(edge + int(pick(-2, 2)), 0, raw()->document()->characterCount() - 1);
        return raw()->textOffset(position);
    };
    // The texts since the history began, for undo to walk back through.
    std::vector<size_t> history{qHash(expected)};
    const auto record = [&] {
        if (qHash(expected) != history.back())
            history.push_back(qHash(expected));
    };
    // Typed keys may be undone a few at a time.
    const auto type = [&](qsizetype from, qsizetype to, const QString& keys) {
        for (qsizetype i = 0; i < keys.size(); ++i) {
            QTest::keyClicks(raw(), keys.mid(i, 1));
            expected.replace(from + i, i == 0 ? to - from : 0, keys.mid(i, 1));
            record();
        }
        return from + keys.size();
    };
    QString clipboard = QStringLiteral("pasted words");
    QApplication::clipboard()->setText(clipboard);

    for (int step = 0; step < 200; ++step) {
        SCOPED_TRACE(step);
        const int kind = int(pick(0, 16));
        SCOPED_TRACE(kind);
        qsizetype at = -1; // where the caret must be after the step, if known
        switch (kind) {
        case 0: { // typing at any place
            const qsizetype from = anywhere();
            placeCaret(from);
            at = type(from, from, QStringLiteral("ab c"));
            break;
        }
        case 1: { // typing across a soft break
            const qsizetype from = nearEdge();
            placeCaret(from);
            at = type(from, from, QStringLiteral("xyz"));
            break;
        }
        case 2: { // Backspace, then Ctrl+Backspace, just after a soft break
            const qsizetype from = nearEdge();
            placeCaret(from);
            QTest::keyClick(raw(), Qt::Key_Backspace);
            at = from > 0 ? from - before(from) : 0;
            expected.remove(at, from - at);
            ASSERT_NO_FATAL_FAILURE(expectText());
            ASSERT_EQ(caret(), at);
            record();
            const qsizetype length = expected.size();
            QTest::keyClick(raw(), Qt::Key_Backspace, Qt::ControlModifier);
            const qsizetype now = caret();
            ASSERT_LE(now, at);
            ASSERT_EQ(length - raw()->documentText().size(), at - now);
            expected.remove(now, at - now);
            at = now;
            break;
        }
        case 3: { // Delete, then Ctrl+Delete, just before a soft break
            at = nearEdge();
            placeCaret(at);
            QTest::keyClick(raw(), Qt::Key_Delete);
            if (at < expected.size())
                expected.remove(at, after(at));
            ASSERT_NO_FATAL_FAILURE(expectText());
            record();
            const qsizetype length = expected.size();
            QTest::keyClick(raw(), Qt::Key_Delete, Qt::ControlModifier);
            expected.remove(at, length - raw()->documentText().size());
            break;
        }
        case 4:
        case 5: { // a selection over parts, either way, deleted or typed over
            const qsizetype from = std::min(nearEdge(), boundary(expected.size() - 1));
            const qsizetype to = boundary(from + pick(1, 20000));
            if (step % 2)
                selectText(from, to);
            else
                selectText(to, from);
            if (kind == 4) {
                QTest::keyClick(raw(), step % 3 ? Qt::Key_Delete : Qt::Key_Backspace);
                expected.remove(from, to - from);
                at = from;
            } else {
                at = type(from, to, QStringLiteral("over"));
            }
            break;
        }
        case 6: { // select all and copy
            QTest::keyClick(raw(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(raw(), Qt::Key_C, Qt::ControlModifier);
            clipboard = QApplication::clipboard()->text();
            ASSERT_TRUE(clipboard == copied(expected));
            break;
        }
        case 7: { // cut a piece over parts
            const qsizetype from = std::min(nearEdge(), boundary(expected.size() - 1));
            const qsizetype to = boundary(from + pick(1, 12000));
            selectText(from, to);
            QTest::keyClick(raw(), Qt::Key_X, Qt::ControlModifier);
            clipboard = QApplication::clipboard()->text();
            ASSERT_TRUE(clipboard == copied(expected.mid(from, to - from)));
            expected.remove(from, to - from);
            at = from;
            break;
        }
        case 8: { // paste what was copied, lines of text, or a long line
            const int which = int(pick(0, 2));
            if (which == 0 && clipboard.size() > 100000)
                clipboard = QStringLiteral("pasted words");
            else if (which == 1)
                clipboard = QStringLiteral("first\nsecond\n\nthird");
            else if (which == 2)
                clipboard = prose(20000, step);
            QApplication::clipboard()->setText(clipboard);
            const qsizetype from = step % 2 ? nearEdge() : anywhere();
            placeCaret(from);
            QTest::keyClick(raw(), Qt::Key_V, Qt::ControlModifier);
            expected.insert(from, withBreaks(clipboard));
            at = from + withBreaks(clipboard).size();
            break;
        }
        case 9: { // Return inside the line and at a soft break
            const qsizetype from = step % 2 ? nearEdge() : anywhere();
            placeCaret(from);
            QTest::keyClick(raw(), Qt::Key_Return);
            expected.insert(from, ending);
            at = from + ending.size();
            break;
        }
        case 10: { // Home, End, arrows: the caret reported is where typing lands
            placeCaret(nearEdge());
            const qsizetype was = caret();
            const Qt::Key key = std::array{Qt::Key_Home, Qt::Key_End, Qt::Key_Left,
                                           Qt::Key_Right}[size_t(pick(0, 3))];
            QTest::keyClick(raw(), key);
            const qsizetype now = caret();
            ASSERT_EQ(state->cursorPosition(), raw()->caretGraphemeOffset());
            if (key == Qt::Key_Home)
                ASSERT_LE(now, was);
            else if (key == Qt::Key_End)
                ASSERT_GE(now, was);
            else if (key == Qt::Key_Left)
                ASSERT_EQ(now, was > 0 ? was - before(was) : 0);
            else
                ASSERT_EQ(now, was < expected.size() ? was + after(was) : was);
            at = type(now, now, QStringLiteral("h"));
            break;
        }
        case 11: { // the ends of the text, and a selection by keys over a soft break
            QTest::keyClick(raw(), Qt::Key_End, Qt::ControlModifier);
            ASSERT_EQ(caret(), expected.size());
            QTest::keyClick(raw(), Qt::Key_Home, Qt::ControlModifier);
            ASSERT_EQ(caret(), 0);
            const qsizetype from = nearEdge();
            placeCaret(from);
            qsizetype to = from;
            for (int i = 0; i < 5; ++i) {
                QTest::keyClick(raw(), Qt::Key_Right, Qt::ShiftModifier);
                to = std::min(expected.size(), to + after(to));
            }
            ASSERT_EQ(caret(), to);
            at = type(from, to, QStringLiteral("k"));
            break;
        }
        case 12: { // a snippet at the caret, of one line or several
            const qsizetype from = step % 2 ? nearEdge() : anywhere();
            placeCaret(from);
            ASSERT_EQ(state->cursorPosition(), raw()->caretGraphemeOffset());
            const QString snippet =
                step % 3 ? QStringLiteral("[snippet]") : QStringLiteral("## Rules\n- one\n");
            state->insertText(snippet);
            settle();
            QString inserted = withBreaks(snippet);
            if (snippet.contains(u'\n') && from > 0 && expected[from - 1] != u'\n')
                inserted.prepend(ending);
            expected.insert(from, inserted);
            at = from + inserted.size();
            break;
        }
        case 13: { // a few steps undone and redone
            const int steps = int(pick(1, 4));
            for (int i = 0; i < steps; ++i)
                QTest::keyClick(raw(), Qt::Key_Z, Qt::ControlModifier);
            settle();
            ASSERT_TRUE(raw()->documentText() == state->editorContent());
            ASSERT_LE(longestBlock(raw()->document()), 8192);
            for (int i = 0; i < steps; ++i)
                QTest::keyClick(raw(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        }
        case 14: { // a run typed in one go (as an input method commits it)
            const qsizetype from = nearEdge();
            placeCaret(from);
            const QString typed = prose(9000, step);
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
            QApplication::sendEvent(raw(), &key);
            expected.insert(from, typed);
            at = from + typed.size();
            break;
        }
        case 15: { // a selection by Shift+End and Shift+Down, typed over
            const qsizetype from = nearEdge();
            placeCaret(from);
            QTest::keyClick(raw(), Qt::Key_End, Qt::ShiftModifier);
            QTest::keyClick(raw(), Qt::Key_Down, Qt::ShiftModifier);
            const qsizetype to = caret();
            ASSERT_GE(to, from);
            at = type(from, to, QStringLiteral(" tail"));
            break;
        }
        default: { // save, and open it again
            ASSERT_TRUE(state->saveFile());
            saved = expected;
            ASSERT_EQ(testsupport::readFile(item.path()), expected.toUtf8());
            open(QStringLiteral("proj/other.md"), "other");
            state->selectFile(item);
            settle();
            ASSERT_FALSE(raw()->document()->isUndoAvailable());
            history.assign(1, qHash(expected));
            raw()->setFocus();
            break;
        }
        }
        settle();
        ASSERT_NO_FATAL_FAILURE(expectText());
        if (at >= 0) {
            ASSERT_EQ(caret(), at);
        }
        if (kind != 13)
            record();
    }

    // Undo goes back through the texts the edits made, each time to the
    // nearest earlier one, down to the text last opened; redo comes forward
    // to the last.
    const QString last = expected;
    auto now = history.end() - 1;
    while (raw()->document()->isUndoAvailable()) {
        QTest::keyClick(raw(), Qt::Key_Z, Qt::ControlModifier);
        settle();
        ASSERT_TRUE(raw()->documentText() == state->editorContent());
        const auto earlier = std::find(std::make_reverse_iterator(now), history.rend(),
                                       qHash(raw()->documentText()));
        ASSERT_NE(earlier, history.rend()) << "an undo gave no earlier text";
        now = earlier.base() - 1;
        ASSERT_LE(longestBlock(raw()->document()), 8192);
    }
    ASSERT_EQ(raw()->documentText().toUtf8(), testsupport::readFile(item.path()));
    while (raw()->document()->isRedoAvailable())
        QTest::keyClick(raw(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    expected = last;
    ASSERT_NO_FATAL_FAILURE(expectText());
    ASSERT_TRUE(state->saveFile());
    EXPECT_EQ(testsupport::readFile(item.path()), last.toUtf8());
}

INSTANTIATE_TEST_SUITE_P(LineEndings, LongLineFileTest, ::testing::Values("\n", "\r\n"),
                         [](const ::testing::TestParamInfo<const char*>& value) {
                             return std::string(value.param[0] == '\r' ? "CrLf" : "Lf");
                         });

} // namespace
