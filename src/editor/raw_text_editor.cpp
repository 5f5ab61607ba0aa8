#include "editor/raw_text_editor.h"

#include "editor/busy_cursor.h"
#include "editor/form_undo_step.h"
#include "editor/line_numbers_view.h"
#include "platform/text.h"

#include <QFontDatabase>
#include <QKeyEvent>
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

// End of the line holding `offset` (the next break, or the end of the text).
qsizetype lineEnd(const QString& text, qsizetype offset) {
    while (offset < text.size() && !textutil::isNewline(text[offset]))
        ++offset;
    return offset;
}

// Start of the line holding `offset`: just after a break that always ends a
// character (every break but the CR of a CR LF).
qsizetype lineStart(const QString& text, qsizetype offset) {
    while (offset > 0) {
        const QChar c = text[offset - 1];
        if (textutil::isNewline(c) &&
            !(c == u'\r' && offset < text.size() && text[offset] == u'\n'))
            break;
        --offset;
    }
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
        setPlainText(text);
        clearHistory();
        indexBreaks();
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
    cursor.setPosition(int(from));
    cursor.setPosition(int(to), QTextCursor::KeepAnchor);
    const QString inserted = text.mid(prefix, text.size() - prefix - suffix);
    cursor.insertText(inserted);
    checkLongRun(prefix, prefix + inserted.size());
    if (prefix < m_anchorOffset) {
        m_anchorOffset = 0;
        m_anchorGraphemes = 0;
    }
    // Without a CR before or in the new piece no CR LF can have formed
    // (the piece starts at a CR it would have split), so the index holds.
    crlfUnchanged = m_crlfBreaks.empty() && !inserted.contains(u'\r');
    if (!crlfUnchanged)
        indexBreaks();
    if (document()->characterCount() - 1 != m_text.size() - qsizetype(m_crlfBreaks.size())) {
        // The widget disagreed with the replacement: show the text whole.
        setPlainText(text);
        clearHistory();
        indexBreaks();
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
    // Shift+Return would insert U+2028; a plain text file gets an ordinary break.
    if (event->matches(QKeySequence::InsertLineSeparator)) {
        if (!isReadOnly())
            textCursor().insertBlock();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void RawTextEditor::onContentsChange(int position, int removed, int added) {
    if (m_pushing)
        return;
    // An undo or redo moves the document's count of undo commands and adds none.
    const bool historyStep = !std::exchange(m_commandAdded, false) &&
                             document()->availableUndoSteps() != undoStepsAt(m_editsApplied);
    const qsizetype docBefore = m_text.size() - qsizetype(m_crlfBreaks.size());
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

    // Breaks come out as U+2029. A keystroke adds a character or two, read
    // directly; anything longer goes through a selection.
    QString inserted;
    if (addedEnd - start <= 4) {
        for (qsizetype i = start; i < addedEnd; ++i)
            inserted += document()->characterAt(int(i));
    } else {
        QTextCursor cursor(document());
        cursor.setPosition(int(start));
        cursor.setPosition(int(addedEnd), QTextCursor::KeepAnchor);
        inserted = cursor.selectedText();
    }
    if (historyStep && followHistory(start, addedEnd, inserted)) {
        m_edited = true;
        return;
    }

    // A paste reports the rest of the block it lands in as changed too: what
    // stayed the same keeps its own breaks.
    qsizetype bufStart = docToBuffer(start);
    qsizetype bufEnd = docToBuffer(removedEnd);
    qsizetype head = 0;
    qsizetype tail = 0;
    while (bufStart < bufEnd && head < inserted.size()) {
        const qsizetype units = unitsFrom(m_text, bufStart);
        if (!showsAs(QStringView(m_text).mid(bufStart, units), inserted[head]))
            break;
        bufStart += units;
        ++head;
    }
    while (bufStart < bufEnd && head + tail < inserted.size()) {
        const qsizetype units = unitsBefore(m_text, bufEnd);
        if (!showsAs(QStringView(m_text).mid(bufEnd - units, units),
                     inserted[inserted.size() - 1 - tail]))
            break;
        bufEnd -= units;
        ++tail;
    }
    if (head + tail > 0) {
        start += head;
        removedEnd -= tail;
        addedEnd -= tail;
        inserted = inserted.mid(head, inserted.size() - head - tail);
    }

    // Breaks typed or pasted take the document's own line ending.
    QString mapped;
    mapped.reserve(inserted.size());
    std::vector<qsizetype> newBreaks;
    const bool crlf = m_lineEnding == u"\r\n";
    for (qsizetype i = 0; i < inserted.size(); ++i) {
        if (inserted[i] == QChar::ParagraphSeparator) {
            if (crlf)
                newBreaks.push_back(start + i);
            mapped += m_lineEnding;
        } else {
            mapped += inserted[i];
        }
    }

    // A lone CR and an LF brought side by side would read back as one break:
    // the new one of the two (the LF, when both were there) takes CR LF.
    const bool endsWithCr = !mapped.isEmpty() && mapped.back() == u'\r';
    const bool crBefore = bufStart > 0 && m_text[bufStart - 1] == u'\r';
    const bool lfAfter = bufEnd < m_text.size() && m_text[bufEnd] == u'\n';
    const bool joinsBefore = crBefore && (mapped.isEmpty() ? lfAfter : mapped.front() == u'\n');
    const bool joinsAfter = lfAfter && endsWithCr;
    if (joinsBefore)
        mapped.prepend(u'\r');
    if (joinsAfter)
        mapped.append(u'\n');

    auto first = std::lower_bound(m_crlfBreaks.begin(), m_crlfBreaks.end(), start);
    auto last = std::lower_bound(first, m_crlfBreaks.end(), removedEnd);
    const qsizetype delta = addedEnd - removedEnd;
    for (auto it = last; it != m_crlfBreaks.end(); ++it)
        *it += delta;
    first = m_crlfBreaks.erase(first, last);
    m_crlfBreaks.insert(first, newBreaks.begin(), newBreaks.end());

    QString removedText = m_text.mid(bufStart, bufEnd - bufStart);
    spliceText(bufStart, bufEnd, mapped);
    if (joinsBefore || joinsAfter)
        indexBreaks();
    checkLongRun(bufStart, bufStart + mapped.size());
    if (bufStart < m_anchorOffset) {
        m_anchorOffset = 0;
        m_anchorGraphemes = 0;
    }
    if (m_text.size() - qsizetype(m_crlfBreaks.size()) != docNow)
        rebuildFromWidget();
    else if (historyStep)
        resetEdits(); // a step this history cannot follow: it starts again here
    else
        recordEdit({bufStart, std::move(removedText), mapped});
    m_edited = true;
}

// The new text is written into a second buffer that is ours alone, so a
// keystroke costs no fresh allocation: the buffer the document model held
// until now comes back as the spare once it lets go. The spare holds the text
// of one edit before, so only what differs from it is written: the stretch
// between the two edits, and the tail after them shifted in place.
void RawTextEditor::spliceText(qsizetype start, qsizetype end, const QString& inserted) {
    const qsizetype size = m_text.size() - (end - start) + inserted.size();
    const qsizetype shift = inserted.size() - (end - start);
    QString next = std::exchange(m_spare, QString());
    const std::optional<SpareEdit> lag = std::exchange(m_spareEdit, std::nullopt);
    const QChar* in = m_text.constData();
    const bool patchable = lag && next.isDetached() && lag->text == in &&
                           lag->size == m_text.size() &&
                           next.size() == m_text.size() - lag->shift() &&
                           next.capacity() - next.data_ptr().freeSpaceAtBegin() >= size;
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
        if (!next.isDetached() || next.capacity() < size) {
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
    if (m_pushing || m_edited ||
        document()->characterCount() - 1 != m_text.size() - qsizetype(m_crlfBreaks.size()))
        return;
    emit caretMoved(caretGraphemeOffset());
}

void RawTextEditor::rebuildFromWidget() {
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, m_lineEnding);
    m_text = text;
    m_spareEdit.reset();
    indexBreaks();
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
    if (followed &&
        m_text.size() - qsizetype(m_crlfBreaks.size()) == document()->characterCount() - 1) {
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
    qsizetype seen = 0;
    for (qsizetype i = m_text.indexOf(u"\r\n"); i >= 0; i = m_text.indexOf(u"\r\n", i + 2))
        m_crlfBreaks.push_back(i - seen++);
}

qsizetype RawTextEditor::docToBuffer(qsizetype docPosition) const {
    const auto before = std::lower_bound(m_crlfBreaks.begin(), m_crlfBreaks.end(), docPosition);
    return docPosition + (before - m_crlfBreaks.begin());
}

qsizetype RawTextEditor::bufferToDoc(qsizetype offset) const {
    // The i-th CR LF starts at buffer offset m_crlfBreaks[i] + i.
    qsizetype lo = 0;
    qsizetype hi = qsizetype(m_crlfBreaks.size());
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (m_crlfBreaks[mid] + mid < offset)
            lo = mid + 1;
        else
            hi = mid;
    }
    return offset - lo;
}

qsizetype RawTextEditor::graphemesBefore(qsizetype offset) {
    // Every line start is a character boundary, so counts between line starts
    // add up; counting from the nearest known one keeps this local.
    const qsizetype start = lineStart(m_text, offset);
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
    const qsizetype end = lineEnd(m_text, offset);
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
