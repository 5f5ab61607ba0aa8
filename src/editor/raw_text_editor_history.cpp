#include "editor/raw_text_editor.h"

#include "editor/form_undo_step.h"
#include "editor/raw_text_support.h"
#include "platform/text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

// The text as the file holds it, kept beside the widget's document, and its
// own history of edits beside the document's undo: the widget knows one kind
// of line break and no soft ones.

namespace {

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
        m_lineEnding = rawtext::typedLineEnding(text);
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
    cursor.insertText(inserted, rawtext::breakFormat(cursor, false));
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
               rawtext::startsWithSoftBreak(document()->findBlock(int(at) + 1));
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
    if (document()->findBlock(int(start)).length() > rawtext::longestBlock + 1 ||
        document()->findBlock(int(addedEnd)).length() > rawtext::longestBlock + 1)
        partLongBlocksLater();
}

QString RawTextEditor::textOfRange(qsizetype from, qsizetype to, const QString& breakAs,
                                   std::vector<qsizetype>& crlf,
                                   std::vector<qsizetype>& soft) const {
    // Breaks come out of the widget as U+2029.
    const bool crlfBreak = breakAs == u"\r\n";
    QString text;
    const auto addBreak = [&](qsizetype at, const QTextBlock& after) {
        if (rawtext::startsWithSoftBreak(after)) {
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

void RawTextEditor::onTextChanged() {
    if (!m_edited)
        return;
    m_edited = false;
    emit textEditedByUser(m_text);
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
