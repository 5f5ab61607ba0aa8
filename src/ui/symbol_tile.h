#pragma once

#include <QBrush>
#include <QColor>
#include <QRectF>
#include <QWidget>

class QPainter;

// A symbol centred on a filled shape: the icon tiles of the sidebar rows and
// project cards, the badges of the onboarding.
struct SymbolTileLook {
    QString symbol;
    int symbolSize = 16;
    QBrush symbolBrush = QBrush(Qt::white);
    QBrush fill;
    // 0 draws a circle; otherwise the corner radius of a rounded square.
    qreal cornerRadius = 0;
};

void paintSymbolTile(QPainter& painter, const QRectF& rect, const SymbolTileLook& look);

class SymbolTile : public QWidget {
    Q_OBJECT
public:
    SymbolTile(QSize size, const SymbolTileLook& look, QWidget* parent = nullptr);

    const SymbolTileLook& look() const { return m_look; }
    void setLook(const SymbolTileLook& look);

    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize m_size;
    SymbolTileLook m_look;
};
