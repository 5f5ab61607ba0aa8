#pragma once

#include "platform/named_color.h"

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// A label in a named colour of the palette. Its text is always plain text:
// names and paths from files must never be read as markup.
QLabel* makeLabel(const QString& text, const QFont& font, NamedColor color,
                  QWidget* parent = nullptr);
void setLabelColor(QLabel* label, NamedColor color);
void setLabelColor(QLabel* label, const QColor& color);
// A label showing one symbol at `pixelSize` in a named colour.
QLabel* makeSymbolLabel(const QString& symbol, int pixelSize, NamedColor color,
                        QWidget* parent = nullptr);
void setLabelSymbol(QLabel* label, const QString& symbol, int pixelSize, NamedColor color);
// A symbol beside a wrapping text, both in one colour and the symbol sized to
// the font (validation messages, hints).
QWidget* symbolTextRow(const QString& symbol, const QString& text, const QFont& font,
                       NamedColor color, QWidget* parent = nullptr);
// A one-pixel horizontal divider in a faint shade of the text colour.
QWidget* hairline(QWidget* parent = nullptr);
// Sets the label's text only when it differs, so an unchanged label is left
// untouched (no relayout, no repaint).
void setLabelText(QLabel* label, const QString& text);
