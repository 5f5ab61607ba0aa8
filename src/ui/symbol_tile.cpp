#include "ui/symbol_tile.h"

#include "ui/symbol_icon.h"

#include <QPainter>
#include <QPainterPath>

void paintSymbolTile(QPainter& painter, const QRectF& rect, const SymbolTileSpec& spec) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    if (spec.cornerRadius > 0)
        shape.addRoundedRect(rect, spec.cornerRadius, spec.cornerRadius);
    else
        shape.addEllipse(rect);
    if (spec.fill.style() != Qt::NoBrush)
        painter.fillPath(shape, spec.fill);
    const qreal dpr = painter.device()->devicePixelRatioF();
    const QPointF origin(rect.center().x() - spec.symbolSize / 2.0,
                         rect.center().y() - spec.symbolSize / 2.0);
    if (spec.symbolBrush.gradient()) {
        // Gradients are given in the tile's coordinates; move them onto the symbol.
        QBrush brush = spec.symbolBrush;
        brush.setTransform(QTransform::fromTranslate(-origin.x(), -origin.y()));
        painter.drawPixmap(origin, symbolPixmapWithBrush(spec.symbol, spec.symbolSize, brush, dpr));
    } else {
        painter.drawPixmap(
            origin, symbolPixmap(spec.symbol, spec.symbolSize, spec.symbolBrush.color(), dpr));
    }
    painter.restore();
}

SymbolTile::SymbolTile(QSize size, const SymbolTileSpec& spec, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
    , m_spec(spec) {
    setFixedSize(size);
}

void SymbolTile::setSpec(const SymbolTileSpec& spec) {
    m_spec = spec;
    update();
}

void SymbolTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintSymbolTile(painter, QRectF(rect()), m_spec);
}
