#include "editor/raw_text_editor.h"

#include "editor/busy_cursor.h"
#include "editor/form_undo_step.h"
#include "editor/line_numbers_view.h"
#include "platform/text.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The break a user's Enter should produce in this text.
QString typedLineEnding(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n')
            return QStringLiteral("\n");
        if (c == u'\r')
            return i + 1 < text.size() && text[i + 1] == u'\n' ? QStringLiteral("\r\n")
                                                               : QStringLiteral("\r");
    }
    return QStringLiteral("\n");
}

// Whether a character boundary surely lies at `offset`, told from the two
// characters beside it alone: after a break that ends a character (every
// break but the CR of a CR LF), between two ASCII characters, after a space
// before a letter, between two kana or ideographs. False where telling takes
// more (a mark, a surrogate, Hangul, ...).
bool isSureBoundary(const QString& text, qsizetype offset) {
    if (offset <= 0 || offset >= text.size())
        return true;
    const QChar a = text[offset - 1];
    const QChar b = text[offset];
    if (a == u'\r' && b == u'\n')
        return false;
    if (textutil::isNewline(a) || (a.unicode() < 0x80 && b.unicode() < 0x80))
        return true;
    if (b.isSurrogate() || b.isMark())
        return false;
    const char16_t u = b.unicode();
    if (a == u' ')
        return b.isLetter() && u != 0x0E33 && u != 0x0EB3 && u != 0xFF9E && u != 0xFF9F;
    const auto kanaOrIdeograph = [](char16_t c) {
        return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF);
    };
    return kanaOrIdeograph(a.unicode()) && kanaOrIdeograph(u) && !a.isMark();
}

// The nearest sure boundary at or before `offset`, and at or after it.
qsizetype boundaryBefore(const QString& text, qsizetype offset) {
    while (!isSureBoundary(text, offset))
        --offset;
    return offset;
}

qsizetype boundaryAfter(const QString& text, qsizetype offset) {
    while (!isSureBoundary(text, offset))
        ++offset;
    return offset;
}

// How many units of `text` the widget shows as the one character that starts
// at `at` (unitsFrom) or ends at `end` (unitsBefore): a CR LF is one break.
qsizetype unitsFrom(QStringView text, qsizetype at) {
    return text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n' ? 2 : 1;
}
qsizetype unitsBefore(QStringView text, qsizetype end) {
    return text[end - 1] == u'\n' && end >= 2 && text[end - 2] == u'\r' ? 2 : 1;
}

// Whether the widget shows the character made of `units` as `shown`: every
// break is a U+2029 there.
bool showsAs(QStringView units, QChar shown) {
    if (shown == QChar::ParagraphSeparator)
        return units[0] == u'\n' || units[0] == u'\r' || units[0] == QChar::ParagraphSeparator;
    return units.size() == 1 && units[0] == shown;
}

// Whether the widget shows `text` as `shown`.
bool showsAs(QStringView text, QStringView shown) {
    qsizetype at = 0;
    for (const QChar c : shown) {
        if (at == text.size())
            return false;
        const qsizetype units = unitsFrom(text, at);
        if (!showsAs(text.mid(at, units), c))
            return false;
        at += units;
    }
    return at == text.size();
}

// A run of more characters than this without a space or a break (a minified
// file, a long key) makes wrapping at word boundaries slow: every wrapped row
// of it looks through the rest of the run for the end of the word.
constexpr qsizetype longRun = 1000;

// Whether `text` holds a run of more than longRun characters without a space
// or a break.
bool hasLongRun(QStringView text) {
    qsizetype run = 0;
    for (const QChar c : text) {
        if (c.isSpace())
            run = 0;
        else if (++run > longRun)
            return true;
    }
    return false;
}

// Marks a soft break. It lives on the break's own character format, so undo
// and redo bring it back with the break.
constexpr int softBreakProperty = QTextFormat::UserProperty + 1;

// A block longer than this is parted into pieces of about partLength.
constexpr qsizetype longestBlock = 8192;
constexpr qsizetype partLength = 4096;

bool startsWithSoftBreak(const QTextBlock& block) {
    return block.isValid() && block.position() > 0 &&
           block.charFormat().hasProperty(softBreakProperty);
}

// The format of text typed at `cursor`, for a break of the text or a soft one:
// typing after a soft break would otherwise carry its mark along.
QTextCharFormat breakFormat(const QTextCursor& cursor, bool soft) {
    QTextCharFormat format = cursor.charFormat();
    if (soft)
        format.setProperty(softBreakProperty, true);
    else
        format.clearProperty(softBreakProperty);
    return format;
}

// Whether the document holds a block longer than longestBlock once `text` is
// shown: CR, LF and U+2029 part its blocks.
bool hasLongBlock(QStringView text) {
    qsizetype run = 0;
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator)
            run = 0;
        else if (++run > longestBlock)
            return true;
    }
    return false;
}

// A copy of `text` with room to grow, its every page written.
QString filledCopy(const QString& text) {
    QString copy;
    copy.reserve(text.size() + text.size() / 8 + 64);
    copy.append(text);
    return copy;
}

// Whether a soft break may stand before `at`: not inside what the user sees as
// one character.
bool mayPartBefore(QStringView text, qsizetype at) {
    const QChar c = text[at];
    return !c.isLowSurrogate() && !c.isMark() && c != QChar(0x200D) &&
           text[at - 1] != QChar(0x200D);
}

// Where soft breaks part `block` (offsets into it, ascending) so that no
// piece is longer than longestBlock: after a space where one is near, as a
// wrapped row would end.
std::vector<qsizetype> partingPoints(QStringView block) {
    std::vector<qsizetype> points;
    qsizetype start = 0;
    while (block.size() - start > longestBlock) {
        const qsizetype target = start + partLength;
        const qsizetype nearest = target - partLength / 8;
        qsizetype at = -1;
        for (qsizetype i = target; i > nearest && at < 0; --i) {
            if (block[i - 1] == u' ' && mayPartBefore(block, i))
                at = i;
        }
        for (qsizetype i = target; i > nearest && at < 0; --i) {
            if (mayPartBefore(block, i))
                at = i;
        }
        if (at < 0)
            at = block[target].isLowSurrogate() ? target + 1 : target;
        points.push_back(at);
        start = at;
    }
    return points;
}

// The text a key types into the widget, or nothing: as the widget decides it,
// printable text with no Ctrl (AltGr is Ctrl+Alt), a tab or a format mark.
QString typedText(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty())
        return {};
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format)
        return text;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return {};
    if (c.isPrint() || c == u'\t' || c.category() == QChar::Other_PrivateUse ||
        (c.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate()))
        return text;
    return {};
}

bool isCharacterOrWordStep(const QKeyEvent* event) {
    for (const QKeySequence::StandardKey key :
         {QKeySequence::MoveToNextChar, QKeySequence::MoveToPreviousChar,
          QKeySequence::SelectNextChar, QKeySequence::SelectPreviousChar,
          QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
          QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord}) {
        if (event->matches(key))
            return true;
    }
    return false;
}

// The breaks from `from` to `to` gave way to `added`; those after moved by `shift`.
void moveBreaks(std::vector<qsizetype>& breaks, qsizetype from, qsizetype to, qsizetype shift,
                const std::vector<qsizetype>& added) {
    auto first = std::lower_bound(breaks.begin(), breaks.end(), from);
    auto last = std::lower_bound(first, breaks.end(), to);
    for (auto it = last; it != breaks.end(); ++it)
        *it += shift;
    first = breaks.erase(first, last);
    breaks.insert(first, added.begin(), added.end());
}

} // namespace

RawTextEditor::RawTextEditor(QWidget* parent)
    : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFrameShape(QFrame::NoFrame);
    document()->setDocumentMargin(8);
    setAccessibleName(tr("Text"));
    m_gutter = new LineNumbersView(this);
    connect(document(), &QTextDocument::contentsChange, this, &RawTextEditor::onContentsChange);
    // Reported before the change itself: an undo or redo adds no command.
    connect(document(), &QTextDocument::undoCommandAdded, this, [this] {
        if (!m_pushing)
            m_commandAdded = true;
    });
    connect(this, &QPlainTextEdit::textChanged, this, &RawTextEditor::onTextChanged);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this,
            &RawTextEditor::onCursorPositionChanged);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &RawTextEditor::updateGutterWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &RawTextEditor::updateGutter);
    updateGutterWidth();
}

void RawTextEditor::setDocumentText(const QString& text, bool newDocument) {
    if (!newDocument && text.size() == m_text.size() &&
        (text.constData() == m_text.constData() || text == m_text))
        return;
    if (newDocument) {
        const BusyCursor busy(text.size());
        m_pushing = true;
        m_caretDocPosition = -1;
        m_text = text;
        m_spareEdit.reset();
        m_lineEnding = typedLineEnding(text);
        // Set before the text, so that it is laid out once.
        setWordWrapMode(hasLongRun(text) ? QTextOption::WrapAnywhere
                                         : QTextOption::WrapAtWordBoundaryOrAnywhere);
        showWhole(text);
        m_anchorOffset = 0;
        m_anchorGraphemes = 0;
        m_pushing = false;
        updateGutterWidth();
        return;
    }
    m_pushing = true;
    QTextCursor cursor(document());
    std::optional<TextEdit> edit = replaceChangedText(cursor, text);
    m_pushing = false;
    if (edit)
        recordEdit(std::move(*edit));
    updateGutterWidth();
}

void RawTextEditor::recordFormEdit(const QString& text, const QString& typingKey,
                                   std::unique_ptr<FormUndoStep> step) {
    if (text.size() == m_text.size() && (text.constData() == m_text.constData() || text == m_text))
        return;
    // The document reports the change when the step closes: until then it is ours.
    m_pushing = true;
    QTextCursor cursor(document());
    // The previous step is still the last one (nothing was typed, undone or
    // redone since) and this keystroke goes on typing in its field.
    const bool joins = !typingKey.isEmpty() && typingKey == m_typingKey && m_openStep.has_value() &&
                       document()->revision() == m_openStep->revision &&
                       !document()->isRedoAvailable();
    if (joins)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    std::optional<TextEdit> edit = replaceChangedText(cursor, text);
    FormUndoStep* recorded = nullptr;
    if (joins && m_openStep->step && step) {
        m_openStep->step->absorb(std::move(step));
        recorded = m_openStep->step;
    } else if (step) {
        recorded = step.release();
        document()->appendUndoItem(recorded);
    } else if (joins) {
        recorded = m_openStep->step;
    }
    cursor.endEditBlock();
    m_pushing = false;
    if (edit)
        recordEdit(std::move(*edit));
    updateGutterWidth();
    m_typingKey = typingKey;
    m_openStep = OpenStep{document()->revision(), recorded};
}

void RawTextEditor::clearHistory() {
    document()->clearUndoRedoStacks();
    m_typingKey.clear();
    m_openStep.reset();
    resetEdits();
}

void RawTextEditor::showWhole(const QString& text) {
    if (!hasLongBlock(text)) {
        setPlainText(text);
    } else {
        // Parted before the edit ends, so that no long block is ever laid out.
        setPlainText(QString());
        QTextCursor cursor(document());
        cursor.beginEditBlock();
        cursor.insertText(text);
        partLongBlocks(cursor, 0, int(text.size()));
        cursor.endEditBlock();
        setTextCursor(QTextCursor(document()));
    }
    clearHistory();
    indexBreaks();
    // The first edits find buffers written once already (see spliceText). The
    // text given stays with whoever gave it (as the text last saved): were it
    // one of the buffers that edits take turns in, it would stay held there.
    m_text = filledCopy(text);
    m_spare = filledCopy(text);
    m_spareEdit = SpareEdit{m_text.constData(), m_text.size(), 0, 0, 0};
    for (QString& older : m_olderSpares)
        older = filledCopy(text);
}

bool RawTextEditor::partLongBlocks(QTextCursor& cursor, int from, int to) {
    std::vector<int> points;
    const QTextBlock last = document()->findBlock(to);
    for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
        if (block.length() - 1 > longestBlock) {
            for (const qsizetype at : partingPoints(block.text()))
                points.push_back(block.position() + int(at));
        }
        if (block == last)
            break;
    }
    // Each break moves the later points on by one.
    for (std::size_t i = 0; i < points.size(); ++i) {
        cursor.setPosition(points[i] + int(i));
        cursor.insertBlock(cursor.blockFormat(), breakFormat(cursor, true));
    }
    return !points.empty();
}

void RawTextEditor::partLongBlocksLater() {
    if (m_partingQueued)
        return;
    m_partingQueued = true;
    QMetaObject::invokeMethod(this, &RawTextEditor::partLongBlocksNow, Qt::QueuedConnection);
}

void RawTextEditor::partLongBlocksNow() {
    if (!std::exchange(m_partingQueued, false))
        return;
    // After an undo every step of the history is parted already, and a step
    // added now would drop the redo.
    if (document()->isRedoAvailable())
        return;
    // Part of the edit that made the block long, so undo takes both.
    m_pushing = true;
    QTextCursor cursor(document());
    cursor.joinPreviousEditBlock();
    const bool parted = partLongBlocks(cursor, 0, document()->characterCount() - 1);
    cursor.endEditBlock();
    m_pushing = false;
    if (parted) {
        indexBreaks();
        m_caretDocPosition = -1;
        // The edit's undo step now ends where the parting does.
        if (m_editsApplied == m_edits.size()) {
            const int undoSteps = document()->availableUndoSteps();
            if (m_edits.empty())
                m_baseUndoSteps = undoSteps;
            else
                m_edits.back().undoSteps = undoSteps;
        }
    }
}

std::optional<RawTextEditor::TextEdit> RawTextEditor::replaceChangedText(QTextCursor& cursor,
                                                                         const QString& text) {
    m_caretDocPosition = -1;
    bool crlfUnchanged = false;
    const QString old = m_text;
    m_text = text;
    m_spareEdit.reset();
    // "A single line" stops at the first break, rather than counting them all
    // in a large text on every change pushed from a form.
    const bool singleLine = std::none_of(old.cbegin(), old.cend(), textutil::isNewline);
    if (old.isEmpty() || singleLine)
        m_lineEnding = typedLineEnding(text);
    // Replace only what differs, never splitting a CR LF or a surrogate pair.
    // Whole blocks are compared with memcmp first: a form pushes a small
    // change into a text that may be a megabyte long.
    const qsizetype shorter = std::min(old.size(), text.size());
    constexpr qsizetype block = 1024;
    const QChar* a = old.constData();
    const QChar* b = text.constData();
    qsizetype prefix = 0;
    while (prefix + block <= shorter &&
           std::memcmp(a + prefix, b + prefix, block * sizeof(QChar)) == 0)
        prefix += block;
    while (prefix < shorter && a[prefix] == b[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix + block <= shorter - prefix &&
           std::memcmp(a + old.size() - suffix - block, b + text.size() - suffix - block,
                       block * sizeof(QChar)) == 0)
        suffix += block;
    while (suffix < shorter - prefix && a[old.size() - 1 - suffix] == b[text.size() - 1 - suffix])
        ++suffix;
    if (prefix > 0 && (old[prefix - 1] == u'\r' || old[prefix - 1].isHighSurrogate()))
        --prefix;
    if (suffix > 0 &&
        (old[old.size() - suffix] == u'\n' || old[old.size() - suffix].isLowSurrogate()))
        --suffix;
    const qsizetype from = bufferToDoc(prefix);
    const qsizetype to = bufferToDoc(old.size() - suffix);
    cursor.beginEditBlock();
    cursor.setPosition(int(from));
    cursor.setPosition(int(to), QTextCursor::KeepAnchor);
    const QString inserted = text.mid(prefix, text.size() - prefix - suffix);
    cursor.insertText(inserted, breakFormat(cursor, false));
    const bool parted = partLongBlocks(cursor, int(from), cursor.position());
    cursor.endEditBlock();
    checkLongRun(prefix, prefix + inserted.size());
    keepAnchorBefore(old, prefix);
    // Without a CR before or in the new piece no CR LF can have formed
    // (the piece starts at a CR it would have split), so the index holds.
    crlfUnchanged = m_crlfBreaks.empty() && !inserted.contains(u'\r');
    if (!crlfUnchanged || parted || !m_softBreaks.empty())
        indexBreaks();
    if (document()->characterCount() - 1 != expectedDocumentLength()) {
        // The widget disagreed with the replacement: show the text whole.
        showWhole(text);
        return std::nullopt;
    }
    return TextEdit{prefix, old.mid(prefix, old.size() - suffix - prefix), inserted};
}

qsizetype RawTextEditor::caretGraphemeOffset() {
    const int position = textCursor().position();
    if (position == m_caretDocPosition && m_text.constData() == m_caretText)
        return m_caretGraphemes;
    m_caretGraphemes = graphemesBefore(std::min(docToBuffer(position), m_text.size()));
    m_caretDocPosition = position;
    m_caretText = m_text.constData();
    return m_caretGraphemes;
}

void RawTextEditor::setCaretGraphemeOffset(qsizetype offset) {
    if (offset == caretGraphemeOffset())
        return;
    QTextCursor cursor = textCursor();
    cursor.setPosition(int(bufferToDoc(textutil::graphemeToUtf16(m_text, offset))));
    setTextCursor(cursor);
}

void RawTextEditor::setLineNumbersVisible(bool visible) {
    m_showLineNumbers = visible;
    m_gutter->setVisible(visible);
    updateGutterWidth();
}

void RawTextEditor::setEditorFont(const QFont& font) {
    setFont(font);
    document()->setDefaultFont(font);
    setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) * 4);
    QFont gutterFont = font;
    gutterFont.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    gutterFont.setStyleHint(QFont::Monospace);
    m_gutter->setFont(gutterFont);
    updateGutterWidth();
}

void RawTextEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect cr = contentsRect();
    m_gutter->setGeometry(QRect(cr.left(), cr.top(), m_gutter->preferredWidth(), cr.height()));
}

void RawTextEditor::keyPressEvent(QKeyEvent* event) {
    // Tab types a tab; Ctrl+Tab and Ctrl+Shift+Tab leave the editor.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        event->modifiers().testFlag(Qt::ControlModifier)) {
        const bool back =
            event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier);
        QWidget::focusNextPrevChild(!back);
        return;
    }
    // Shift+Return would insert U+2028; a plain text file gets an ordinary
    // break. So does Return where the typing format carries a soft break's
    // mark (after text typed into a part the user emptied).
    if (event->matches(QKeySequence::InsertLineSeparator) ||
        (event->matches(QKeySequence::InsertParagraphSeparator) &&
         textCursor().charFormat().hasProperty(softBreakProperty))) {
        if (!isReadOnly()) {
            QTextCursor cursor = textCursor();
            cursor.insertBlock(cursor.blockFormat(), breakFormat(cursor, false));
            ensureCursorVisible();
        }
        return;
    }
    stepOverSoftBreaks(event);
    const int before = textCursor().position();
    // A key that makes its block too long is parted within its own edit, so
    // the long block is never laid out and undo takes both: typing, and
    // joining two lines. These keys are the widget's single undo commands,
    // which a later edit cannot join; they go in here.
    if (!isReadOnly()) {
        const QTextCursor caret = textCursor();
        const QTextBlock block = caret.block();
        const QString typed = typedText(event);
        const bool plain = !(event->modifiers() & ~Qt::ShiftModifier);
        const bool joinsBack = event->key() == Qt::Key_Backspace && plain &&
                               !caret.hasSelection() && caret.atBlockStart() &&
                               block.previous().isValid() &&
                               block.previous().length() + block.length() - 2 > longestBlock;
        const bool joinsOn = event->matches(QKeySequence::Delete) && !caret.hasSelection() &&
                             caret.atBlockEnd() && block.next().isValid() &&
                             block.length() + block.next().length() - 2 > longestBlock;
        if (!typed.isEmpty() && block.length() - 1 + typed.size() > longestBlock) {
            editAndPart([&typed](QTextCursor& cursor) {
                cursor.insertText(typed, breakFormat(cursor, false));
            });
            return;
        }
        if (joinsBack || joinsOn) {
            editAndPart([joinsBack](QTextCursor& cursor) {
                if (joinsBack)
                    cursor.deletePreviousChar();
                else
                    cursor.deleteChar();
            });
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
    // Any other key that made a block too long (typing over a selection that
    // joins two parts) is an edit block of the widget's: the parting joins it
    // before the next key comes.
    if (m_partingQueued) {
        partLongBlocksNow();
        ensureCursorVisible();
    }
    // A step by a character or a word that crossed a soft break alone moved
    // nowhere in the text: it goes on.
    if (m_softBreaks.empty() || !isCharacterOrWordStep(event))
        return;
    const qsizetype offset = docToBuffer(before);
    for (int step = 0; step < 2; ++step) {
        const int now = textCursor().position();
        if (now == before || docToBuffer(now) != offset)
            break;
        QPlainTextEdit::keyPressEvent(event);
    }
}

// A soft break is no character of the text: removing it alone would change
// nothing the user can see, so a deleting key acts on the character beyond
// it, and a selection of soft breaks alone counts as none.
void RawTextEditor::stepOverSoftBreaks(QKeyEvent* event) {
    if (isReadOnly() || m_softBreaks.empty())
        return;
    const bool back =
        event->key() == Qt::Key_Backspace || event->matches(QKeySequence::DeleteStartOfWord);
    const bool forward = event->matches(QKeySequence::Delete) ||
                         event->matches(QKeySequence::DeleteEndOfWord) ||
                         event->matches(QKeySequence::DeleteEndOfLine);
    if (!back && !forward)
        return;
    QTextCursor cursor = textCursor();
    bool moved = false;
    if (cursor.hasSelection()) {
        if (docToBuffer(cursor.selectionStart()) != docToBuffer(cursor.selectionEnd()))
            return;
        cursor.setPosition(cursor.selectionStart());
        moved = true;
    }
    while (back && cursor.atBlockStart() && startsWithSoftBreak(cursor.block()))
        moved = cursor.movePosition(QTextCursor::PreviousCharacter);
    while (forward && cursor.atBlockEnd() && startsWithSoftBreak(cursor.block().next()))
        moved = cursor.movePosition(QTextCursor::NextCharacter);
    if (moved)
        setTextCursor(cursor);
}

QMimeData* RawTextEditor::createMimeDataFromSelection() const {
    QMimeData* copied = QPlainTextEdit::createMimeDataFromSelection();
    const QTextCursor cursor = textCursor();
    const qsizetype start = cursor.selectionStart();
    const qsizetype end = cursor.selectionEnd();
    const auto first = std::lower_bound(m_softBreaks.begin(), m_softBreaks.end(), start);
    if (!copied || first == m_softBreaks.end() || *first >= end)
        return copied;
    // The widget's text has a character for each position: the soft breaks
    // come out of it by their positions.
    const QString shown = copied->text();
    if (shown.size() != end - start)
        return copied;
    QString text;
    text.reserve(shown.size());
    qsizetype from = start;
    for (auto it = first; it != m_softBreaks.end() && *it < end; ++it) {
        text += QStringView(shown).mid(from - start, *it - from);
        from = *it + 1;
    }
    text += QStringView(shown).mid(from - start);
    delete copied;
    auto* plain = new QMimeData;
    plain->setText(text);
    return plain;
}

// Pasted and dropped text goes in with ordinary breaks, and a long line in it
// is parted before the edit ends: it is never laid out whole.
void RawTextEditor::insertFromMimeData(const QMimeData* source) {
    if (isReadOnly() || !source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString text = source->text();
    editAndPart(
        [&text](QTextCursor& cursor) { cursor.insertText(text, breakFormat(cursor, false)); });
}

void RawTextEditor::editAndPart(const std::function<void(QTextCursor&)>& edit) {
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    const int from = cursor.selectionStart();
    edit(cursor);
    QTextCursor parting(document());
    partLongBlocks(parting, std::min(from, cursor.position()), cursor.position());
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

void RawTextEditor::onContentsChange(int position, int removed, int added) {
    if (m_pushing)
        return;
    // An undo or redo moves the document's count of undo commands and adds none.
    const bool historyStep = !std::exchange(m_commandAdded, false) &&
                             document()->availableUndoSteps() != undoStepsAt(m_editsApplied);
    const qsizetype docBefore = expectedDocumentLength();
    const qsizetype docNow = document()->characterCount() - 1;
    // The reported range may include the document's final, implicit break.
    qsizetype start = position;
    qsizetype removedEnd = std::min<qsizetype>(start + removed, docBefore);
    qsizetype addedEnd = std::min<qsizetype>(start + added, docNow);
    if (start > docBefore || (addedEnd - removedEnd) != (docNow - docBefore)) {
        rebuildFromWidget();
        m_edited = true;
        return;
    }
    if (historyStep) {
        std::vector<qsizetype> crlf;
        std::vector<qsizetype> soft;
        const QString shown =
            textOfRange(start, addedEnd, QString(QChar::ParagraphSeparator), crlf, soft);
        if (followHistory(start, addedEnd, shown)) {
            m_edited = true;
            return;
        }
    }

    // A paste reports the rest of the block it lands in as changed too: what
    // stayed the same keeps its own breaks. A soft break stays where one was.
    qsizetype bufStart = docToBuffer(start);
    qsizetype bufEnd = docToBuffer(removedEnd);
    const auto softNow = [this](qsizetype at, QChar shown) {
        return shown == QChar::ParagraphSeparator &&
               startsWithSoftBreak(document()->findBlock(int(at) + 1));
    };
    const auto softBefore = [this](qsizetype at) {
        return std::binary_search(m_softBreaks.begin(), m_softBreaks.end(), at);
    };
    while (start < removedEnd && start < addedEnd) {
        const QChar shown = document()->characterAt(int(start));
        const bool soft = softBefore(start);
        if (soft != softNow(start, shown))
            break;
        if (!soft) {
            if (bufStart == bufEnd)
                break;
            const qsizetype units = unitsFrom(m_text, bufStart);
            if (!showsAs(QStringView(m_text).mid(bufStart, units), shown))
                break;
            bufStart += units;
        }
        ++start;
    }
    while (start < removedEnd && start < addedEnd) {
        const QChar shown = document()->characterAt(int(addedEnd) - 1);
        const bool soft = softBefore(removedEnd - 1);
        if (soft != softNow(addedEnd - 1, shown))
            break;
        if (!soft) {
            if (bufEnd == bufStart)
                break;
            const qsizetype units = unitsBefore(m_text, bufEnd);
            if (!showsAs(QStringView(m_text).mid(bufEnd - units, units), shown))
                break;
            bufEnd -= units;
        }
        --removedEnd;
        --addedEnd;
    }

    // Breaks typed or pasted take the document's own line ending.
    std::vector<qsizetype> newCrlf;
    std::vector<qsizetype> newSoft;
    QString mapped = textOfRange(start, addedEnd, m_lineEnding, newCrlf, newSoft);

    // A lone CR and an LF brought side by side would read back as one break:
    // the new one of the two (the LF, when both were there) takes CR LF.
    const bool endsWithCr = !mapped.isEmpty() && mapped.back() == u'\r';
    // (at(): the text is shared, and writable access would copy it whole.)
    const bool crBefore = bufStart > 0 && m_text.at(bufStart - 1) == u'\r';
    const bool lfAfter = bufEnd < m_text.size() && m_text.at(bufEnd) == u'\n';
    const bool joinsBefore = crBefore && (mapped.isEmpty() ? lfAfter : mapped.front() == u'\n');
    const bool joinsAfter = lfAfter && endsWithCr;
    if (joinsBefore)
        mapped.prepend(u'\r');
    if (joinsAfter)
        mapped.append(u'\n');

    const qsizetype delta = addedEnd - removedEnd;
    moveBreaks(m_crlfBreaks, start, removedEnd, delta, newCrlf);
    moveBreaks(m_softBreaks, start, removedEnd, delta, newSoft);

    keepAnchorBefore(m_text, bufStart);
    QString removedText = m_text.mid(bufStart, bufEnd - bufStart);
    spliceText(bufStart, bufEnd, mapped);
    if (joinsBefore || joinsAfter)
        indexBreaks();
    checkLongRun(bufStart, bufStart + mapped.size());
    if (expectedDocumentLength() != docNow)
        rebuildFromWidget();
    else if (historyStep)
        resetEdits(); // a step this history cannot follow: it starts again here
    else
        recordEdit({bufStart, std::move(removedText), mapped});
    m_edited = true;
    if (document()->findBlock(int(start)).length() > longestBlock + 1 ||
        document()->findBlock(int(addedEnd)).length() > longestBlock + 1)
        partLongBlocksLater();
}

QString RawTextEditor::textOfRange(qsizetype from, qsizetype to, const QString& breakAs,
                                   std::vector<qsizetype>& crlf,
                                   std::vector<qsizetype>& soft) const {
    // Breaks come out of the widget as U+2029.
    const bool crlfBreak = breakAs == u"\r\n";
    QString text;
    const auto addBreak = [&](qsizetype at, const QTextBlock& after) {
        if (startsWithSoftBreak(after)) {
            soft.push_back(at);
            return;
        }
        if (crlfBreak)
            crlf.push_back(at);
        text += breakAs;
    };
    // A keystroke adds a character or two, read directly.
    if (to - from <= 4) {
        for (qsizetype i = from; i < to; ++i) {
            const QChar c = document()->characterAt(int(i));
            if (c == QChar::ParagraphSeparator)
                addBreak(i, document()->findBlock(int(i) + 1));
            else
                text += c;
        }
        return text;
    }
    text.reserve(to - from);
    for (QTextBlock block = document()->findBlock(int(from)); block.isValid();
         block = block.next()) {
        const qsizetype start = std::max<qsizetype>(from, block.position());
        const qsizetype breakAt = block.position() + block.length() - 1;
        if (std::min(to, breakAt) > start)
            text += block.text().mid(start - block.position(), std::min(to, breakAt) - start);
        if (breakAt >= to)
            break;
        addBreak(breakAt, block.next());
    }
    return text;
}

// The new text is written into a second buffer that is ours alone, so a
// keystroke costs no fresh allocation: the buffer the document model held
// until now comes back as the spare once it lets go. The spare holds the text
// of one edit before, so only what differs from it is written: the stretch
// between the two edits, and the tail after them shifted in place. While
// someone else still holds the spare (the inspector reading it on its own
// thread, the text as last saved), an older spare takes the text whole, and a
// fresh buffer is the last resort: the system hands one of megabytes over a
// page at a time, as it is first written.
void RawTextEditor::spliceText(qsizetype start, qsizetype end, const QString& inserted) {
    const qsizetype size = m_text.size() - (end - start) + inserted.size();
    const qsizetype shift = inserted.size() - (end - start);
    QString next = std::exchange(m_spare, QString());
    const auto holds = [size](const QString& buffer) {
        return buffer.isDetached() &&
               buffer.capacity() - buffer.data_ptr().freeSpaceAtBegin() >= size;
    };
    const std::optional<SpareEdit> lag = std::exchange(m_spareEdit, std::nullopt);
    const QChar* in = m_text.constData();
    const bool patchable = lag && holds(next) && lag->text == in && lag->size == m_text.size() &&
                           next.size() == m_text.size() - lag->shift();
    if (patchable) {
        // m_text matches the spare before the earlier edit, and after it
        // (both edits) shifted by that edit's change of length.
        const qsizetype same = std::min(start, lag->start);
        const qsizetype after = std::max(end, lag->start + lag->inserted);
        const qsizetype oldSize = next.size();
        if (size > oldSize)
            next.resize(size);
        QChar* out = next.data();
        std::memmove(out + after + shift, out + after - lag->shift(),
                     (m_text.size() - after) * sizeof(QChar));
        if (size < oldSize)
            next.resize(size);
        out = next.data();
        std::copy(in + same, in + start, out + same);
        std::copy(in + end, in + after, out + end + shift);
    } else {
        for (QString& older : m_olderSpares) {
            if (!holds(next) && holds(older))
                std::swap(next, older);
        }
        if (!holds(next)) {
            next = QString();
            next.reserve(size + size / 8 + 64);
        }
        next.resize(size);
        QChar* out = next.data();
        std::copy(in, in + start, out);
        std::copy(in + end, in + m_text.size(), out + start + inserted.size());
    }
    std::copy(inserted.constData(), inserted.constData() + inserted.size(), next.data() + start);
    m_spare = std::exchange(m_text, std::move(next));
    m_spareEdit = SpareEdit{m_text.constData(), m_text.size(), start, end, inserted.size()};
    m_caretDocPosition = -1;
}

void RawTextEditor::checkLongRun(qsizetype start, qsizetype end) {
    if (wordWrapMode() == QTextOption::WrapAnywhere || m_wrapAnywhereQueued)
        return;
    start = std::max<qsizetype>(0, start - longRun);
    end = std::min(m_text.size(), end + longRun);
    if (!hasLongRun(QStringView(m_text).mid(start, end - start)))
        return;
    // Once the document's change is over: the text lays out again for it.
    m_wrapAnywhereQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_wrapAnywhereQueued = false;
            setWordWrapMode(QTextOption::WrapAnywhere);
        },
        Qt::QueuedConnection);
}

void RawTextEditor::onTextChanged() {
    if (!m_edited)
        return;
    m_edited = false;
    emit textEditedByUser(m_text);
    emit caretMoved(caretGraphemeOffset());
}

void RawTextEditor::onCursorPositionChanged() {
    // While an edit is under way the text lags the widget; onTextChanged reports then.
    if (m_pushing || m_edited || document()->characterCount() - 1 != expectedDocumentLength())
        return;
    emit caretMoved(caretGraphemeOffset());
}

void RawTextEditor::rebuildFromWidget() {
    std::vector<qsizetype> crlf;
    std::vector<qsizetype> soft;
    m_text = textOfRange(0, document()->characterCount() - 1, m_lineEnding, crlf, soft);
    m_crlfBreaks = std::move(crlf);
    m_softBreaks = std::move(soft);
    m_spareEdit.reset();
    m_anchorOffset = 0;
    m_anchorGraphemes = 0;
    m_caretDocPosition = -1;
    resetEdits();
}

void RawTextEditor::resetEdits() {
    m_edits.clear();
    m_editsApplied = 0;
    m_baseUndoSteps = document()->availableUndoSteps();
    m_commandAdded = false;
}

int RawTextEditor::undoStepsAt(size_t applied) const {
    return applied == 0 ? m_baseUndoSteps : m_edits[applied - 1].undoSteps;
}

void RawTextEditor::recordEdit(TextEdit edit) {
    // A new edit ends what could be redone, in the document as here.
    m_edits.resize(m_editsApplied);
    edit.undoSteps = document()->availableUndoSteps();
    if (edit.undoSteps < undoStepsAt(m_editsApplied)) {
        resetEdits();
        return;
    }
    // The document folds typing, Delete and Backspace runs into its last
    // command, undone as one: a run is kept as one edit here too.
    if (!m_edits.empty() && m_edits.back().undoSteps == edit.undoSteps) {
        TextEdit& last = m_edits.back();
        if (edit.removed.isEmpty() && edit.start == last.start + last.inserted.size()) {
            last.inserted += edit.inserted;
            return;
        }
        if (edit.inserted.isEmpty() && last.inserted.isEmpty()) {
            if (edit.start == last.start) {
                last.removed += edit.removed;
                return;
            }
            if (edit.start + edit.removed.size() == last.start) {
                last.start = edit.start;
                last.removed.prepend(edit.removed);
                return;
            }
        }
    }
    m_edits.push_back(std::move(edit));
    m_editsApplied = m_edits.size();
}

bool RawTextEditor::followHistory(qsizetype position, qsizetype addedEnd, const QString& shown) {
    // An undo or redo lands on the last edit made at the count it leaves.
    const int undoSteps = document()->availableUndoSteps();
    size_t target = m_editsApplied;
    while (target > 0 && undoStepsAt(target) > undoSteps)
        --target;
    while (target < m_edits.size() && m_edits[target].undoSteps <= undoSteps)
        ++target;
    if (target == m_editsApplied || undoStepsAt(target) != undoSteps)
        return false;

    const QString before = m_text;
    const size_t applied = m_editsApplied;
    // Each edit is taken back or made again only where the text holds what
    // it left or found there.
    const auto replace = [this](qsizetype start, const QString& from, const QString& to) {
        if (start + from.size() > m_text.size() ||
            QStringView(m_text).mid(start, from.size()) != from)
            return false;
        spliceText(start, start + from.size(), to);
        return true;
    };
    bool followed = true;
    for (; followed && m_editsApplied > target; --m_editsApplied) {
        const TextEdit& edit = m_edits[m_editsApplied - 1];
        followed = replace(edit.start, edit.inserted, edit.removed);
    }
    for (; followed && m_editsApplied < target; ++m_editsApplied) {
        const TextEdit& edit = m_edits[m_editsApplied];
        followed = replace(edit.start, edit.removed, edit.inserted);
    }
    indexBreaks();
    m_anchorOffset = 0;
    m_anchorGraphemes = 0;
    if (followed && expectedDocumentLength() == document()->characterCount() - 1) {
        const qsizetype from = docToBuffer(position);
        const qsizetype to = docToBuffer(addedEnd);
        if (showsAs(QStringView(m_text).mid(from, to - from), shown)) {
            checkLongRun(from, to);
            return true;
        }
    }
    m_text = before;
    m_spareEdit.reset();
    m_editsApplied = applied;
    indexBreaks();
    return false;
}

void RawTextEditor::indexBreaks() {
    m_crlfBreaks.clear();
    m_softBreaks.clear();
    qsizetype seen = 0;
    for (qsizetype i = m_text.indexOf(u"\r\n"); i >= 0; i = m_text.indexOf(u"\r\n", i + 2))
        m_crlfBreaks.push_back(i - seen++);
    // The document holds more than the text when long lines are parted: the
    // breaks' places then come from its blocks.
    if (document()->characterCount() - 1 <= expectedDocumentLength())
        return;
    m_crlfBreaks.clear();
    qsizetype offset = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.position() > 0) {
            const qsizetype at = block.position() - 1;
            if (startsWithSoftBreak(block)) {
                m_softBreaks.push_back(at);
            } else {
                if (offset + 1 < m_text.size() && m_text.at(offset) == u'\r' &&
                    m_text.at(offset + 1) == u'\n') {
                    m_crlfBreaks.push_back(at);
                    ++offset;
                }
                ++offset;
            }
        }
        offset += block.length() - 1;
    }
}

int RawTextEditor::lineNumberOf(const QTextBlock& block) const {
    if (startsWithSoftBreak(block))
        return 0;
    const auto before =
        std::lower_bound(m_softBreaks.begin(), m_softBreaks.end(), qsizetype(block.position()));
    return block.blockNumber() + 1 - int(before - m_softBreaks.begin());
}

qsizetype RawTextEditor::docToBuffer(qsizetype docPosition) const {
    const auto crlf = std::lower_bound(m_crlfBreaks.begin(), m_crlfBreaks.end(), docPosition);
    const auto soft = std::lower_bound(m_softBreaks.begin(), m_softBreaks.end(), docPosition);
    return docPosition + (crlf - m_crlfBreaks.begin()) - (soft - m_softBreaks.begin());
}

qsizetype RawTextEditor::bufferToDoc(qsizetype offset) const {
    // docToBuffer never falls as the position grows: the last position that
    // maps at or before `offset` (inside a CR LF: before the break; at a soft
    // break: after it).
    qsizetype lo = 0;
    qsizetype hi = std::max(0, document()->characterCount() - 1);
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (docToBuffer(mid) <= offset)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

void RawTextEditor::keepAnchorBefore(const QString& before, qsizetype start) {
    if (start > m_anchorOffset)
        return;
    // The characters on both sides of a boundary before `start` stay as they are.
    const qsizetype to = start > 0 ? boundaryBefore(before, start - 1) : 0;
    if (m_anchorOffset - to > to) {
        m_anchorOffset = 0;
        m_anchorGraphemes = 0;
        return;
    }
    m_anchorGraphemes -= textutil::graphemeCount(QStringView(before).mid(to, m_anchorOffset - to));
    m_anchorOffset = to;
}

qsizetype RawTextEditor::graphemesBefore(qsizetype offset) {
    // Counts between sure boundaries add up; counting from the nearest known
    // one keeps this local, however long the line.
    const qsizetype start = boundaryBefore(m_text, offset);
    const QStringView text(m_text);
    qsizetype atStart;
    if (start >= m_anchorOffset)
        atStart = m_anchorGraphemes +
                  textutil::graphemeCount(text.mid(m_anchorOffset, start - m_anchorOffset));
    else
        atStart =
            m_anchorGraphemes - textutil::graphemeCount(text.mid(start, m_anchorOffset - start));
    m_anchorOffset = start;
    m_anchorGraphemes = atStart;
    const qsizetype end = boundaryAfter(m_text, offset);
    return atStart + textutil::utf16ToGrapheme(text.mid(start, end - start), offset - start);
}

void RawTextEditor::updateGutterWidth() {
    const int width = m_showLineNumbers ? m_gutter->preferredWidth() : 0;
    // A new margin resizes the viewport and lays the whole text out again, so
    // only a real change (another digit, the gutter shown or hidden) sets it.
    if (viewportMargins().left() != width)
        setViewportMargins(width, 0, 0, 0);
    const QRect cr = contentsRect();
    m_gutter->setGeometry(QRect(cr.left(), cr.top(), width, cr.height()));
}

void RawTextEditor::updateGutter(const QRect& rect, int dy) {
    if (!m_showLineNumbers)
        return;
    if (dy)
        m_gutter->scroll(0, dy);
    else if (!m_gutter->showsCurrentRows())
        m_gutter->update(0, rect.y(), m_gutter->width(), rect.height());
}
