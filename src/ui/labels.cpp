/*
 * Helpers that make and update labels, symbol rows and dividers, resolving each NamedColor against
 * the application palette at the moment of the call. The make functions create widgets, and the
 * set functions update existing ones in place. setLabelColor and setLabelText skip the call to Qt
 * when nothing would change. symbolTextRow puts a symbol label made by makeSymbolLabel beside a
 * wrapping label made by makeLabel.
 */
#include "ui/labels.h"

#include "ui/named_colors.h"
#include "ui/symbol_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QWidget>

QLabel* makeLabel(const QString& text, const QFont& font, NamedColor color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setLabelColor(label, color);
    return label;
}

void setLabelColor(QLabel* label, NamedColor color) {
    // Resolved against the application palette, so repeated calls never compound.
    setLabelColor(label, resolveColor(color));
}

// Returning early leaves the palette untouched, so a label already in this colour gets no palette
// change.
void setLabelColor(QLabel* label, const QColor& color) {
    // Both text roles: on a Base background a label draws with Text, not WindowText.
    if (label->palette().color(QPalette::WindowText) == color &&
        label->palette().color(QPalette::Text) == color)
        return;
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    label->setPalette(p);
}

QLabel* makeSymbolLabel(const QString& symbol, int pixelSize, NamedColor color, QWidget* parent) {
    auto* label = new QLabel(parent);
    setLabelSymbol(label, symbol, pixelSize, color);
    return label;
}

void setLabelSymbol(QLabel* label, const QString& symbol, int pixelSize, NamedColor color) {
    // The pixmap is drawn for the label's device pixel ratio as it is now; a later change of ratio
    // needs another call.
    label->setPixmap(
        symbolPixmap(symbol, pixelSize, resolveColor(color), label->devicePixelRatioF()));
}

QWidget* symbolTextRow(const QString& symbol, const QString& text, const QFont& font,
                       NamedColor color, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // AlignTop keeps the symbol beside the first line when the text wraps onto several.
    layout->addWidget(makeSymbolLabel(symbol, font.pixelSize(), color), 0, Qt::AlignTop);
    auto* label = makeLabel(text, font, color);
    label->setWordWrap(true);
    // Stretch 1 gives the text all the row's spare width, so it wraps only when the row itself is
    // too narrow.
    layout->addWidget(label, 1);
    return row;
}

QWidget* hairline(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Filling the Window role is what paints the line; the blended colour set below goes into that
    // role.
    line->setBackgroundRole(QPalette::Window);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    const QColor base = p.color(QPalette::Base);
    const QColor ink = p.color(QPalette::WindowText);
    // Each channel is 85% base and 15% ink: a white base with black ink gives 0.85, about 217 of
    // 255, a light grey.
    p.setColor(QPalette::Window, QColor::fromRgbF(float(base.redF() * 0.85 + ink.redF() * 0.15),
                                                  float(base.greenF() * 0.85 + ink.greenF() * 0.15),
                                                  float(base.blueF() * 0.85 + ink.blueF() * 0.15)));
    line->setPalette(p);
    return line;
}

void setLabelText(QLabel* label, const QString& text) {
    if (label->text() != text)
        label->setText(text);
}
