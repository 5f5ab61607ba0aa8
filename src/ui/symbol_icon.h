#pragma once

#include "platform/named_color.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// Symbols are named as data ("doc.text.fill") and drawn from the bootstrap-icons
// SVGs compiled into the app (resources/symbols.txt maps the names). An unknown
// name falls back to a document symbol.
bool hasSymbol(const QString& name);
// The symbol tinted in one colour, for every icon size.
QIcon symbolIcon(const QString& name, const QColor& color);
QIcon symbolIcon(const QString& name, NamedColor color = NamedColor::primary);
// One rendering at `pixelSize` logical pixels.
QPixmap symbolPixmap(const QString& name, int pixelSize, const QColor& color, qreal devicePixelRatio = 1.0);
