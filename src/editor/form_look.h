#pragma once

#include "platform/named_color.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QLabel;
class QPainter;
class QPalette;
class QWidget;

// The few looks the editing surface paints itself: translucent cards and
// capsules standing in for the glass material.
namespace formlook {

enum class Glass { regular, clear, tinted };

// Fill and outline of a glass shape; `tint` is used only by Glass::tinted.
QColor glassFill(Glass glass, const QPalette& palette, NamedColor tint = NamedColor::accent);
QColor glassBorder(Glass glass, const QPalette& palette, NamedColor tint = NamedColor::accent);
void paintGlass(QPainter& painter, const QRectF& rect, qreal radius, Glass glass,
                const QPalette& palette, NamedColor tint = NamedColor::accent);

} // namespace formlook
