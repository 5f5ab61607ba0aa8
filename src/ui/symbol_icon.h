#pragma once

#include "platform/named_color.h"

#include <QBrush>
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

// Symbols are named as data ("doc.text.fill") and drawn from the bootstrap-icons
// SVGs compiled into the app (resources/symbols.txt maps the names). An unknown
// name falls back to a document symbol.
bool hasSymbol(const QString& name);
// Registers the resources compiled into the UI library (the symbols and the
// app icon). The symbol functions call it; so does the application at start.
void initUiResources();
// Every mapped symbol name, sorted.
QStringList symbolNames();
// The symbol tinted in one colour, for every icon size.
QIcon symbolIcon(const QString& name, const QColor& color);
// Tinted against the application palette at the time of the call.
QIcon symbolIcon(const QString& name, NamedColor color = NamedColor::primary);
// One rendering at `pixelSize` logical pixels.
QPixmap symbolPixmap(const QString& name, int pixelSize, const QColor& color,
                     qreal devicePixelRatio = 1.0);
// Filled with a brush (a gradient, say) given in the pixmap's logical coordinates.
QPixmap symbolPixmapWithBrush(const QString& name, int pixelSize, const QBrush& brush,
                              qreal devicePixelRatio = 1.0);
