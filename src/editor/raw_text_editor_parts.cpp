#include "editor/raw_text_editor.h"

#include "editor/raw_text_support.h"
#include "platform/text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

// Long lines are shown in parts the text does not hold, so that a keystroke
// lays out a few thousand characters rather than the whole line.

namespace {

constexpr qsizetype partLength = rawtext::longestBlock / 2;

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
    while (block.size() - start > rawtext::longestBlock) {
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

} // namespace

bool RawTextEditor::partLongBlocks(QTextCursor& cursor, int from, int to) {
    std::vector<int> points;
    const QTextBlock last = document()->findBlock(to);
    for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
        if (block.length() - 1 > rawtext::longestBlock) {
            for (const qsizetype at : partingPoints(block.text()))
                points.push_back(block.position() + int(at));
        }
        if (block == last)
            break;
    }
    // Each break moves the later points on by one.
    for (std::size_t i = 0; i < points.size(); ++i) {
        cursor.setPosition(points[i] + int(i));
        cursor.insertBlock(cursor.blockFormat(), rawtext::breakFormat(cursor, true));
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

void RawTextEditor::checkLongRun(qsizetype start, qsizetype end) {
    if (wordWrapMode() == QTextOption::WrapAnywhere || m_wrapAnywhereQueued)
        return;
    start = std::max<qsizetype>(0, start - rawtext::longRun);
    end = std::min(m_text.size(), end + rawtext::longRun);
    if (!rawtext::hasLongRun(QStringView(m_text).mid(start, end - start)))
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
            if (rawtext::startsWithSoftBreak(block)) {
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
    if (rawtext::startsWithSoftBreak(block))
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
