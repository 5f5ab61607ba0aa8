#include "editor/raw_text_editor.h"

#include "editor/busy_cursor.h"
#include "editor/line_numbers_view.h"
#include "editor/raw_text_support.h"
#include "platform/text.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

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

// A copy of `text` with room to grow, its every page written.
QString filledCopy(const QString& text) {
    QString copy;
    copy.reserve(text.size() + text.size() / 8 + 64);
    copy.append(text);
    return copy;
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
        m_lineEnding = rawtext::typedLineEnding(text);
        // Set before the text, so that it is laid out once.
        setWordWrapMode(rawtext::hasLongRun(text) ? QTextOption::WrapAnywhere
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

void RawTextEditor::showWhole(const QString& text) {
    if (!rawtext::hasLongBlock(text)) {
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
         textCursor().charFormat().hasProperty(rawtext::softBreakProperty))) {
        if (!isReadOnly()) {
            QTextCursor cursor = textCursor();
            cursor.insertBlock(cursor.blockFormat(), rawtext::breakFormat(cursor, false));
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
        const bool joinsBack =
            event->key() == Qt::Key_Backspace && plain && !caret.hasSelection() &&
            caret.atBlockStart() && block.previous().isValid() &&
            block.previous().length() + block.length() - 2 > rawtext::longestBlock;
        const bool joinsOn = event->matches(QKeySequence::Delete) && !caret.hasSelection() &&
                             caret.atBlockEnd() && block.next().isValid() &&
                             block.length() + block.next().length() - 2 > rawtext::longestBlock;
        if (!typed.isEmpty() && block.length() - 1 + typed.size() > rawtext::longestBlock) {
            editAndPart([&typed](QTextCursor& cursor) {
                cursor.insertText(typed, rawtext::breakFormat(cursor, false));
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
    while (back && cursor.atBlockStart() && rawtext::startsWithSoftBreak(cursor.block()))
        moved = cursor.movePosition(QTextCursor::PreviousCharacter);
    while (forward && cursor.atBlockEnd() && rawtext::startsWithSoftBreak(cursor.block().next()))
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
    editAndPart([&text](QTextCursor& cursor) {
        cursor.insertText(text, rawtext::breakFormat(cursor, false));
    });
}

void RawTextEditor::onCursorPositionChanged() {
    // While an edit is under way the text lags the widget; onTextChanged reports then.
    if (m_pushing || m_edited || document()->characterCount() - 1 != expectedDocumentLength())
        return;
    emit caretMoved(caretGraphemeOffset());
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
