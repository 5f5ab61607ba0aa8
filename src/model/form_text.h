#pragma once

#include <QString>
#include <QStringView>

// Text rules shared by the two form models.
namespace formtext {

// The line ending a form model writes back: the file's first CR LF, LF or CR
// break, or "\n" when it has none. The rarer separators (VT, FF, NEL, U+2028,
// U+2029) still split lines but are never chosen, so a page break near the top
// of a file does not become the ending of every line.
QString fileLineEnding(QStringView text);

// Writes every line break of `text` (CR LF counting as one) as `ending`.
QString withLineBreaks(const QString& text, const QString& ending);

// Whether the text's last character ends a line.
bool endsWithLineBreak(QStringView text);
// Gives a written text the final line break its file had, or takes away the
// line breaks it ends with when the file had none: a form edit never adds or
// drops the final line break.
void setFinalLineBreak(QString& text, bool present);

} // namespace formtext
