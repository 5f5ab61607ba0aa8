#include "ui/text_lines.h"

#include <QFont>
#include <QFontMetrics>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>

namespace {

// `at`, or just past it when it would part a surrogate pair.
qsizetype wholeUnits(QStringView text, qsizetype at) {
    if (at > 0 && at < text.size() && text[at - 1].isHighSurrogate() && text[at].isLowSurrogate())
        return at + 1;
    return at;
}

// Where the last `length` units of `text` start, moved on to the next
// grapheme boundary unless that is inside a cluster longer than
// longestCluster. A boundary depends on a few units before it: what is read
// starts a cluster's length earlier.
qsizetype tailStart(QStringView text, qsizetype length) {
    const qsizetype target = text.size() - length;
    const qsizetype from = std::max<qsizetype>(0, target - longestCluster);
    const QStringView window = text.sliced(from);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, window);
    graphemes.setPosition(target - from);
    const qsizetype next =
        graphemes.isAtBoundary() ? graphemes.position() : graphemes.toNextBoundary();
    return next >= 0 && from + next - target <= longestCluster ? from + next
                                                               : wholeUnits(text, target);
}

} // namespace

qsizetype lineCharacterLimit(int width) {
    return std::max<qsizetype>(2 * longestCluster, width);
}

TextCut cutText(QStringView text, qsizetype limit) {
    limit = std::max<qsizetype>(1, limit);
    // Far enough past `limit` to tell whether a cluster ends there, or runs
    // on past longestCluster.
    const QStringView read = text.first(std::min(text.size(), limit + longestCluster + 2));
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, read);
    qsizetype last = 0;
    for (;;) {
        qsizetype next = graphemes.toNextBoundary();
        if (next < 0)
            next = read.size();
        if (next - last > longestCluster) {
            if (last + longestCluster <= limit)
                return {wholeUnits(text, last + longestCluster), true};
            if (last > 0)
                return {last, false};
        }
        if (next > limit)
            return last > 0 ? TextCut{last, false} : TextCut{wholeUnits(text, limit), true};
        last = next;
        if (last == read.size())
            return {last, false};
    }
}

QString elidedLine(const QFontMetrics& metrics, QStringView text, Qt::TextElideMode mode,
                   int width) {
    const qsizetype limit = lineCharacterLimit(width);
    const qsizetype shown = cutText(text, limit).at;
    if (shown == text.size())
        return metrics.elidedText(text.toString(), mode, width);
    // The line runs on past where it was cut: an ellipsis says so, where it
    // fits and where Qt's own cut would put it.
    const QString ellipsis = QStringLiteral("…");
    if (mode != Qt::ElideMiddle)
        return metrics.elidedText(text.first(shown).toString() + ellipsis, Qt::ElideRight, width);
    const qsizetype head = cutText(text, limit / 2).at;
    const qsizetype tail = std::max(head, tailStart(text, limit / 2));
    return metrics.elidedText(text.first(head).toString() + ellipsis + text.sliced(tail).toString(),
                              Qt::ElideMiddle, width);
}

bool fitsOnLine(const QFontMetrics& metrics, QStringView text, int width) {
    return cutText(text, lineCharacterLimit(width)).at == text.size() &&
           metrics.horizontalAdvance(text.toString()) <= width;
}

int measuredWidth(const QFontMetrics& metrics, QStringView text) {
    constexpr qsizetype measuredLength = 512;
    return metrics.horizontalAdvance(text.first(cutText(text, measuredLength).at).toString());
}

bool layOutParagraph(const QString& text, qsizetype start, qsizetype end, const QFont& font,
                     int width, QTextOption::WrapMode wrap, const LineTaker& take) {
    const qsizetype longest = lineCharacterLimit(width);
    // A piece holds a line longer than any handed over: the first line of a
    // piece either ends in it or is cut.
    const qsizetype pieceLength = 2 * longest;
    QTextOption option;
    option.setWrapMode(wrap);
    for (qsizetype from = start;;) {
        const QStringView rest = QStringView(text).sliced(from, end - from);
        qsizetype to = std::min(end, from + pieceLength);
        const TextCut cut = cutText(rest, to - from);
        // The piece ends inside a long cluster: its last line ends there.
        const bool cutInside = cut.insideCluster && from + cut.at < to;
        if (cutInside)
            to = from + cut.at;
        QTextLayout layout(text.sliced(from, to - from), font);
        layout.setTextOption(option);
        layout.beginLayout();
        qsizetype next = to;
        bool more = true;
        QTextLine line = layout.createLine();
        while (more && line.isValid()) {
            line.setLineWidth(width);
            const qsizetype lineStart = from + line.textStart();
            if (line.textLength() > longest) {
                // Characters that take no room: the line ends where it may hold no more.
                const TextCut length =
                    cutText(QStringView(text).sliced(lineStart, end - lineStart), longest);
                more = take({lineStart, length.at, line.height(), length.insideCluster});
                next = lineStart + length.at;
                break;
            }
            const QTextLine following = layout.createLine();
            if (to < end && !cutInside && !following.isValid()) {
                next = lineStart;
                break;
            }
            more = take(
                {lineStart, line.textLength(), line.height(), cutInside && !following.isValid()});
            line = following;
        }
        layout.endLayout();
        if (!more)
            return false;
        if (next == end)
            return true;
        from = next;
    }
}
