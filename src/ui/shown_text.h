#pragma once

#include <QString>

class QWidget;

// For a widget that paints a text of its own (a label cut with an ellipsis, a
// symbol beside a word, a badge, a statistic tile): keeps its accessible name
// on the whole of that text and lets a screen reader read it as static text,
// as it reads a plain label. Without it a reader hears the caption beside a
// value and then nothing.
void setShownText(QWidget* widget, const QString& text);
