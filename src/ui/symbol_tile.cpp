/*
 * Paints a symbol centred on a filled circle or rounded square. The free function works with any
 * painter, and the widget holds one look at a fixed size. Each paint event passes the widget's
 * whole rectangle and its look to that same function, so both draw alike.
 */
#include "ui/symbol_tile.h"

#include "ui/symbol_icon.h"

#include <QPainter>
#include <QPainterPath>

void paintSymbolTile(QPainter& painter, const QRectF& rect, const SymbolTileLook& look) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    if (look.cornerRadius > 0)
        shape.addRoundedRect(rect, look.cornerRadius, look.cornerRadius);
    else
        shape.addEllipse(rect);
    // A look with no fill draws the symbol alone on a transparent ground.
    if (look.fill.style() != Qt::NoBrush)
        painter.fillPath(shape, look.fill);
    const qreal dpr = painter.device()->devicePixelRatioF();
    // The top left of a symbolSize square centred in the tile: a 32-pixel tile at x 0 with a
    // 16-pixel symbol puts it at x 8.
    const QPointF origin(rect.center().x() - look.symbolSize / 2.0,
                         rect.center().y() - look.symbolSize / 2.0);
    if (look.symbolBrush.gradient()) {
        // Gradients are given in the tile's coordinates; move them onto the symbol.
        QBrush brush = look.symbolBrush;
        brush.setTransform(QTransform::fromTranslate(-origin.x(), -origin.y()));
        painter.drawPixmap(origin, symbolPixmapWithBrush(look.symbol, look.symbolSize, brush, dpr));
    } else {
        painter.drawPixmap(
            origin, symbolPixmap(look.symbol, look.symbolSize, look.symbolBrush.color(), dpr));
    }
    painter.restore();
}

SymbolTile::SymbolTile(QSize size, const SymbolTileLook& look, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
    , m_look(look) {
    setFixedSize(size);
}

void SymbolTile::setLook(const SymbolTileLook& look) {
    m_look = look;
    update();
}

void SymbolTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintSymbolTile(painter, QRectF(rect()), m_look);
}
