/*
 * Paints the whole frame as a rounded glass shape, using the glass kind and radius given at
 * construction.
 */
#include "editor/glass_panel.h"

#include <QPainter>

GlassPanel::GlassPanel(formlook::Glass glass, qreal radius, QWidget* parent)
    : QFrame(parent)
    , m_glass(glass)
    , m_radius(radius) {}

void GlassPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    formlook::paintGlass(painter, rect(), m_radius, m_glass, palette());
}
