#include "ui/text_lines.h"

#include <QFont>
#include <QTextLayout>

#include <algorithm>

bool layOutParagraph(const QString& text, qsizetype start, qsizetype end, const QFont& font,
                     int width, QTextOption::WrapMode wrap, const LineTaker& take) {
    constexpr qsizetype pieceLength = 2048;
    QTextOption option;
    option.setWrapMode(wrap);
    for (qsizetype from = start, length = pieceLength;;) {
        const qsizetype to = std::min(end, from + length);
        QTextLayout layout(text.sliced(from, to - from), font);
        layout.setTextOption(option);
        layout.beginLayout();
        qsizetype next = to;
        bool more = true;
        QTextLine line = layout.createLine();
        while (more && line.isValid()) {
            line.setLineWidth(width);
            const QTextLine following = layout.createLine();
            if (to < end && !following.isValid())
                next = from + line.textStart();
            else
                more = take(line, from + line.textStart());
            line = following;
        }
        layout.endLayout();
        if (!more)
            return false;
        if (next == to)
            return true;
        // A line longer than the piece takes a longer piece.
        if (next == from)
            length *= 2;
        from = next;
    }
}
