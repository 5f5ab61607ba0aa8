/*
 * Scans text for the raw editor: which line ending Enter should type, and whether a run or a line
 * is too long. Also reads and sets the soft-break mark on blocks and formats.
 */
#include "editor/raw_text_support.h"

#include "platform/text.h"

#include <QTextBlock>
#include <QTextCursor>

namespace rawtext {

QString typedLineEnding(const QString& text) {
    // The first break found decides: "a\r\nb" gives CR LF, a lone CR gives CR, and text with no
    // break gives LF.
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

bool hasLongRun(QStringView text) {
    qsizetype run = 0;
    for (const QChar c : text) {
        // isSpace also holds for CR and LF, so any whitespace ends a run.
        if (c.isSpace())
            run = 0;
        else if (++run > longRun)
            return true;
    }
    return false;
}

bool startsWithSoftBreak(const QTextBlock& block) {
    // The first block follows no break, so it is never soft.
    return block.isValid() && block.position() > 0 &&
           block.charFormat().hasProperty(softBreakProperty);
}

QTextCharFormat breakFormat(const QTextCursor& cursor, bool soft) {
    QTextCharFormat format = cursor.charFormat();
    if (soft)
        format.setProperty(softBreakProperty, true);
    else
        format.clearProperty(softBreakProperty);
    return format;
}

bool hasLongBlock(QStringView text) {
    qsizetype run = 0;
    for (const QChar c : text) {
        // Spaces count here, unlike in hasLongRun: only a break ends a block.
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator)
            run = 0;
        else if (++run > longestBlock)
            return true;
    }
    return false;
}

} // namespace rawtext
