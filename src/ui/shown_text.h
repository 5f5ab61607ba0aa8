#pragma once

#include <QString>
#include <QWidget>

// For a widget that paints a text of its own (a label cut with an ellipsis, a
// symbol beside a word, a badge, a statistic tile): keeps its accessible name
// on the whole of that text and lets a screen reader read it as static text,
// as it reads a plain label. Without it a reader hears the caption beside a
// value and then nothing.
void setShownText(QWidget* widget, const QString& text);

// A tooltip that shows `text` as it is written, within the screen `widget` is
// on. Qt shows a tooltip that looks like markup as rich text, where a value
// read from a file such as "<img src=x>" would load an image: such a text is
// escaped, its spaces and line breaks kept. Qt wraps a long tooltip only
// between words, so a word too wide for the screen (a key, a hash, a path) is
// broken where a line of most of the screen's width runs out. A text taller
// than the screen's available area shows as many of its first lines as fit
// and a line of an ellipsis. Any other text is its own tooltip.
QString plainTextTip(const QString& text, const QWidget* widget);
// Whether plainTextTip shows `a` and `b` alike: they are one text, or two
// long ones whose beginnings agree in all a tooltip shows of them. An edit
// far into a long text leaves its tooltip as it was, and so need not make it
// again.
bool showSameTip(const QString& a, const QString& b);

// Makes `text` the widget's tooltip while `isCut()` says the widget cuts it,
// and clears it otherwise. `ownTip` holds the tooltip last set here: while the
// widget shows another, one its owner gave it, that one stays.
template <class IsCut>
void setCutTextTip(QWidget* widget, QString& ownTip, const QString& text, IsCut isCut) {
    if (widget->toolTip() != ownTip)
        return;
    ownTip = isCut() ? plainTextTip(text, widget) : QString();
    widget->setToolTip(ownTip);
}
