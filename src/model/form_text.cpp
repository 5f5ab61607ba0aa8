/*
 * Helpers for the form models' line breaks. They choose the ending to write back, rewrite every
 * break to that ending, and keep a file's final break as it was.
 */
#include "model/form_text.h"

#include "platform/text.h"

namespace formtext {

QString fileLineEnding(QStringView text) {
    const QString first = textutil::dominantLineEnding(text);
    // dominantLineEnding may return one of the rarer separators. Only LF, CR LF or CR is accepted
    // from it; otherwise the first LF, CR LF or lone CR found in the text decides.
    if (first == u"\n" || first == u"\r\n" || first == u"\r")
        return first;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n')
            return QStringLiteral("\n");
        if (text[i] == u'\r')
            return i + 1 < text.size() && text[i + 1] == u'\n' ? QStringLiteral("\r\n")
                                                               : QStringLiteral("\r");
    }
    return QStringLiteral("\n");
}

QString withLineBreaks(const QString& text, const QString& ending) {
    bool onlyLf = true;
    for (QChar c : text) {
        if (c != u'\n' && textutil::isNewline(c)) {
            onlyLf = false;
            break;
        }
    }
    // When LF is the only kind of break present, withLineEnding does the rewrite. Otherwise
    // splitLines breaks on every separator and the pieces are joined with `ending`.
    if (onlyLf)
        return textutil::withLineEnding(text, ending);
    return textutil::splitLines(text).join(ending);
}

bool endsWithLineBreak(QStringView text) {
    return !text.isEmpty() && textutil::isNewline(text.back());
}

void setFinalLineBreak(QString& text, bool present) {
    if (present == endsWithLineBreak(text))
        return;
    if (present) {
        text += u'\n';
        return;
    }
    while (endsWithLineBreak(text))
        text.chop(1);
}

} // namespace formtext
